// The binding's broadened curves and scan results against the native core's
// (tests/web/web_reference) on the same input: the same doubles, and the core's refusals.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { calc, loadCore, reference, referenceError, referencePath, repo, sets } from '../core.mjs';

const core = await loadCore();
const skip = !core ? 'the WebAssembly build is missing (make web-dist)'
  : !existsSync(referencePath) ? `no web_reference at ${referencePath}` : false;
const scans = join(repo, 'tests/data/scans');

function session(elements) {
  const s = new core.Session(`/data/${sets[0].name}`);
  for (const e of elements) s.addElement(e);
  return s;
}

// Every `step`th value of the curve, with its energy.
function sample(curves, index, step) {
  const keV = [], fp = [], fpp = [];
  for (let i = 0; i < curves.keV.length; i += step) {
    keV.push(curves.keV[i]);
    fp.push(curves.curves[index].fp[i]);
    fpp.push(curves.curves[index].fpp[i]);
  }
  return { keV, fp, fpp };
}

// A plan's rows (name, keV, Å, f′, f″ as shown) against native values: within half a unit
// of the last digit shown.
function assertRows(rows, want, what) {
  assert.deepEqual(rows.map((r) => r[0]), ['Peak', 'Inflection', 'Remote'], what);
  rows.forEach(([name, keV, , fp, fpp], i) => {
    const v = want[['peak', 'inflection', 'remote'][i]];
    assert.ok(Math.abs(Number(keV) - v.energyEv / 1000) <= 5e-6, `${what} ${name} ${keV} keV, native ${v.energyEv} eV`);
    assert.ok(Math.abs(Number(fp) - v.fp) <= 0.005 && Math.abs(Number(fpp) - v.fpp) <= 0.005,
              `${what} ${name}: ${fp} ${fpp}, native ${v.fp} ${v.fpp}`);
  });
}

// Near an edge the convolution calls each build's own cos, tan and atan, which may round the
// last bit differently; what the page shows (two decimals) never moves.
const kTolerance = 1e-9;

test('broadened curves near edges equal the native core\'s, for any bandwidth', { skip }, () => {
  const cases = [
    { element: 'Se', edge: 'K', bandwidth: null },
    { element: 'Fe', edge: 'K', bandwidth: '2 eV' },
    { element: 'Au', edge: 'L3', bandwidth: 'none' },
    { element: 'Gd', edge: 'L3', bandwidth: '5e-4' },
  ];
  for (const c of cases) {
    const s = session([c.element]);
    assert.equal(s.broadened(), true, 'broadened by default');
    if (c.bandwidth) s.setBandwidth(c.bandwidth);
    const bandwidth = s.bandwidthText();
    const edge = s.edges().find((e) => e.label === c.edge);
    assert.ok(edge, `${c.element} ${c.edge}`);
    s.showEdge(edge.keV);
    const got = sample(s.curves(), 0, 7);
    assert.ok(got.keV.length > 20, `${c.element}: ${got.keV.length} points`);
    const want = reference(['broaden', sets[0].dir, c.element, bandwidth, ...got.keV.map(String)]);
    let worst = 0;
    got.keV.forEach((keV, i) => {
      worst = Math.max(worst, Math.abs(got.fp[i] - want[i][0]), Math.abs(got.fpp[i] - want[i][1]));
    });
    assert.ok(worst <= kTolerance, `${c.element} ${c.edge} ${bandwidth}: largest difference ${worst} e`);
    // The planning panel on the broadened curve: the native plan's energies and values.
    const plan = s.plan(s.edges().findIndex((e) => e.label === c.edge), '150', '1', '100', true);
    assertRows(plan.rows, reference(['plan', sets[0].dir, c.element, bandwidth, c.edge]),
               `${c.element} ${c.edge} plan`);
    assert.match(plan.widths, /^Broadened: core hole Γ \d/);
    // Switched off, the curve is the free atom's: not the broadened one at the edge.
    s.setBroadened(false);
    const free = sample(s.curves(), 0, 7);
    assert.notDeepEqual(free.fpp, got.fpp, `${c.element} unbroadened`);
    s.delete();
  }
});

test('the broadened curves are zarvel-calc --broaden\'s values at the same energies', { skip }, () => {
  const cases = [['Se', 'K', null, []], ['Au', 'L3', '2 eV', ['--bandwidth', '2eV']]];
  for (const [element, edge, bandwidth, option] of cases) {
    const s = session([element]);
    if (bandwidth) s.setBandwidth(bandwidth);
    s.showEdge(s.edges().find((e) => e.label === edge).keV);
    const got = sample(s.curves(), 0, 11);
    const rows = JSON.parse(calc(['--broaden', ...option, '--format', 'json', '--energy',
                                  got.keV.map(String).join(','), element])).values;
    assert.equal(rows.length, got.keV.length);
    rows.forEach((r, i) => {
      assert.equal(r.energy_keV, got.keV[i]);
      assert.ok(Math.abs(r.fp - got.fp[i]) <= kTolerance && Math.abs(r.fpp - got.fpp[i]) <= kTolerance,
                `${element} at ${r.energy_keV} keV: page ${got.fp[i]} ${got.fpp[i]}, zarvel-calc ${r.fp} ${r.fpp}`);
    });
    s.delete();
  }
});

test('a scan read from its bytes gives the native core\'s curve and MAD energies', { skip }, () => {
  for (const file of ['se-znse.xdi', 'se-elemental.xdi']) {
    const s = session(['Fe', 'Se']);
    s.openScan(file, readFileSync(join(scans, file)));
    const want = reference(['scan', sets[0].dir, join(scans, file), 'Se', s.bandwidthText()]);
    const scan = s.curves().scan;
    assert.equal(scan.label, `Se scan (${file})`);
    assert.equal(s.scanEdge(), want.edge);
    assert.deepEqual([...scan.keV], want.keV, `${file} energies`);
    const worst = Math.max(...want.fp.map((v, i) => Math.abs(scan.fp[i] - v)),
                           ...want.fpp.map((v, i) => Math.abs(scan.fpp[i] - v)));
    assert.ok(worst <= kTolerance, `${file}: largest difference ${worst} e`);
    // The planning panel of Se K: the scan's rows are the native peak, inflection and remote.
    const edge = s.edges().findIndex((e) => e.label === want.edge);
    const plan = s.plan(edge, '150', '1', '100', true);
    assertRows(plan.scan.rows, want, `${file} scan plan`);
    assert.match(plan.signal, /^From the scan:\nBijvoet ratio/);
    s.delete();
  }
});

test('refused scans and bandwidths come back with the core\'s messages; the scan before stays', { skip }, () => {
  const s = session(['Se']);
  s.openScan('se-znse.xdi', readFileSync(join(scans, 'se-znse.xdi')));
  const bad = 'README.md';
  assert.throws(() => s.openScan(bad, readFileSync(join(scans, bad))),
                { message: referenceError(['scan', sets[0].dir, bad, 'Se', '1.3e-4'], scans) });
  assert.throws(() => s.openScan('empty.dat', new Uint8Array()), { message: /^empty\.dat: / });
  assert.equal(s.curves().scan.label, 'Se scan (se-znse.xdi)');
  // The open scan is read again from its own file, after the refused ones, for a signal.
  s.setScanSignal(2);
  assert.equal(s.curves().scan.label, 'Se scan (se-znse.xdi)');
  assert.match(s.plan(0, '150', '1', '100', true).scan.info, /^se-znse\.xdi: Se K, transmission /);
  assert.throws(() => s.setScanSignal(7), /No such signal/);
  assert.throws(() => s.setScanRegions('12500', '', '', '', ''), /needs both its ends/);
  assert.throws(() => s.setBandwidth('wide'), /bandwidth 'wide'/);
  assert.throws(() => s.setBandwidth('0.5'), /relative/);
  s.closeScan();
  assert.equal(s.curves().scan, null);
  s.delete();
});
