// The page: wires the controls to the WebAssembly core's session and shows what it returns.
// Nothing here computes, checks or formats a value: limits, messages, numbers and file texts
// all come from the core.
import './style.css';
import { dataSets, loadCore, loadDataSet, type Core, type ScanView, type Session } from './core';
import { mountBeamPath } from './beampath';
import { LinesPanel } from './lines';
import { CurvesPlot } from './plot';
import { readState, writeState, type PageState } from './state';

const $ = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T;
const input = (id: string) => $<HTMLInputElement>(id);
const select = (id: string) => $<HTMLSelectElement>(id);

// The crystal calculator's fields, in CrystalModel's order, and its outputs shown as lines.
const crystalFields = [
  { label: 'Formula', placeholder: 'C12H10FeN2O4' },
  { label: 'Z (formula units per cell)', placeholder: '4' },
  { label: 'Cell volume (Å³)', placeholder: '1854.2' },
  { label: 'or density (g/cm³)', placeholder: '' },
  { label: 'Thickness (mm)', placeholder: 'optional' },
  { label: 'Wavelength (Å)', placeholder: '' },
];
const crystalOutputs = [
  'Molar mass', 'Density', 'Cell volume', 'μ', 'μ/ρ', 'Attenuation length', 'Transmission',
  'F(000)', 'F(000) without dispersion',
];
const kSummary = 9;

// A plan's rows (name, keV, Å, f′, f″) as a table.
function planTable(rows: string[][]): HTMLTableElement {
  const t = document.createElement('table');
  t.className = 'values';
  t.innerHTML = '<thead><tr><th></th><th scope="col">keV</th><th scope="col">Å</th><th scope="col">f′</th><th scope="col">f″</th></tr></thead>';
  const body = document.createElement('tbody');
  for (const r of rows) {
    const tr = document.createElement('tr');
    r.forEach((cell, i) => {
      const c = document.createElement(i ? 'td' : 'th');
      c.textContent = cell;
      tr.append(c);
    });
    body.append(tr);
  }
  t.append(body);
  return t;
}

// A TSV text as a table, so that its columns line up; its comment lines span the table.
function tsvTable(text: string): HTMLTableElement {
  const t = document.createElement('table');
  t.className = 'tsv';
  const body = document.createElement('tbody');
  for (const line of text.split('\n')) {
    if (!line) continue;
    const tr = document.createElement('tr');
    const cells = line.startsWith('#') ? [line] : line.split('\t');
    for (const cell of cells) {
      const td = document.createElement('td');
      td.textContent = cell;
      if (cells.length === 1) td.colSpan = 99;
      tr.append(td);
    }
    body.append(tr);
  }
  t.append(body);
  return t;
}

class Page {
  private plot: CurvesPlot;
  private formats;
  private limits;
  private state: PageState;
  private defaultBandwidth: string;
  private shownRegions = '';
  private lines: LinesPanel;

  constructor(private core: Core, private session: Session, state: PageState,
              private linkNotes: string[] = []) {
    this.state = state;
    this.defaultBandwidth = session.bandwidthText();
    this.formats = core.exportFormats();
    this.limits = core.planningLimits();
    this.plot = new CurvesPlot($('plot'), $('plot-mu'), core, {
      zoomTo: (a, b) => this.act(() => session.zoomTo(a, b)),
      zoom: (centre, factor) => this.act(() => session.zoom(centre, factor)),
      pan: (f) => this.act(() => session.pan(f)),
      reset: () => this.act(() => session.resetRange()),
      readout: (x) => ($('readout').textContent = session.readout(session.keVOfAxis(x))),
      pick: (x) => this.act(() => session.setEnergy(String(session.keVOfAxis(x))), 'wave-message'),
    });
    this.lines = new LinesPanel(core, session, {
      shown: (edge) => {
        if (edge) this.plannedEdge = edge;
        this.render();
      },
      searched: () => this.render(),
    });
    this.build();
  }

  // Runs a change of the session; a refusal shows its message, then everything is redrawn.
  private act(change: () => void, messageId = 'range-message'): void {
    const box = $(messageId);
    try {
      change();
      box.textContent = '';
    } catch (e) {
      box.textContent = (e as Error).message;
    }
    this.render();
  }

  private build(): void {
    const ds = select('dataset');
    for (const name of dataSets) ds.add(new Option(name, name));
    ds.onchange = async () => {
      try {
        this.session.setDataFolder(await loadDataSet(this.core, ds.value));
        $('status').textContent = '';
      } catch (e) {
        $('status').textContent = (e as Error).message;
      }
      this.render();
    };

    const periodic = $('periodic');
    for (const cell of this.session.periodicTable()) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = cell.symbol;
      b.dataset.z = String(cell.z);
      b.title = cell.choosable ? `${cell.symbol} (Z = ${cell.z})` : cell.note;
      b.disabled = !cell.choosable;
      if (cell.fBlockIndex >= 0) {
        b.style.gridColumn = String(4 + cell.fBlockIndex);
        b.style.gridRow = String(cell.period + 3);
      } else {
        b.style.gridColumn = String(cell.group);
        b.style.gridRow = String(cell.period);
      }
      b.onclick = () => this.toggleElement(cell.z);
      periodic.append(b);
    }

    const ka = $('ka');
    for (const line of this.core.Session.kaLines()) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = `${line.anode} Kα1`;
      b.title = `${line.wavelength} Å`;
      b.onclick = () => this.act(() => this.session.setWavelength(String(line.wavelength)), 'wave-message');
      ka.append(b);
    }
    const onEnter = (el: HTMLInputElement, f: () => void) => {
      el.addEventListener('change', f);
      el.addEventListener('keydown', (e) => e.key === 'Enter' && f());
    };
    onEnter(input('wavelength'), () => this.act(() => this.session.setWavelength(input('wavelength').value), 'wave-message'));
    onEnter(input('energy'), () => this.act(() => this.session.setEnergy(input('energy').value), 'wave-message'));

    const applyRange = () => this.act(() => this.session.setRange(input('range-from').value, input('range-to').value));
    $('range-apply').onclick = applyRange;
    onEnter(input('range-from'), applyRange);
    onEnter(input('range-to'), applyRange);
    select('axis').onchange = () => this.act(() => this.session.setAxis(select('axis').value));
    const steps = this.core.plotSteps();
    $('zoom-in').onclick = () => this.plot.zoomMiddle(steps.zoom);
    $('zoom-out').onclick = () => this.plot.zoomMiddle(1 / steps.zoom);
    $('pan-left').onclick = () => this.act(() => this.session.pan(-steps.pan));
    $('pan-right').onclick = () => this.act(() => this.session.pan(steps.pan));
    $('range-main').onclick = () => this.act(() => this.session.resetRange());
    $('range-all').onclick = () => this.act(() => this.session.showAll());
    $('copy-curves').onclick = () => this.copy(this.session.curvesTsv(), 'Curves copied as TSV');
    input('show-mu').onchange = () => this.render();
    input('show-lines').onchange = () => this.render();

    input('broadened').onchange = () => this.act(() => this.session.setBroadened(input('broadened').checked));
    onEnter(input('bandwidth'), () => {
      const field = input('bandwidth');
      if (field.value === this.session.bandwidthText()) return;
      this.act(() => {
        try {
          this.session.setBandwidth(field.value);
        } finally {
          field.value = this.session.bandwidthText();  // a refused text goes back
        }
      });
    });
    const scanFile = input('scan-file');
    scanFile.onchange = async () => {
      const file = scanFile.files?.[0];
      if (!file) return;
      // One byte more than a scan may have, so that the core refuses a larger file itself.
      const bytes = new Uint8Array(await file.slice(0, Number(this.limits.maxScanBytes) + 1).arrayBuffer());
      scanFile.value = '';  // the same file may be opened again
      this.act(() => {
        this.session.openScan(file.name, bytes);
        this.plannedEdge = this.session.scanEdge() || undefined;
        this.shownRegions = '';
        $('scan-regions-message').textContent = '';
      }, 'scan-open-message');
    };
    $('scan-close').onclick = () => this.act(() => this.session.closeScan(), 'scan-open-message');
    select('scan-signal').onchange = () =>
      this.act(() => this.session.setScanSignal(Number(select('scan-signal').value)), 'scan-regions-message');
    const regionIds = ['scan-pre-from', 'scan-pre-to', 'scan-post-from', 'scan-post-to', 'scan-smoothing'];
    const applyRegions = () => this.act(() => {
      const [a, b, c, d, e] = regionIds.map((id) => input(id).value);
      this.session.setScanRegions(a, b, c, d, e);
    }, 'scan-regions-message');
    $('scan-apply').onclick = applyRegions;
    for (const id of regionIds) input(id).addEventListener('keydown', (e) => e.key === 'Enter' && applyRegions());
    $('scan-defaults').onclick = () => this.act(() => {
      this.session.resetScanRegions();
      this.shownRegions = '';  // the fields show the defaults again, whatever was typed
    }, 'scan-regions-message');

    select('plan-element').onchange = () => this.act(() => this.session.setCurrent(select('plan-element').selectedIndex));
    input('plan-remote').value = String(this.limits.remoteEV);
    $('plan-scan-note').textContent = String(this.limits.scanNote);
    for (const id of ['plan-edge', 'plan-unit']) $(id).addEventListener('change', () => this.render());
    for (const id of ['plan-remote', 'plan-sites', 'plan-protein']) onEnter(input(id), () => this.render());
    $('plan-show').onclick = () => {
      const p = this.currentPlan();
      if (p.edgeKeV > 0) this.act(() => this.session.showEdge(p.edgeKeV));
    };

    const fields = $('crystal-fields');
    crystalFields.forEach((f, i) => {
      const label = document.createElement('label');
      label.textContent = f.label + ' ';
      const el = document.createElement('input');
      el.id = `crystal-${i}`;
      el.placeholder = f.placeholder;
      el.autocomplete = 'off';
      el.addEventListener('input', () => {
        this.session.setCrystalText(i, el.value);
        this.render();
      });
      const err = document.createElement('span');
      err.className = 'field-error';
      err.id = `crystal-error-${i}`;
      label.append(el, err);
      fields.append(label);
    });
    const results = document.createElement('dl');
    results.id = 'crystal-results';
    fields.append(results);
    for (const kind of ['summary', 'shelxl', 'cif']) {
      const buttons = $('crystal-buttons');
      for (const [verb, how] of [['Download', 'download'], ['Copy', 'copy']] as const) {
        const b = document.createElement('button');
        b.type = 'button';
        b.textContent = `${verb} ${kind === 'summary' ? 'summary' : kind === 'shelxl' ? 'SHELXL' : 'CIF'}`;
        b.id = `crystal-${how}-${kind}`;
        b.onclick = () =>
          this.deliver(this.session.crystalText(kind === 'cif' && how === 'copy' ? 'cif-block' : kind), how,
                       'crystal-message');
        buttons.append(b);
      }
    }

    const fmt = select('export-format');
    for (const f of this.formats) fmt.add(new Option(f.label, f.name));
    for (const id of ['export-format', 'export-scope', 'export-precision', 'laue-from', 'laue-to', 'laue-step'])
      $(id).addEventListener('change', () => this.render());
    $('export-download').onclick = () => this.deliver(this.exportFile(), 'download', 'export-message');
    $('export-copy').onclick = () => this.deliver(this.exportFile(), 'copy', 'export-message');
    $('copy-link').onclick = () => this.copy(location.href, 'Link copied');

    this.apply(this.state);
  }

  // Puts a state (from the link) into the session, input by input, through the core.
  private apply(s: PageState): void {
    const notes = this.linkNotes;
    select('dataset').value = this.session.source().dataSet;
    // Broadening first: the elements' curves are then computed once.
    if (s.broadened === '0') this.session.setBroadened(false);
    try {
      if (s.bandwidth) this.session.setBandwidth(s.bandwidth);
    } catch (e) {
      $('range-message').textContent = (e as Error).message;
    }
    for (const sym of s.elements) {
      try {
        this.session.addElement(sym);
      } catch (e) {
        $('element-message').textContent = (e as Error).message;
      }
    }
    try {
      if (s.wavelength) this.session.setWavelength(s.wavelength);
      else if (s.energy) this.session.setEnergy(s.energy);
    } catch (e) {
      $('wave-message').textContent = (e as Error).message;
    }
    try {
      if (s.axis && !offers(select('axis'), s.axis)) notes.push(this.core.ignoredLinkValue('axis', s.axis, ''));
      else if (s.axis) this.session.setAxis(s.axis);
      select('axis').value = this.session.curves().axis;
      if (s.from && s.to) this.session.setRangeKeV(s.from, s.to);
    } catch (e) {
      $('range-message').textContent = (e as Error).message;
    }
    if (s.current) {
      const k = Number(s.current);
      if (Number.isInteger(k) && k >= 0 && k < this.session.elements().length) this.session.setCurrent(k);
      else notes.push(this.core.ignoredLinkValue('cur', s.current, ''));
    }
    if (s.remote) input('plan-remote').value = s.remote;
    if (s.sites) input('plan-sites').value = s.sites;
    if (s.protein) input('plan-protein').value = s.protein;
    // A link's choice the page does not offer is left out with a note: a stale or mistyped
    // link never stops the page.
    const choose = (key: string, id: string, value: string | undefined, why = '') => {
      if (value === undefined) return;
      if (offers(select(id), value)) select(id).value = value;
      else notes.push(this.core.ignoredLinkValue(key, value, why));
    };
    choose('unit', 'plan-unit', s.unit);
    const crystal = [s.formula, s.z, s.volume, s.density, s.thickness, s.crystalWavelength];
    crystal.forEach((t, i) => {
      if (t !== undefined) {
        input(`crystal-${i}`).value = t;
        this.session.setCrystalText(i, t);
      }
    });
    if (s.crystalWavelength === undefined) this.session.setCrystalText(5, this.session.wavelengthText());
    if (s.format !== undefined) choose('fmt', 'export-format', s.format, this.core.formatRefusal(s.format));
    choose('scope', 'export-scope', s.scope);
    this.lines.on = s.lines === '1';
    this.lines.applyFinder({ energy: s.near, within: s.within, elements: s.nearElements });
    $('link-message').textContent = notes.join(' ');
    this.render();
    this.plannedEdge = s.edge;
    this.render();
  }

  private plannedEdge: string | undefined;

  // The open scan's part of the planning panel, as the core words it.
  private renderScan(v: ScanView): void {
    $('plan-scan').hidden = !v.open;
    $('scan-close').hidden = !v.open;
    if (!v.open) return;
    $('scan-info').textContent = v.info;
    if (v.rows.length) $('scan-table').replaceChildren(planTable(v.rows));
    else $('scan-table').replaceChildren();
    $('scan-message').textContent = v.message;
    $('scan-fit').textContent = v.fit;
    $('scan-warnings').replaceChildren(...v.warnings.map((w) => {
      const li = document.createElement('li');
      li.textContent = `Warning: ${w}`;
      return li;
    }));
    $('scan-error').textContent = v.error;
    select('scan-signal').value = String(v.signal);
    // The fields show the analysis's regions when they change; a refused text stays to be mended.
    const regions = JSON.stringify(v.regions);
    if (regions !== this.shownRegions) {
      this.shownRegions = regions;
      ['scan-pre-from', 'scan-pre-to', 'scan-post-from', 'scan-post-to', 'scan-smoothing']
        .forEach((id, i) => (input(id).value = v.regions[i]));
    }
  }

  private toggleElement(z: number): void {
    const chosen = this.session.elements().includes(z);
    this.act(() => (chosen ? this.session.removeElement(z) : this.session.addElement(String(z))), 'element-message');
  }

  private currentPlan() {
    const edge = select('plan-edge');
    return this.session.plan(edge.selectedIndex, input('plan-remote').value,
      input('plan-sites').value, input('plan-protein').value, select('plan-unit').value === 'residues');
  }

  private exportFile() {
    return this.session.exportText(select('export-format').value, select('export-scope').value,
      Number(input('laue-from').value), Number(input('laue-to').value),
      Number(input('laue-step').value), Number(input('export-precision').value));
  }

  private deliver(f: { error: string; text: string; fileName: string }, how: 'download' | 'copy', messageId: string) {
    if (f.error) {
      $(messageId).textContent = f.error;
      return;
    }
    $(messageId).textContent = '';
    if (how === 'copy') return this.copy(f.text, `${f.fileName} copied`);
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([f.text], { type: 'text/plain;charset=utf-8' }));
    a.download = f.fileName;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }

  private copy(text: string, done: string): void {
    navigator.clipboard.writeText(text).then(
      () => ($('status').textContent = done),
      (e) => ($('status').textContent = `Copy failed: ${e}`),
    );
  }

  // Draws everything from the session.
  render(): void {
    const s = this.session;
    const chosen = s.elements();
    const rows = s.values();
    for (const b of $('periodic').querySelectorAll<HTMLButtonElement>('button')) {
      const on = chosen.includes(Number(b.dataset.z));
      b.setAttribute('aria-pressed', String(on));
      const row = rows.find((r) => r.z === Number(b.dataset.z));
      b.style.setProperty('--curve', row ? row.colour : '');
    }
    const chosenBox = $('chosen');
    chosenBox.replaceChildren(...rows.map((r) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'chip';
      b.style.setProperty('--curve', r.colour);
      b.textContent = `${r.symbol} ✕`;
      b.setAttribute('aria-label', `Remove ${r.symbol}`);
      b.onclick = () => this.act(() => s.removeElement(r.z), 'element-message');
      return b;
    }));
    if (document.activeElement !== input('wavelength')) input('wavelength').value = s.wavelengthText();
    if (document.activeElement !== input('energy')) input('energy').value = s.energyText();
    $('values').querySelector('tbody')!.replaceChildren(...rows.map((r) => {
      const tr = document.createElement('tr');
      tr.dataset.symbol = r.symbol;
      const th = document.createElement('th');
      th.scope = 'row';
      th.innerHTML = `<span class="swatch" style="background:${r.colour}"></span>${r.symbol}`;
      tr.append(th, ...[r.fp, r.fpp, r.mu].map((t) => {
        const td = document.createElement('td');
        td.textContent = t;
        return td;
      }));
      return tr;
    }));

    const curves = s.curves();
    if (document.activeElement !== input('range-from')) input('range-from').value = curves.fromText;
    if (document.activeElement !== input('range-to')) input('range-to').value = curves.toText;
    $('range-unit').textContent = curves.axis === 'energy' ? 'keV' : 'Å';

    const planElement = select('plan-element');
    planElement.replaceChildren(...curves.curves.map((c) => new Option(c.symbol)));
    planElement.selectedIndex = curves.current;
    const edgeBox = select('plan-edge');
    const oldEdge = this.plannedEdge ?? edgeBox.selectedOptions[0]?.dataset.label;
    this.plannedEdge = undefined;
    const edges = s.edges();
    edgeBox.replaceChildren(...edges.map((e) => {
      const o = new Option(e.text);
      o.dataset.label = e.label;
      return o;
    }));
    const keep = edges.findIndex((e) => e.label === oldEdge);
    edgeBox.selectedIndex = keep >= 0 ? keep : edges.length ? 0 : -1;
    const plan = this.currentPlan();
    this.plot.lineMarks = this.lines.marks();
    this.plot.draw(curves, input('show-mu').checked, plan.marks);
    this.lines.renderFluorescence(plan.error ? undefined : plan.fluorescence);
    const table = $('plan-table');
    if (plan.error) table.textContent = plan.error;
    else table.replaceChildren(planTable(plan.rows));
    $('plan-remote-error').textContent = plan.remoteError;
    $('plan-sites-error').textContent = plan.sitesError;
    $('plan-protein-error').textContent = plan.proteinError;
    $('plan-note').textContent = plan.note;
    $('plan-atoms').textContent = plan.atoms;
    $('plan-signal').textContent = plan.signal;
    input('broadened').checked = s.broadened();
    if (document.activeElement !== input('bandwidth')) input('bandwidth').value = s.bandwidthText();
    $('widths').textContent = plan.widths;
    this.renderScan(plan.scan);

    const c = s.crystal();
    c.texts.forEach((t, i) => {
      const el = input(`crystal-${i}`);
      if (document.activeElement !== el) el.value = t;
      $(`crystal-error-${i}`).textContent = c.errors[i];
    });
    $('crystal-results').replaceChildren(...crystalOutputs.flatMap((label, i) => {
      if (!c.outputs[i]) return [];
      const dt = document.createElement('dt');
      dt.textContent = label;
      const dd = document.createElement('dd');
      dd.textContent = c.outputs[i];
      dd.dataset.output = String(i);
      return [dt, dd];
    }));
    $('crystal-message').textContent = c.message;
    $('crystal-summary').textContent = c.outputs[kSummary];

    const info = this.formats.find((f) => f.name === select('export-format').value) ?? this.formats[0];
    select('export-format').value = info.name;
    const scope = select('export-scope');
    scope.options[0].disabled = !info.values;
    scope.options[1].disabled = !info.curves;
    scope.options[2].disabled = !info.laue;
    if (scope.selectedOptions[0]?.disabled) scope.value = info.laue ? 'laue' : 'values';
    $('export-laue').hidden = scope.value !== 'laue';
    input('export-precision').disabled = !info.precision;
    const file = this.exportFile();
    $('export-message').textContent = file.error;
    $('export-preview').replaceChildren(info.name === 'tsv' ? tsvTable(file.text) : file.text);

    const src = s.source();
    $('source').textContent = `Zarvel, data set ${src.dataSet}: ${src.description}. Scattering cross sections: ${src.scattering}.`;

    writeState({
      dataSet: src.dataSet,
      elements: rows.map((r) => r.symbol),
      wavelength: s.wavelengthText(),
      axis: curves.axis,
      from: String(s.rangeKeV().from),
      to: String(s.rangeKeV().to),
      current: String(curves.current),
      edge: edgeBox.selectedOptions[0]?.dataset.label,
      broadened: s.broadened() ? '' : '0',
      bandwidth: s.bandwidthText() === this.defaultBandwidth ? '' : s.bandwidthText(),
      remote: input('plan-remote').value,
      sites: input('plan-sites').value,
      protein: input('plan-protein').value,
      unit: select('plan-unit').value,
      formula: c.texts[0], z: c.texts[1], volume: c.texts[2], density: c.texts[3],
      thickness: c.texts[4], crystalWavelength: c.texts[5],
      format: info.name,
      scope: scope.value,
      lines: this.lines.on ? '1' : '',
      near: this.lines.finderState().energy,
      within: this.lines.finderState().within,
      nearElements: this.lines.finderState().elements,
    });
  }
}

// Whether `value` is one of the options of a select.
const offers = (box: HTMLSelectElement, value: string) => [...box.options].some((o) => o.value === value);

async function start(): Promise<void> {
  const state = readState();
  const notes: string[] = [];
  const set = dataSets.includes(state.dataSet ?? '') ? state.dataSet! : dataSets[0];
  const linkSet = state.dataSet;
  try {
    const core = await loadCore();
    const folder = await loadDataSet(core, set);
    const session = new core.Session(folder);
    if (linkSet !== undefined && linkSet !== set) notes.push(core.ignoredLinkValue('set', linkSet, ''));
    mountBeamPath(core, folder);
    new Page(core, session, state, notes);
    document.body.dataset.ready = 'true';
    // Milliseconds since the navigation began, the browser's own clock.
    document.body.dataset.renderMs = String(Math.round(performance.now()));
  } catch (e) {
    $('status').textContent = `Could not start: ${(e as Error).message}`;
  }
  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('./sw.js').catch(() => undefined);
}

start();
