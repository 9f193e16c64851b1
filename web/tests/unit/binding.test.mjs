// The binding in Node against zarvel-calc run on the same input: the page's values, every
// export and the crystal texts byte for byte, and the core's refusals as exceptions.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { calc, calcError, calcPath, loadCore, sets } from '../core.mjs';

const core = await loadCore();
const skip = !core ? 'the WebAssembly build is missing (make web-dist)'
  : !existsSync(calcPath) ? `no zarvel-calc at ${calcPath}` : false;

function session(elements, set = sets[0]) {
  const s = new core.Session(`/data/${set.name}`);
  for (const e of elements) s.addElement(e);
  return s;
}

// zarvel-calc's TSV rows as {symbol: [fp, fpp, mu]}.
function calcValues(args, set) {
  const rows = calc(args, set).trim().split('\n').slice(1).map((l) => l.split('\t'));
  return Object.fromEntries(rows.map((r) => [r[1], r.slice(4, 7)]));
}

const cases = [
  { elements: ['Fe', 'Cu', 'Se'], wavelength: '1.540562' },
  { elements: ['Li', 'Gd', 'U', 'Cf'], wavelength: '0.71073' },
  { elements: ['Pt', 'Hg'], energy: '11.5640' },
  { elements: ['Br', 'Zn', 'S', 'Xe', 'Cs', 'Ba'], energy: '13.474' },
  { elements: ['Sm'], wavelength: '2.28962' },
];

test('values equal zarvel-calc\'s for elements and energies of both data sets', { skip }, () => {
  for (const set of sets)
    for (const c of cases) {
      const s = session(c.elements, set);
      if (c.wavelength) s.setWavelength(c.wavelength);
      else s.setEnergy(c.energy);
      const want = calcValues([c.wavelength ? '--wavelength' : '--energy', c.wavelength ?? c.energy,
                               ...c.elements], set);
      const got = Object.fromEntries(s.values().map((r) => [r.symbol, [r.fp, r.fpp, r.mu]]));
      assert.deepEqual(got, want, `${set.name} ${JSON.stringify(c)}`);
      s.delete();
    }
});

test('every export is zarvel-calc\'s --format text, byte for byte', { skip }, () => {
  const s = session(['Fe', 'Cu', 'Se']);
  s.setWavelength('1.540562');
  const els = ['Fe', 'Cu', 'Se'];
  for (const f of core.exportFormats()) {
    if (f.name !== 'laue') {
      const page = s.exportText(f.name, 'values', 0, 0, 0, 6);
      assert.equal(page.error, '', f.name);
      assert.equal(page.text, calc(['--format', f.name, '--wavelength', '1.540562', ...els]), f.name);
    }
    if (f.curves) {
      const page = s.exportText(f.name, 'curves', 0, 0, 0, 8);
      const precision = ['tsv', 'csv'].includes(f.name) ? ['--precision', '8'] : [];
      assert.equal(page.text, calc(['--format', f.name, ...precision, '--grid', ...els]), `${f.name} curves`);
    }
    if (f.name === 'laue') {
      // Tables over a range (denser near edges) are the Export dialog's own: no --format
      // of zarvel-calc writes them, so LAUE alone is compared here.
      const page = s.exportText(f.name, 'laue', 0.9, 1.8, 0.005, 6);
      assert.equal(page.text, calc(['--format', f.name, '--wavelength-range', '0.9:1.8:0.005', ...els]),
                   `${f.name} range`);
    }
  }
  s.delete();
  // The other data set names itself in every format.
  const older = session(els, sets[1]);
  older.setWavelength('0.9795');
  for (const f of core.exportFormats().filter((x) => x.name !== 'laue'))
    assert.equal(older.exportText(f.name, 'values', 0, 0, 0, 6).text,
                 calc(['--format', f.name, '--wavelength', '0.9795', ...els], sets[1]), `${f.name} ${sets[1].name}`);
  older.delete();
});

test('the crystal calculator gives zarvel-calc --formula\'s texts', { skip }, () => {
  const s = session([]);
  const fields = ['C12H10FeN2O4', '4', '1854.2', '', '0.2', '1.540562'];
  fields.forEach((t, i) => s.setCrystalText(i, t));
  const args = ['--formula', 'C12H10FeN2O4', '--z', '4', '--cell-volume', '1854.2', '--thickness-mm', '0.2',
                '--wavelength', '1.540562'];
  for (const kind of ['summary', 'shelxl', 'cif']) {
    const page = s.crystalText(kind);
    assert.equal(page.error, '');
    assert.equal(page.text, calc([...args, '--format', kind]), kind);
  }
  s.delete();
});

test('refusals come back as exceptions with the core\'s messages', { skip }, () => {
  const s = session([]);
  for (const sym of ['Xx', 'H', '0'])
    assert.throws(() => s.addElement(sym), { message: calcError(['--wavelength', '1.5', sym]) }, sym);
  for (const formula of ['C12H10Fe(N2O4', 'Qq2O', 'H0O0', 'C1.5.5'])
    assert.throws(() => core.formula(formula), (e) => {
      assert.ok(calcError(['--formula', formula, '--density', '1', '--wavelength', '1.5']).endsWith(e.message),
                `${formula}: ${e.message}`);
      return true;
    });
  assert.throws(() => s.setWavelength('0.05'), /outside the range 1–200 keV/);
  assert.throws(() => s.setEnergy('abc'), /Not a number/);
  // A link's unknown format is refused in zarvel-calc's words; no non-finite number is printed.
  for (const f of ['xyz', 'TSV'])
    assert.equal(core.formatRefusal(f), calcError(['--format', f, '--wavelength', '1.5', 'Fe']), f);
  assert.equal(core.formatRefusal('tsv'), '');
  for (const t of ['inf', 'nan', '-Infinity']) {
    assert.throws(() => s.setEnergy(t), { message: `Not a number: '${t}'` });
    assert.throws(() => s.setRangeKeV('12', t), { message: `Not a number: '${t}'` });
  }
  const none = new core.Session('/data/none');
  assert.throws(() => none.addElement('Fe'), /ATOMDATA\.ASC/);
  none.delete();
  for (let i = 0; i < 6; ++i) s.addElement(['Fe', 'Cu', 'Se', 'Zn', 'Br', 'Mo'][i]);
  assert.throws(() => s.addElement('U'), /At most 6/);
  assert.throws(() => s.addElement('Fe'), /already chosen/);
  s.delete();
});

test('tick labels carry the decimals of their step: no two neighbours read the same', { skip }, () => {
  assert.deepEqual(core.tickLabels([12.654, 12.6545, 12.655], 0.0005), ['12.6540', '12.6545', '12.6550']);
  assert.deepEqual(core.tickLabels([5, 10, 15], 5), ['5', '10', '15']);
  assert.deepEqual(core.tickLabels([0.1 + 0.2, 0.4], 0.1), ['0.3', '0.4']);
});
