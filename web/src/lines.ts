// The page's edges and lines: the emission lines marked on the plot, the finder of edges and
// lines near a typed energy, and the fluorescence note of the planning section. Which lines
// are marked, the finder's rows and refusals and every text come from the core
// (web/model/linesview.h); this file lays them out.
import type uPlot from 'uplot';
import type { Core, FinderResult, FluorescenceView, LineMark, Session } from './core';

const $ = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T;
const input = (id: string) => $<HTMLInputElement>(id);

export interface LinesHooks {
  /// A finder's row was shown: plan `edge` (a label of the current element) when given.
  shown(edge: string | undefined): void;
  /// The finder searched: the link keeps its inputs.
  searched(): void;
}

/// The finder's inputs as typed, kept in the link.
export interface FinderState {
  energy?: string;
  within?: string;
  elements?: string;
}

export class LinesPanel {
  private result: FinderResult = { error: '', summary: '', rows: [] };

  constructor(private core: Core, private session: Session, private hooks: LinesHooks) {
    const limits = core.finderLimits();
    input('near-within').placeholder = String(limits.withinEV);
    const find = () => this.find();
    $('near-find').onclick = find;
    for (const id of ['near-energy', 'near-within', 'near-elements'])
      input(id).addEventListener('keydown', (e) => e.key === 'Enter' && find());
  }

  get on(): boolean {
    return input('show-lines').checked;
  }

  set on(v: boolean) {
    input('show-lines').checked = v;
  }

  finderState(): FinderState {
    return { energy: input('near-energy').value, within: input('near-within').value,
             elements: input('near-elements').value };
  }

  /// Puts a link's finder inputs back and searches.
  applyFinder(s: FinderState): void {
    if (s.energy === undefined) return;
    input('near-energy').value = s.energy;
    input('near-within').value = s.within ?? '';
    input('near-elements').value = s.elements ?? '';
    this.find();
  }

  /// The marks of the chosen elements' lines in the range, when the switch is on.
  marks(): LineMark[] {
    return this.on ? this.session.lineMarks() : [];
  }

  private find(): void {
    this.result = this.core.findNear(input('near-energy').value, input('near-within').value,
                                     input('near-elements').value);
    $('near-message').textContent = this.result.error;
    $('near-summary').textContent = this.result.summary;
    this.renderTable();
    this.hooks.searched();
  }

  private renderTable(): void {
    const box = $('near-table');
    if (!this.result.rows.length) {
      box.replaceChildren();
      return;
    }
    const t = document.createElement('table');
    t.className = 'values finder';
    t.innerHTML = '<thead><tr><th scope="col">Element</th><th scope="col">Edge or line</th>' +
      '<th scope="col">IUPAC / orbital</th><th scope="col">keV</th><th scope="col">ΔE (eV)</th>' +
      '<th scope="col">Rate</th><th scope="col">Yield</th></tr></thead>';
    const body = document.createElement('tbody');
    for (const r of this.result.rows) {
      const tr = document.createElement('tr');
      tr.dataset.kind = r.kind;
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = r.symbol;
      const name = document.createElement('td');
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'link';
      b.textContent = r.name;
      b.title = r.kind === 'edge' ? `Show the ${r.symbol} ${r.name} edge and plan it` :
        `Show ${r.symbol} ${r.name} at ${r.energy} keV`;
      b.onclick = () => {
        const shown = this.session.showNear(r.z, r.kind === 'edge', r.name, r.keV);
        $('near-message').textContent = shown.note;
        this.on = this.on || r.kind === 'line';  // a line is shown by its mark
        this.hooks.shown(shown.edge || undefined);
      };
      name.append(b);
      const cells = [r.kind === 'edge' ? r.orbital : r.iupac, r.energy, r.distance, r.rate, r.yield]
        .map((text) => {
          const td = document.createElement('td');
          td.textContent = text;
          return td;
        });
      tr.append(th, name, ...cells);
      body.append(tr);
    }
    t.append(body);
    box.replaceChildren(t);
  }

  /// The planning section's fluorescence note, one paragraph per point of the plan.
  renderFluorescence(v: FluorescenceView | undefined): void {
    const box = $('plan-fluorescence');
    if (!v) {
      box.replaceChildren();
      return;
    }
    const parts: HTMLElement[] = [];
    if (v.message) {
      const p = document.createElement('p');
      p.textContent = v.message;
      parts.push(p);
    }
    for (const at of v.points) {
      const p = document.createElement('p');
      p.dataset.point = at.point;
      const b = document.createElement('strong');
      b.textContent = `${at.point} `;
      p.append(b, at.note);
      if (at.elements.length) {
        const ul = document.createElement('ul');
        ul.append(...at.elements.map((e) => {
          const li = document.createElement('li');
          li.textContent = e;
          return li;
        }));
        p.append(ul);
      }
      parts.push(p);
    }
    box.replaceChildren(...parts);
  }
}

/// Draws the line marks: a thin line in the element's colour and the label upright beside
/// it, from the foot; a label that would cover one drawn before (a line with more photons)
/// is left out, its line stays.
export function drawLineMarks(u: uPlot, box: HTMLElement, marks: LineMark[]): void {
  const ctx = u.ctx;
  const dpr = devicePixelRatio || 1;
  const { left, top, width, height } = u.bbox;
  const drawn: string[] = [];
  const labelled: string[] = [];
  const strips: [number, number][] = [];
  ctx.save();
  ctx.font = `${10 * dpr}px sans-serif`;
  ctx.textBaseline = 'bottom';
  ctx.setLineDash([]);
  for (const m of marks) {
    const px = u.valToPos(m.x, 'x', true);
    if (px < left || px > left + width) continue;
    ctx.globalAlpha = 0.7;
    ctx.strokeStyle = m.colour;
    ctx.lineWidth = dpr;
    ctx.beginPath();
    ctx.moveTo(px, top + height * 0.35);
    ctx.lineTo(px, top + height);
    ctx.stroke();
    drawn.push(m.text);
    const strip: [number, number] = [px + dpr, px + 13 * dpr];
    if (strip[1] > left + width || strips.some((s) => strip[0] < s[1] && s[0] < strip[1])) continue;
    strips.push(strip);
    ctx.globalAlpha = 1;
    ctx.save();
    ctx.translate(strip[1] - 2 * dpr, top + height - 24 * dpr);
    ctx.rotate(-Math.PI / 2);
    const w = ctx.measureText(m.text).width;
    ctx.fillStyle = 'rgba(255,255,255,0.8)';
    ctx.fillRect(-1, -11 * dpr, w + 2, 12 * dpr);
    ctx.fillStyle = m.colour;
    ctx.fillText(m.text, 0, 0);
    ctx.restore();
    labelled.push(m.text);
  }
  ctx.restore();
  // What is marked and labelled, for a reader of the page and its tests.
  box.dataset.lines = drawn.join('; ');
  box.dataset.lineLabels = labelled.join('; ');
}
