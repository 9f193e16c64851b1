// The WebAssembly core (src/wasm, built by CMake with emscripten) and the data sets it reads:
// every number, limit, message and exported byte of the page comes from here.
import createZarvel from './wasm/zarvel-core.mjs';

export interface TableCell {
  z: number;
  symbol: string;
  period: number;
  group: number;
  fBlockIndex: number;
  choosable: boolean;
  note: string;
}
export interface ValueRow {
  z: number;
  symbol: string;
  fp: string;
  fpp: string;
  mu: string;
  colour: string;
}
export interface CurveData {
  symbol: string;
  colour: string;
  fp: Float64Array;
  fpp: Float64Array;
  mu: Float64Array;
}
export interface ScanCurve {
  label: string;
  colour: string;
  keV: Float64Array;
  x: Float64Array;
  fp: Float64Array;
  fpp: Float64Array;
}
export interface Curves {
  keV: Float64Array;
  x: Float64Array;
  axis: 'energy' | 'wavelength';
  from: number;
  to: number;
  fromText: string;
  toText: string;
  current: number;
  curves: CurveData[];
  edges: { label: string; keV: number; x: number }[];
  /// The wavelength's place on the axis and its text ("1.54056 Å").
  mark: { x: number; text: string };
  scan: ScanCurve | null;
}
export interface ScanView {
  open: boolean;
  info: string;
  rows: string[][];
  message: string;
  fit: string;
  warnings: string[];
  error: string;
  regions: string[];
  signal: number;
}
export interface PlanMark {
  text: string;
  x: number;
  y: number;
}
export interface Plan {
  error: string;
  rows: string[][];
  widths: string;
  note: string;
  signal: string;
  atoms: string;
  edgeKeV: number;
  remoteError: string;
  sitesError: string;
  proteinError: string;
  /// Peak, inflection and remote on the curves: text, axis value, f′ or f″.
  marks: PlanMark[];
  scan: ScanView;
  /// What the crystal's formula fluoresces with at the marked peak, inflection and remote.
  fluorescence: FluorescenceView;
}
/// An emission line marked on the plot: place on the axis, label, its element's colour.
export interface LineMark {
  text: string;
  keV: number;
  x: number;
  colour: string;
}
/// A row of the finder: zarvel-calc --near's cells, the edge's orbital, the energy.
export interface FinderRow {
  z: number;
  symbol: string;
  kind: 'edge' | 'line';
  name: string;
  iupac: string;
  orbital: string;
  energy: string;
  distance: string;
  rate: string;
  yield: string;
  keV: number;
}
export interface FinderResult {
  error: string;
  summary: string;
  rows: FinderRow[];
}
export interface FluorescenceView {
  message: string;
  points: { point: string; note: string; elements: string[] }[];
}
export interface ExportFile {
  error: string;
  text: string;
  fileName: string;
}
export interface CrystalView {
  texts: string[];
  errors: string[];
  outputs: string[];
  message: string;
}
export interface Session {
  setDataFolder(folder: string): void;
  source(): { dataSet: string; description: string; scattering: string };
  periodicTable(): TableCell[];
  addElement(text: string): void;
  removeElement(z: number): void;
  elements(): number[];
  setWavelength(text: string): void;
  setEnergy(text: string): void;
  wavelengthText(): string;
  energyText(): string;
  wavelength(): number;
  values(): ValueRow[];
  curves(): Curves;
  setAxis(axis: string): void;
  setRange(from: string, to: string): void;
  setRangeKeV(from: string, to: string): void;
  rangeKeV(): { from: number; to: number };
  zoomTo(a: number, b: number): void;
  zoom(centre: number, factor: number): void;
  pan(fraction: number): void;
  resetRange(): void;
  showAll(): void;
  showEdge(keV: number): void;
  setCurrent(index: number): void;
  readout(keV: number): string;
  keVOfAxis(x: number): number;
  curvesTsv(): string;
  edges(): { label: string; keV: number; text: string }[];
  plan(edge: number, remoteEV: string, sites: string, protein: string, residues: boolean): Plan;
  lineMarks(): LineMark[];
  showNear(z: number, edge: boolean, name: string, keV: number): { edge: string; note: string };
  setBroadened(on: boolean): void;
  broadened(): boolean;
  setBandwidth(text: string): void;
  bandwidthText(): string;
  openScan(name: string, bytes: Uint8Array): void;
  closeScan(): void;
  setScanSignal(prefer: number): void;
  setScanRegions(preFrom: string, preTo: string, postFrom: string, postTo: string, smoothing: string): void;
  resetScanRegions(): void;
  scanEdge(): string;
  setCrystalText(field: number, text: string): void;
  crystal(): CrystalView;
  exportText(format: string, scope: string, from: number, to: number, step: number, precision: number): ExportFile;
  crystalText(kind: string): ExportFile;
}
export interface ExportFormatInfo {
  name: string;
  label: string;
  single: boolean;
  precision: boolean;
  values: boolean;
  curves: boolean;
  laue: boolean;
}
export interface Core {
  Session: { new (folder: string): Session; kaLines(): { anode: string; wavelength: number }[] };
  writeDataFile(path: string, bytes: string): void;
  formula(text: string): { symbol: string; count: number }[];
  exportFormats(): ExportFormatInfo[];
  labelPlaces(centres: number[], widths: number[], gap: number, maxRows: number, minLeft: number,
              maxRight: number): { row: number; left: number }[];
  gridBenchmark(folder: string, repeats: number): number;
  tickLabels(values: number[], step: number): string[];
  formatRefusal(name: string): string;
  ignoredLinkValue(key: string, value: string, why: string): string;
  planningLimits(): Record<string, number | string>;
  findNear(keV: string, withinEV: string, elements: string): FinderResult;
  finderLimits(): { withinEV: number; maxWithinEV: number };
  plotSteps(): { zoom: number; pan: number; panShift: number };
  dataFiles(): string[];
}

/// The data sets the page offers: DATASET names, each a folder under data/.
export const dataSets = ['kissel-pratt', 'cromer-liberman-1981'];

export async function loadCore(): Promise<Core> {
  return (await createZarvel()) as Core;
}

/// Fetches a data set's three files into the core's file system once; returns its folder.
const loaded = new Set<string>();
export async function loadDataSet(core: Core, name: string): Promise<string> {
  const folder = `/data/${name}`;
  if (loaded.has(name)) return folder;
  const dataFiles = core.dataFiles();
  const texts = await Promise.all(
    dataFiles.map(async (f) => {
      const r = await fetch(`data/${name}/${f}`);
      if (!r.ok) throw new Error(`data/${name}/${f}: ${r.status} ${r.statusText}`);
      return r.text();
    }),
  );
  dataFiles.forEach((f, i) => core.writeDataFile(`${folder}/${f}`, texts[i]));
  loaded.add(name);
  return folder;
}
