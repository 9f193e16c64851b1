// The page's inputs in the address's query, so that a link reproduces a calculation. Only
// the texts as typed are kept: reading the link puts them back through the core. A scan
// file's content stays out of it: a link cannot carry a file.
export interface PageState {
  dataSet?: string;
  elements: string[];
  wavelength?: string;
  energy?: string;
  axis?: string;
  from?: string;
  to?: string;
  current?: string;
  edge?: string;
  broadened?: string;
  bandwidth?: string;
  remote?: string;
  sites?: string;
  protein?: string;
  unit?: string;
  formula?: string;
  z?: string;
  volume?: string;
  density?: string;
  thickness?: string;
  crystalWavelength?: string;
  format?: string;
  scope?: string;
  lines?: string;
  near?: string;
  within?: string;
  nearElements?: string;
}

// Query keys of the fields other than the elements.
const keys: [keyof PageState, string][] = [
  ['dataSet', 'set'], ['wavelength', 'wl'], ['energy', 'e'], ['axis', 'axis'], ['from', 'from'],
  ['to', 'to'], ['current', 'cur'], ['edge', 'edge'], ['broadened', 'br'], ['bandwidth', 'bw'], ['remote', 'remote'], ['sites', 'sites'],
  ['protein', 'protein'], ['unit', 'unit'], ['formula', 'formula'], ['z', 'z'], ['volume', 'v'],
  ['density', 'rho'], ['thickness', 't'], ['crystalWavelength', 'cwl'], ['format', 'fmt'],
  ['scope', 'scope'], ['lines', 'lines'], ['near', 'near'], ['within', 'within'],
  ['nearElements', 'nearel'],
];

export function readState(search = location.search): PageState {
  const q = new URLSearchParams(search);
  const s: PageState = { elements: (q.get('el') ?? '').split(',').filter((x) => x) };
  for (const [field, key] of keys) {
    const v = q.get(key);
    if (v !== null) (s[field] as string) = v;
  }
  return s;
}

// Sections that keep fields of their own in the link (beampath.ts): their texts by query key,
// written after the page's own.
const sections: (() => Record<string, string>)[] = [];
export function registerStateSection(texts: () => Record<string, string>): void {
  sections.push(texts);
}

export function stateQuery(s: PageState): string {
  const q = new URLSearchParams();
  if (s.elements.length) q.set('el', s.elements.join(','));
  for (const [field, key] of keys) {
    const v = s[field];
    if (typeof v === 'string' && v !== '') q.set(key, v);
  }
  for (const texts of sections)
    for (const [key, v] of Object.entries(texts())) if (v !== '') q.set(key, v);
  return q.toString();
}

// The page's state as last written, for the sections that follow it (the wavelength, the set).
let last: PageState | undefined;
const listeners: ((s: PageState) => void)[] = [];
export function onStateWritten(f: (s: PageState) => void): void {
  listeners.push(f);
  if (last) f(last);
}

export function writeState(s: PageState): void {
  last = s;
  for (const f of listeners) f(s);
  const query = stateQuery(s);
  if (query !== location.search.replace(/^\?/, ''))
    history.replaceState(null, '', `${location.pathname}?${query}`);
}
