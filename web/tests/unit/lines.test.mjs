// The page's finder in Node against zarvel-calc --near run on the same query: the same rows
// in the same order, cell for cell; and its refusals worded as the page's model words them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { calcPath, loadCore } from '../core.mjs';

const core = await loadCore();
const skip = !core ? 'the WebAssembly build is missing (make web-dist)'
  : !existsSync(calcPath) ? `no zarvel-calc at ${calcPath}` : false;

// zarvel-calc --near's TSV rows, each its nine cells (Z symbol kind name iupac energy_keV
// distance_eV rate yield).
function calcNear(args) {
  const text = execFileSync(calcPath, ['--near', ...args], { encoding: 'utf8', maxBuffer: 1 << 26 });
  const [header, ...rows] = text.trim().split('\n');
  assert.equal(header, 'Z\tsymbol\tkind\tname\tiupac\tenergy_keV\tdistance_eV\trate\tyield');
  return rows.map((r) => r.split('\t'));
}

const cases = [
  { keV: '12.658', within: '20', elements: '' },
  { keV: '7.112', within: '', elements: 'Fe,Se,Zn' },
  { keV: '11.222', within: '5', elements: '' },
  { keV: '1.4', within: '30', elements: 'Se, Au' },
  { keV: '80.725', within: '300', elements: '79' },
  { keV: '0.5', within: '2', elements: '' },
];

test('the finder\'s rows are zarvel-calc --near\'s for the same query', { skip }, () => {
  for (const c of cases) {
    const args = [c.keV, ...(c.within ? ['--within', c.within] : []),
                  ...(c.elements ? ['--elements', c.elements.replace(/ /g, '')] : [])];
    const want = calcNear(args);
    const got = core.findNear(c.keV, c.within, c.elements);
    assert.equal(got.error, '', JSON.stringify(c));
    assert.ok(want.length > 0 && want.length <= 500, JSON.stringify(c));
    assert.deepEqual(got.rows.map((r) => [String(r.z), r.symbol, r.kind, r.name, r.iupac, r.energy,
                                          r.distance, r.rate, r.yield]), want, JSON.stringify(c));
    assert.match(got.summary, new RegExp(`^${want.length} (edges and lines|edge or line) within`));
  }
});

test('the finder shows the nearest 500 rows of a wide window, as zarvel-calc lists them first', { skip }, () => {
  const want = calcNear(['10', '--within', '5000']);
  const got = core.findNear('10', '5000', '');
  assert.ok(want.length > 500);
  assert.equal(got.rows.length, 500);
  assert.deepEqual(got.rows.map((r) => `${r.symbol} ${r.name} ${r.distance}`),
                   want.slice(0, 500).map((r) => `${r[1]} ${r[3]} ${r[6]}`));
  assert.equal(got.summary, `${want.length} edges and lines within 5000 eV of 10 keV: the nearest 500 shown`);
});

test('the finder refuses a bad energy, window or element and lists nothing', { skip }, () => {
  for (const [keV, within, elements, message] of [
    ['x', '', '', "Not a number: 'x'"],
    ['12.658', '0', '', "the window must be above 0 and at most 100000 eV: '0'"],
    ['12.658', '', 'Fe,Qq', "unknown element 'Qq'"],
  ]) {
    const r = core.findNear(keV, within, elements);
    assert.equal(r.error, message);
    assert.equal(r.rows.length, 0);
  }
  assert.deepEqual(core.finderLimits(), { withinEV: 50, maxWithinEV: 100000 });
});

test('line marks and a shown row through the session', { skip }, () => {
  const s = new core.Session('/data/kissel-pratt');
  s.addElement('Fe');
  s.addElement('Se');
  s.setRangeKeV('5', '13');
  const marks = s.lineMarks();
  assert.deepEqual(marks.slice(0, 2).map((m) => m.text), ['Se Kα1', 'Fe Kα1']);
  const curves = s.curves();
  assert.equal(marks[0].colour, curves.curves[1].colour);
  assert.equal(marks[1].colour, curves.curves[0].colour);
  assert.deepEqual(s.showNear(26, true, 'K', 7.112), { edge: 'K', note: '' });
  assert.equal(s.curves().current, 0);
  s.delete();
});
