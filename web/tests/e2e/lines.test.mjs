// The page's edges and lines in Chromium: the line marks' switch and its link, the finder's
// table against zarvel-calc --near and a row shown and planned, and the planning section's
// fluorescence note for a Se-Met protein crystal with Fe and Zn.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from '../../scripts/serve.mjs';
import { chromiumPath, launch } from '../browser.mjs';
import { calcPath, repo } from '../core.mjs';

const dist = join(repo, 'web/dist');
const skip = !chromiumPath() ? 'no chromium on PATH (Debian package chromium)'
  : !existsSync(join(dist, 'index.html')) ? 'web/dist is not built (make web-dist)'
  : !existsSync(calcPath) ? `no zarvel-calc at ${calcPath}` : false;

let server, browser, url;

before(async () => {
  if (skip) return;
  server = await serve(dist);
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch({ viewport: { width: 1280, height: 900 } });
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function open(query) {
  const p = await browser.context.newPage();
  const errors = [];
  p.on('pageerror', (e) => errors.push(e.message));
  await p.goto(url + query);
  await p.waitForSelector('body[data-ready="true"]', { timeout: 15000 });
  p.errors = errors;
  return p;
}

const marked = (p) => p.$eval('#plot', (b) => b.dataset.lines ?? '');

test('the switch marks the strong lines, the weaker ones zoomed in, and stays in the link', { skip }, async () => {
  const p = await open('?el=Fe,Se');
  assert.equal(await marked(p), '', 'off by default');
  await p.check('#show-lines');
  assert.match(p.url(), /[?&]lines=1(&|$)/);
  const wide = (await marked(p)).split('; ');
  for (const name of ['Se Kα1', 'Fe Kα1', 'Se Kβ1']) assert.ok(wide.includes(name), `${name} in ${wide}`);
  assert.ok(!wide.some((m) => m.includes('Kβ2')), `no weak line at the wide range: ${wide}`);
  assert.ok((await p.$eval('#plot', (b) => b.dataset.lineLabels)).includes('Se Kα1'));
  // The Se K edge's preset is zoomed in: Kβ2 beside the edge.
  await p.selectOption('#plan-element', { label: 'Se' });
  await p.click('#plan-show');
  assert.equal(await marked(p), 'Se Kβ2, K-N2');
  // The link brings the switch back.
  const other = await open(p.url().slice(p.url().indexOf('?')));
  assert.equal(await other.isChecked('#show-lines'), true);
  assert.equal(await marked(other), 'Se Kβ2, K-N2');
  await p.uncheck('#show-lines');
  assert.equal(await marked(p), '');
  assert.doesNotMatch(p.url(), /lines=1/);
  assert.deepEqual([...p.errors, ...other.errors], []);
  await p.close();
  await other.close();
});

test('the finder lists zarvel-calc --near\'s rows, and a row shows and plans its edge', { skip }, async () => {
  const p = await open('?el=Se,Fe');
  await p.fill('#near-energy', '12.658');
  await p.fill('#near-within', '20');
  await p.press('#near-within', 'Enter');
  const rows = await p.$$eval('#near-table tbody tr', (trs) =>
    trs.map((tr) => [...tr.children].map((c) => c.textContent)));
  const want = execFileSync(calcPath, ['--near', '12.658', '--within', '20'], { encoding: 'utf8' })
    .trim().split('\n').slice(1).map((l) => l.split('\t'));
  // Element, name, the IUPAC name (the orbital for an edge), keV, distance, rate, yield.
  assert.equal(rows.length, want.length);
  rows.forEach((row, i) => {
    const r = want[i];
    assert.deepEqual([row[0], row[1], ...row.slice(3)], [r[1], r[3], r[5], r[6], r[7], r[8]], `row ${i}`);
    if (r[2] === 'edge') assert.match(row[2], /^\d[spdf]\d\/2$/, `row ${i}`);
    else assert.equal(row[2], r[4], `row ${i}`);
  });
  assert.deepEqual(rows[0].slice(0, 4), ['Se', 'K', '1s1/2', '12.6578']);
  assert.match(await p.textContent('#near-summary'), new RegExp(`^${want.length} edges and lines within 20 eV of 12.658 keV$`));
  assert.match(p.url(), /[?&]near=12\.658(&|$)/);

  // Fe K (another chosen element's edge): Fe becomes current, its K edge planned and shown.
  await p.fill('#near-energy', '7.1');
  await p.fill('#near-elements', 'Fe');
  await p.click('#near-find');
  await p.click('#near-table tbody tr[data-kind="edge"] button');
  assert.equal(await p.$eval('#plan-element', (s) => s.selectedOptions[0].textContent), 'Fe');
  assert.equal(await p.$eval('#plan-edge', (s) => s.selectedOptions[0].dataset.label), 'K');
  const from = Number(await p.inputValue('#range-from'));
  const to = Number(await p.inputValue('#range-to'));
  assert.ok(from < 7.112 && 7.112 < to && to - from < 0.2, `range ${from}–${to}`);
  // A bad window is said, the table emptied.
  await p.fill('#near-within', '-3');
  await p.click('#near-find');
  assert.equal(await p.textContent('#near-message'), "the window must be above 0 and at most 100000 eV: '-3'");
  assert.equal(await p.$$eval('#near-table tbody tr', (t) => t.length), 0);
  assert.deepEqual(p.errors, []);
  await p.close();
});

test('the planning section says what a Se-Met crystal with Fe and Zn fluoresces with', { skip }, async () => {
  const p = await open('?el=Se');
  assert.match(await p.textContent('#plan-fluorescence'), /^Give the crystal's formula in the Crystal section/);
  await p.fill('#crystal-0', 'C1500H2400N400O450S12Se8FeZn2');
  const points = await p.$$eval('#plan-fluorescence p', (ps) => ps.map((x) => [x.dataset.point, x.textContent]));
  assert.deepEqual(points.map((x) => x[0]), ['Peak', 'Inflection', 'Remote']);
  const remote = points[2][1];
  assert.match(remote, /^Remote at \d+\.\d{4} keV: Se K \(Kα1 11\.222 keV\), Zn K \(Kα1 8\.639 keV\), Fe K \(Kα1 6\.404 keV\)/);
  assert.match(remote, /Se K: Kα1 11\.222 keV 100 %/);
  // The remote's energy is the plan's.
  const plan = await p.$$eval('#plan-table tbody tr', (trs) => trs.map((tr) => tr.children[1].textContent));
  assert.ok(remote.includes(`at ${Number(plan[2]).toFixed(4)} keV`), `${remote} / ${plan[2]}`);
  await p.fill('#crystal-0', 'C6H12O6)');
  assert.match(await p.textContent('#plan-fluorescence'), /^The crystal's formula: /);
  assert.deepEqual(p.errors, []);
  await p.close();
});
