// The page's Beam path section: layers and a detector as typed, their transmission and
// absorbed fraction over an energy range, the values at the page's wavelength. The desktop
// window's model computes everything (BeamPath in the binding); this file only shows it.
import uPlot from 'uplot';
import type { Core } from './core';
import { loadDataSet } from './core';
import { onStateWritten, readState, registerStateSection, stateQuery, type PageState } from './state';

interface BeamView {
  error: string;
  keV: Float64Array;
  transmission: Float64Array;
  absorbed: Float64Array;
  energy: number;
  energyText: string;
  values: [string, string][];
  layers: [string, string][];
  detectorOn: boolean;
  detector: string;
  detectorThickness: string;
  from: string;
  to: string;
}
interface BeamPathCore {
  setDataFolder(folder: string): void;
  setLayers(rows: [string, string][]): void;
  setDetector(on: boolean, material: string, thickness: string): void;
  setRange(from: string, to: string): void;
  setWavelengthText(text: string): void;
  view(): BeamView;
  curvesTsv(): string;
  valuesTsv(): string;
}
type BeamCore = Core & {
  BeamPath: { new (folder: string): BeamPathCore; materialNames(): string[] };
};

const $ = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T;

// Query keys: layers "material:thickness;…", the detector (or "off"), the range.
const kLayers = 'bp', kDetector = 'bpdet', kFrom = 'bpfrom', kTo = 'bpto';

function splitRow(text: string): [string, string] {
  const colon = text.lastIndexOf(':');
  return colon < 0 ? [text, ''] : [text.slice(0, colon), text.slice(colon + 1)];
}

export class BeamPathSection {
  private bp: BeamPathCore;
  private plot?: uPlot;
  private view?: BeamView;
  private dataSet = '';

  constructor(private core: BeamCore, folder: string, search = location.search) {
    this.bp = new core.BeamPath(folder);
    const list = $('beampath-materials');
    for (const name of core.BeamPath.materialNames()) list.append(new Option(name));
    const q = new URLSearchParams(search);
    const layers = q.get(kLayers);
    if (layers !== null) this.bp.setLayers(layers.split(';').filter((x) => x).map(splitRow));
    const det = q.get(kDetector);
    if (det === 'off') this.bp.setDetector(false, '', '');
    else if (det !== null) this.bp.setDetector(true, ...splitRow(det));
    const v = this.bp.view();
    this.bp.setRange(q.get(kFrom) ?? v.from, q.get(kTo) ?? v.to);
    this.fill(this.bp.view());

    $('beampath-add').onclick = () => {
      this.addRow('Be', '0.5 mm');
      this.changed();
    };
    $('beampath-detector-on').onchange = () => this.changed();
    for (const id of ['beampath-detector', 'beampath-detector-thickness', 'beampath-from', 'beampath-to'])
      $(id).addEventListener('change', () => this.changed());
    $('beampath-copy').onclick = () => this.copy();
    $('beampath-download').onclick = () => this.download();
    registerStateSection(() => this.texts());
    onStateWritten((s) => this.follow(s));
    this.render();
  }

  // The page's wavelength and data set, as the page last wrote them.
  private follow(s: PageState): void {
    if (s.dataSet && s.dataSet !== this.dataSet) {
      const first = this.dataSet === '';
      this.dataSet = s.dataSet;
      if (!first)
        void loadDataSet(this.core, s.dataSet).then((folder) => {
          this.bp.setDataFolder(folder);
          this.render();
        });
    }
    if (s.wavelength) {
      this.bp.setWavelengthText(s.wavelength);
      this.render();
    }
  }

  private texts(): Record<string, string> {
    const v = this.view ?? this.bp.view();
    return {
      [kLayers]: v.layers.map(([m, t]) => `${m}:${t}`).join(';'),
      [kDetector]: v.detectorOn ? `${v.detector}:${v.detectorThickness}` : 'off',
      [kFrom]: v.from,
      [kTo]: v.to,
    };
  }

  private fill(v: BeamView): void {
    $('beampath-rows').replaceChildren();
    for (const [m, t] of v.layers) this.addRow(m, t);
    $<HTMLInputElement>('beampath-detector-on').checked = v.detectorOn;
    $<HTMLInputElement>('beampath-detector').value = v.detector || 'Si';
    $<HTMLInputElement>('beampath-detector-thickness').value = v.detectorThickness || '450 \u00b5m';
    $<HTMLInputElement>('beampath-from').value = v.from;
    $<HTMLInputElement>('beampath-to').value = v.to;
  }

  private addRow(material: string, thickness: string): void {
    const row = document.createElement('div');
    row.className = 'row beampath-row';
    const m = document.createElement('input');
    m.value = material;
    m.setAttribute('list', 'beampath-materials');
    m.setAttribute('aria-label', 'Material');
    m.className = 'beampath-material';
    const t = document.createElement('input');
    t.value = thickness;
    t.setAttribute('aria-label', 'Thickness');
    t.className = 'beampath-thickness';
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.textContent = 'Remove';
    remove.onclick = () => {
      row.remove();
      this.changed();
    };
    for (const el of [m, t]) el.addEventListener('change', () => this.changed());
    row.append(m, t, remove);
    $('beampath-rows').append(row);
  }

  // What is typed goes to the model; the link follows.
  private changed(): void {
    const rows = [...document.querySelectorAll<HTMLElement>('#beampath-rows .beampath-row')].map(
      (r) => [(r.querySelector('.beampath-material') as HTMLInputElement).value,
              (r.querySelector('.beampath-thickness') as HTMLInputElement).value] as [string, string]);
    this.bp.setLayers(rows);
    this.bp.setDetector($<HTMLInputElement>('beampath-detector-on').checked,
                        $<HTMLInputElement>('beampath-detector').value,
                        $<HTMLInputElement>('beampath-detector-thickness').value);
    this.bp.setRange($<HTMLInputElement>('beampath-from').value, $<HTMLInputElement>('beampath-to').value);
    this.render();
    const query = stateQuery(readState());
    history.replaceState(null, '', `${location.pathname}?${query}`);
  }

  private render(): void {
    const v = this.bp.view();
    this.view = v;
    $('beampath-message').textContent = v.error;
    $('beampath-values-title').textContent = `At ${v.energyText} keV (the page's wavelength)`;
    const body = $('beampath-values');
    body.replaceChildren(...v.values.map(([what, fraction]) => {
      const tr = document.createElement('tr');
      for (const text of [what, fraction]) {
        const td = document.createElement('td');
        td.textContent = text;
        tr.append(td);
      }
      return tr;
    }));
    this.draw(v);
  }

  private draw(v: BeamView): void {
    const box = $('beampath-plot');
    const marker = v.keV.length ? [v.energy, v.energy] : [];
    const data: uPlot.AlignedData = [Float64Array.from(v.keV), Float64Array.from(v.transmission),
      v.absorbed.length ? Float64Array.from(v.absorbed) : new Float64Array(v.keV.length).fill(NaN)];
    const opts: uPlot.Options = {
      width: Math.max(320, box.clientWidth || 640),
      height: 320,
      scales: { x: { time: false }, y: { range: [0, 1] } },
      axes: [{ label: 'Energy (keV)' }, { label: 'Fraction' }],
      series: [{}, { label: 'Transmission', stroke: '#1f77b4', width: 2 },
               { label: 'Absorbed in the detector', stroke: '#4caf50', width: 2 }],
      hooks: {
        draw: [(u) => {
          if (!marker.length) return;
          const x = u.valToPos(v.energy, 'x', true);
          const ctx = u.ctx;
          ctx.save();
          ctx.strokeStyle = '#888';
          ctx.setLineDash([5, 4]);
          ctx.beginPath();
          ctx.moveTo(x, u.bbox.top);
          ctx.lineTo(x, u.bbox.top + u.bbox.height);
          ctx.stroke();
          ctx.restore();
        }],
      },
    };
    this.plot?.destroy();
    this.plot = new uPlot(opts, data, box);
  }

  private tsv(): string {
    return this.bp.valuesTsv() + this.bp.curvesTsv();
  }

  private copy(): void {
    navigator.clipboard.writeText(this.tsv()).then(
      () => ($('beampath-message').textContent = 'Copied'),
      (e) => ($('beampath-message').textContent = `Not copied: ${(e as Error).message}`));
  }

  private download(): void {
    const text = this.bp.curvesTsv();
    if (!text) return;
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([text], { type: 'text/tab-separated-values' }));
    a.download = 'beam-path.tsv';
    a.click();
    URL.revokeObjectURL(a.href);
  }
}

/// Mounts the section on the page's core and its first data set's folder.
export function mountBeamPath(core: Core, folder: string): BeamPathSection {
  return new BeamPathSection(core as BeamCore, folder);
}
