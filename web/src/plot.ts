// The curves drawn with uPlot: f′ (solid) and f″ (dashed) of every element, μ on demand,
// the current element's edges labelled, the planned peak, inflection and remote and the
// wavelength marked, and an open scan's experimental f′ and f″ as markers. Zoom, pan, the
// readout and the tick labels go back to the core.
import uPlot from 'uplot';
import 'uplot/dist/uPlot.min.css';
import type { Core, Curves, LineMark, PlanMark } from './core';
import { drawLineMarks } from './lines';

export interface PlotActions {
  zoomTo(a: number, b: number): void;
  zoom(centre: number, factor: number): void;
  pan(fraction: number): void;
  reset(): void;
  readout(x: number): void;
  pick(x: number): void;
}

export class CurvesPlot {
  private main?: uPlot;
  private mu?: uPlot;
  private curves?: Curves;
  private marks: PlanMark[] = [];
  private key = '';
  /// The emission lines to mark, drawn with the curves (lines.ts).
  lineMarks: LineMark[] = [];

  constructor(private box: HTMLElement, private muBox: HTMLElement, private core: Core,
              private actions: PlotActions) {
    // The Curves window's steps, from the core.
    const steps = core.plotSteps();
    box.addEventListener('keydown', (e) => {
      const step = e.shiftKey ? steps.panShift : steps.pan;
      if (e.key === 'ArrowLeft') actions.pan(-step);
      else if (e.key === 'ArrowRight') actions.pan(step);
      else if (e.key === '+' || e.key === '=') this.zoomMiddle(steps.zoom);
      else if (e.key === '-') this.zoomMiddle(1 / steps.zoom);
      else if (e.key === 'Home') actions.reset();
      else return;
      e.preventDefault();
    });
    box.addEventListener('wheel', (e) => {
      if (!this.main || !this.curves) return;
      e.preventDefault();
      const rect = this.main.over.getBoundingClientRect();
      const x = this.main.posToVal(e.clientX - rect.left, 'x');
      actions.zoom(x, e.deltaY < 0 ? steps.zoom : 1 / steps.zoom);
    }, { passive: false });
    box.addEventListener('dblclick', () => actions.reset());
    // A click that is no drag sets the wavelength there, as in the Curves window.
    let down: [number, number] | null = null;
    box.addEventListener('mousedown', (e) => (down = [e.clientX, e.clientY]));
    box.addEventListener('mouseup', (e) => {
      if (!this.main || !down || e.detail > 1) return;
      const moved = Math.hypot(e.clientX - down[0], e.clientY - down[1]);
      const rect = this.main.over.getBoundingClientRect();
      if (moved < 3 && e.clientX >= rect.left && e.clientX <= rect.right &&
          e.clientY >= rect.top && e.clientY <= rect.bottom)
        actions.pick(this.main.posToVal(e.clientX - rect.left, 'x'));
      down = null;
    });
    new ResizeObserver(() => this.resize()).observe(box);
  }

  zoomMiddle(factor: number): void {
    if (this.curves) this.actions.zoom((this.curves.from + this.curves.to) / 2, factor);
  }

  private resize(): void {
    const width = Math.max(280, this.box.clientWidth);
    this.main?.setSize({ width, height: this.height() });
    this.mu?.setSize({ width, height: 200 });
  }

  private height(): number {
    return Math.min(360, Math.max(220, Math.round(this.box.clientWidth * 0.5)));
  }

  draw(c: Curves, showMu: boolean, marks: PlanMark[] = []): void {
    this.curves = c;
    this.marks = marks;
    // uPlot wants x ascending: on the wavelength axis the energies run the other way.
    const reverse = c.x.length > 1 && c.x[0] > c.x[c.x.length - 1];
    const order = (a: Float64Array) => (reverse ? Array.from(a).reverse() : Array.from(a));
    const x = order(c.x);
    const key = c.curves.map((k) => k.symbol + k.colour).join() + c.axis + showMu + (c.scan?.label ?? '');
    const muData: uPlot.AlignedData = [x, ...c.curves.map((k) => order(k.mu))];
    // uPlot's series share one x: the scan's energies are merged in, each series empty
    // (null) at the other's points.
    let data: uPlot.AlignedData;
    if (!c.scan) {
      data = [x, ...c.curves.flatMap((k) => [order(k.fp), order(k.fpp)])];
    } else {
      const sx = order(c.scan.x);
      const merged: number[] = [], fromCurve: number[] = [], fromScan: number[] = [];
      for (let i = 0, j = 0; i < x.length || j < sx.length;) {
        const curveFirst = j >= sx.length || (i < x.length && x[i] <= sx[j]);
        merged.push(curveFirst ? x[i] : sx[j]);
        fromCurve.push(curveFirst ? i++ : -1);
        fromScan.push(curveFirst ? -1 : j++);
      }
      const pick = (v: number[], at: number[]) => at.map((k) => (k < 0 ? null : v[k]));
      data = [merged, ...c.curves.flatMap((k) => [pick(order(k.fp), fromCurve), pick(order(k.fpp), fromCurve)]),
              pick(order(c.scan.fp), fromScan), pick(order(c.scan.fpp), fromScan)];
    }
    if (key !== this.key) {
      this.key = key;
      this.main?.destroy();
      this.mu?.destroy();
      this.main = new uPlot(this.options(c, false), data, this.box);
      this.mu = undefined;
      this.muBox.hidden = !showMu;
      if (showMu) this.mu = new uPlot(this.options(c, true), muData, this.muBox);
    } else {
      this.main!.setData(data, false);
      this.mu?.setData(muData, false);
    }
    this.main!.setScale('x', { min: c.from, max: c.to });
    this.mu?.setScale('x', { min: c.from, max: c.to });
    this.main!.redraw(false, false);  // the marks may have moved with the same data
    this.box.dataset.points = String(x.length);
    this.box.dataset.scanPoints = String(c.scan?.x.length ?? 0);
  }

  private options(c: Curves, mu: boolean): uPlot.Options {
    const unit = c.axis === 'energy' ? 'keV' : 'Å';
    const series: uPlot.Series[] = [{ label: unit }];
    for (const k of c.curves) {
      if (mu) {
        series.push({ label: `${k.symbol} μ`, stroke: k.colour, width: 1.5 });
      } else {
        series.push({ label: `${k.symbol} f′`, stroke: k.colour, width: 1.5, spanGaps: true });
        series.push({ label: `${k.symbol} f″`, stroke: k.colour, width: 1.5, dash: [6, 4], spanGaps: true });
      }
    }
    // The scan's experimental values as markers only: f′ filled, f″ open.
    if (!mu && c.scan) {
      const colour = c.scan.colour;
      series.push({ label: `${c.scan.label} f′`, stroke: colour, paths: () => null,
                    points: { show: true, size: 5, width: 1, fill: colour, stroke: colour } });
      series.push({ label: `${c.scan.label} f″`, stroke: colour, paths: () => null,
                    points: { show: true, size: 6, width: 1.5, fill: '#fff', stroke: colour } });
    }
    return {
      width: Math.max(280, this.box.clientWidth),
      height: mu ? 200 : this.height(),
      series,
      legend: { show: true, live: false },
      scales: { x: { time: false, auto: false }, y: mu ? { distr: 3 } : {} },
      axes: [
        { label: c.axis === 'energy' ? 'Energy (keV)' : 'Wavelength (Å)',
          // The decimals the ticks' step needs, so that no two labels read the same.
          values: (_u, splits, _axis, _space, step) => {
            const labels = this.core.tickLabels(splits, step);
            if (!mu) this.box.dataset.ticks = labels.join(' ');
            return labels;
          } },
        { label: mu ? 'μ (barns/atom)' : 'f′, f″ (electrons)', size: 60 },
      ],
      cursor: { drag: { x: true, y: false, setScale: false } },
      hooks: {
        setSelect: [(u) => {
          if (u.select.width > 3) {
            const a = u.posToVal(u.select.left, 'x');
            const b = u.posToVal(u.select.left + u.select.width, 'x');
            u.setSelect({ left: 0, top: 0, width: 0, height: 0 }, false);
            this.actions.zoomTo(a, b);
          }
        }],
        setCursor: [(u) => {
          if (u.cursor.left !== undefined && u.cursor.left >= 0)
            this.actions.readout(u.posToVal(u.cursor.left, 'x'));
        }],
        draw: mu ? [] : [(u) => {
          this.drawEdges(u);
          drawLineMarks(u, this.box, this.lineMarks);
          this.drawMarks(u);
        }],
      },
    };
  }

  // The wavelength as a solid line, labelled at the foot; the plan's points as dots on the
  // curves, each labelled beside it, as the Curves window marks them.
  private drawMarks(u: uPlot): void {
    const c = this.curves;
    if (!c) return;
    const ctx = u.ctx;
    const dpr = devicePixelRatio || 1;
    const { left, top, width, height } = u.bbox;
    const inside = (px: number) => px >= left && px <= left + width;
    // A label that would cover one drawn before is left out (its dot stays): at a wide range
    // the plan's three points lie within a few pixels.
    const boxes: [number, number, number, number][] = [];
    const label = (text: string, x: number, y: number) => {
      const w = ctx.measureText(text).width;
      const at = x + 8 * dpr + w > left + width ? x - 8 * dpr - w : x + 8 * dpr;
      const box: [number, number, number, number] = [at - 2 * dpr, y - 11 * dpr, at + w + 2 * dpr, y + 3 * dpr];
      if (boxes.some((b) => box[0] < b[2] && b[0] < box[2] && box[1] < b[3] && b[1] < box[3])) return;
      boxes.push(box);
      ctx.fillStyle = 'rgba(255,255,255,0.85)';
      ctx.fillRect(at - 2 * dpr, y - 11 * dpr, w + 4 * dpr, 14 * dpr);
      ctx.fillStyle = '#000';
      ctx.fillText(text, at, y);
    };
    ctx.save();
    ctx.font = `${11 * dpr}px sans-serif`;
    ctx.textAlign = 'left';
    ctx.textBaseline = 'alphabetic';
    ctx.setLineDash([]);
    const wx = u.valToPos(c.mark.x, 'x', true);
    if (inside(wx)) {
      ctx.strokeStyle = '#000';
      ctx.lineWidth = dpr;
      ctx.beginPath();
      ctx.moveTo(wx, top);
      ctx.lineTo(wx, top + height);
      ctx.stroke();
      label(c.mark.text, wx - 8 * dpr, top + height - 6 * dpr);
    }
    const drawn: string[] = [];
    for (const m of this.marks) {
      const px = u.valToPos(m.x, 'x', true);
      const py = u.valToPos(m.y, 'y', true);
      if (!inside(px) || !Number.isFinite(py)) continue;
      ctx.beginPath();
      ctx.arc(px, py, 4.5 * dpr, 0, 2 * Math.PI);
      ctx.fillStyle = '#000';
      ctx.fill();
      ctx.strokeStyle = '#fff';
      ctx.lineWidth = 1.5 * dpr;
      ctx.stroke();
      label(m.text, px, py + (m.text.includes('inflection') ? 16 : -8) * dpr);
      drawn.push(m.text);
    }
    ctx.restore();
    // What is marked, for a reader of the page and its tests.
    this.box.dataset.marks = drawn.join('; ');
    this.box.dataset.wavelengthMark = inside(wx) ? c.mark.text : '';
  }

  // Dash-dot lines at the current element's edges, labels in rows placed by the core.
  private drawEdges(u: uPlot): void {
    const c = this.curves;
    this.box.dataset.edges = c ? c.edges.map((e) => e.label).join('; ') : '';
    if (!c || !c.edges.length) return;
    const ctx = u.ctx;
    const dpr = devicePixelRatio || 1;
    ctx.save();
    ctx.font = `${11 * dpr}px sans-serif`;
    ctx.textAlign = 'left';
    ctx.textBaseline = 'alphabetic';
    const xs = c.edges.map((e) => u.valToPos(e.x, 'x', true));
    const widths = c.edges.map((e) => ctx.measureText(e.label).width);
    const rowHeight = 13 * dpr;
    const places = this.core.labelPlaces(xs, widths, 4 * dpr, 4, u.bbox.left,
                                         u.bbox.left + u.bbox.width);
    ctx.strokeStyle = '#555';
    ctx.fillStyle = '#222';
    ctx.lineWidth = dpr;
    c.edges.forEach((e, i) => {
      ctx.setLineDash([6 * dpr, 3 * dpr, 1 * dpr, 3 * dpr]);
      ctx.beginPath();
      ctx.moveTo(xs[i], u.bbox.top);
      ctx.lineTo(xs[i], u.bbox.top + u.bbox.height);
      ctx.stroke();
      const y = u.bbox.top + rowHeight * (places[i].row + 1);
      ctx.setLineDash([]);
      ctx.fillStyle = 'rgba(255,255,255,0.85)';
      ctx.fillRect(places[i].left - 1, y - rowHeight + 2 * dpr, widths[i] + 2, rowHeight);
      ctx.fillStyle = '#222';
      ctx.fillText(e.label, places[i].left, y);
    });
    ctx.restore();
  }
}
