// The Beam path section's binding in Node against zarvel-calc --stack on the same layers: the
// values at the page's wavelength and every point of the curves, byte for byte, and the
// faults in the core's words.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { calc, calcPath, loadCore, sets } from '../core.mjs';

const core = await loadCore();
const skip = !core ? 'the WebAssembly build is missing (make web-dist)'
  : !existsSync(calcPath) ? `no zarvel-calc at ${calcPath}` : false;

const layers = [['kapton', '50 µm'], ['air', '300 mm'], ['Al', '25um']];
const stack = 'kapton:50um,air:300mm,Al:25um';

function beamPath() {
  const bp = new core.BeamPath(`/data/${sets[0].name}`);
  bp.setLayers(layers);
  bp.setDetector(true, 'Si', '450 µm');
  bp.setRange('5', '30');
  bp.setWavelengthText('1.540562');
  return bp;
}

test('the values at the page\'s wavelength are zarvel-calc\'s', { skip }, () => {
  const bp = beamPath();
  const v = bp.view();
  assert.equal(v.error, '');
  const row = (args) => calc(['--precision', '5', '--wavelength', '1.540562', ...args])
    .trim().split('\n')[1].split('\t');
  for (let i = 0; i < layers.length; ++i)
    assert.equal(v.values[i][1], row(['--stack', stack.split(',')[i]])[2], layers[i][0]);
  const all = row(['--stack', stack, '--detector', 'Si:450um']);
  assert.deepEqual(v.values.slice(3), [['all layers', all[2]], ['absorbed in silicon 450 µm', all[3]]]);
  bp.delete();
});

test('the curves are zarvel-calc\'s at the same energies', { skip }, () => {
  const bp = beamPath();
  const v = bp.view();
  const dir = mkdtempSync(join(tmpdir(), 'zarvel-beam-'));
  const file = join(dir, 'energies');
  writeFileSync(file, Array.from(v.keV, String).join('\n') + '\n');
  const want = calc(['--stack', stack, '--detector', 'Si:450um', '--energy-file', file])
    .trim().split('\n').slice(1).map((l) => l.split('\t')).map((r) => [r[0], r[2], r[3]].join('\t'));
  const got = bp.curvesTsv().trim().split('\n').slice(2);
  assert.equal(got.length, 600);
  assert.deepEqual(got, want);
  bp.delete();
});

test('faults are the core\'s one line and clear the curves', { skip }, () => {
  const bp = beamPath();
  bp.setLayers([['Be', '1mm'], ['air', '30 xm']]);
  const v = bp.view();
  assert.equal(v.error, "layer 2: unknown unit 'xm' of the thickness '30 xm' (nm, um, mm, cm)");
  assert.equal(v.keV.length, 0);
  assert.equal(bp.curvesTsv(), '');
  assert.ok(core.BeamPath.materialNames().includes('kapton'));
  bp.delete();
});
