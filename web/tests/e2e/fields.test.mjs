// The page's fields, plot and links as a new user meets them, at a phone's width (390 × 844)
// unless said: Enter in an unchanged field, the planning inputs, the axis and its marks, the
// touch targets, the colours, a scan of no element, and a link's unknown values.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from '../../scripts/serve.mjs';
import { chromiumPath, launch } from '../browser.mjs';
import { calc, calcPath, repo } from '../core.mjs';

const dist = join(repo, 'web/dist');
const skip = !chromiumPath() ? 'no chromium on PATH (Debian package chromium)'
  : !existsSync(join(dist, 'index.html')) ? 'web/dist is not built (make web-dist)'
  : !existsSync(calcPath) ? `no zarvel-calc at ${calcPath}` : false;
const phone = { width: 390, height: 844 };

let server, browser, url;

before(async () => {
  if (skip) return;
  server = await serve(dist);
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch({ viewport: phone });
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function open(query, viewport = phone) {
  const p = await browser.context.newPage();
  await p.setViewportSize(viewport);
  const errors = [];
  p.on('pageerror', (e) => errors.push(e.message));
  await p.goto(url + query);
  await p.waitForSelector('body[data-ready="true"]', { timeout: 15000 });
  p.errors = errors;
  return p;
}

const values = (p) => p.$$eval('#values tbody tr', (rows) => rows.map((r) =>
  [r.dataset.symbol, ...[...r.querySelectorAll('td')].map((td) => td.textContent)]));

test('Enter in a field that shows the value applies nothing: Fe stays above its K edge at 7.112 keV', { skip }, async () => {
  const p = await open('?el=Fe');
  await p.fill('#energy', '7.112');
  await p.press('#energy', 'Enter');
  const above = await values(p);
  const [, , , , fp] = calc(['--energy', '7.112', 'Fe']).split('\n')[1].split('\t');
  assert.equal(above[0][1], fp);
  assert.equal(await p.inputValue('#wavelength'), '1.74331');
  for (const id of ['#wavelength', '#energy']) {
    await p.focus(id);
    await p.press(id, 'Enter');
    await p.press(id, 'Tab');
    assert.deepEqual(await values(p), above, id);
  }
  await p.close();
});

test('the planning fields use the values shown, or say the range they must lie in', { skip }, async () => {
  const p = await open('?el=Se&sites=1e308');
  assert.match(await p.textContent('#plan-sites-error'), /^Anomalous sites must be a whole number from 1 to 10000: '1e308'$/);
  assert.equal(await p.textContent('#plan-signal'), '', 'no ratio from a refused count');
  assert.equal(await p.$$eval('#plan-table tbody tr', (r) => r.length), 3, 'the plan stays');
  const cases = [
    ['#plan-remote', '5000', '#plan-remote-error', /^The remote must be from 10 to 2000 eV above the edge: '5000'$/],
    ['#plan-remote', '-50', '#plan-remote-error', /from 10 to 2000 eV .*'-50'$/],
    ['#plan-remote', '5', '#plan-remote-error', /from 10 to 2000 eV .*'5'$/],
    ['#plan-sites', '0', '#plan-sites-error', /from 1 to 10000: '0'$/],
    ['#plan-protein', '-1', '#plan-protein-error', /^Protein residues must be a whole number from 1 to 10000000: '-1'$/],
    ['#plan-protein', '0', '#plan-protein-error', /from 1 to 10000000: '0'$/],
  ];
  const good = { '#plan-remote': '150', '#plan-sites': '1', '#plan-protein': '100' };
  for (const [id, text, error, want] of cases) {
    for (const [g, v] of Object.entries(good)) await p.fill(g, v);
    await p.fill(id, text);
    await p.press(id, 'Enter');
    assert.match(await p.textContent(error), want, `${id} ${text}`);
    if (id === '#plan-remote') assert.match(await p.textContent('#plan-table'), want, 'no plan without its remote');
    else assert.equal(await p.textContent('#plan-signal'), '', `${id} ${text}: no ratios`);
  }
  for (const [g, v] of Object.entries(good)) await p.fill(g, v);
  await p.press('#plan-protein', 'Enter');
  for (const e of ['#plan-remote-error', '#plan-sites-error', '#plan-protein-error'])
    assert.equal(await p.textContent(e), '', e);
  assert.match(await p.textContent('#plan-signal'), /Bijvoet ratio .*peak \d+\.\d\d %/);
  await p.close();
});

test('zoomed in, the axis never repeats a label; the plan, the wavelength and the edge are marked', { skip }, async () => {
  const p = await open('?el=Fe,Se&br=0');
  await p.selectOption('#plan-element', { label: 'Se' });
  await p.click('#plan-show');
  await p.fill('#energy', '12.66');
  await p.press('#energy', 'Enter');
  const plot = p.locator('#plot');
  for (let zoom = 0; zoom < 8; ++zoom) {
    const ticks = (await plot.getAttribute('data-ticks')).split(' ');
    assert.equal(new Set(ticks).size, ticks.length, `zoom ${zoom}: ${ticks.join(' ')}`);
    await p.click('#zoom-in');
  }
  await p.fill('#range-from', '12.6');
  await p.fill('#range-to', '12.9');
  await p.click('#range-apply');
  assert.match(await plot.getAttribute('data-edges'), /^Se K 12\.65\d$/);
  const marks = await plot.getAttribute('data-marks');
  const rows = await p.$$eval('#plan-table tbody tr', (trs) => trs.map((tr) => tr.children[1].textContent));
  assert.match(marks, new RegExp(`^peak ${Number(rows[0])} keV; inflection ${Number(rows[1])} keV; remote ${Number(rows[2])} keV$`));
  assert.equal(await plot.getAttribute('data-wavelength-mark'), `${(12.398419843320026 / 12.66).toFixed(5)} Å`);
  // The marks are drawn: black dots and line inside the plot area.
  const black = await p.$eval('#plot canvas', (c) => {
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] < 20 && d[i + 1] < 20 && d[i + 2] < 20 && d[i + 3] > 200) n++;
    return n;
  });
  assert.ok(black > 300, `black pixels ${black}`);
  await p.close();
});

test('at a phone\'s width the periodic table\'s buttons are 44 × 44 px and the plot takes the width', { skip }, async () => {
  const p = await open('?el=Fe,Cu,Se');
  const sizes = await p.$$eval('#periodic button:not(:disabled)', (bs) => bs.map((b) => {
    const r = b.getBoundingClientRect();
    return [b.textContent, r.width, r.height];
  }));
  assert.equal(sizes.length, 96);
  for (const [sym, w, h] of sizes) assert.ok(w >= 44 && h >= 44, `${sym} ${w} × ${h}`);
  // The table scrolls within its own box; the page itself never sideways.
  assert.ok(await p.$eval('#periodic', (t) => t.scrollWidth > t.clientWidth));
  assert.ok(await p.evaluate(() => document.documentElement.scrollWidth <= 390));
  const width = await p.$eval('#plot canvas', (c) => c.getBoundingClientRect().width);
  assert.ok(width >= 380, `plot ${width} px of 390`);
  await p.close();
});

test('each element\'s button and curve keep its colour when another is deleted; the plot has a legend', { skip }, async () => {
  const p = await open('?el=Fe,Cu,Se', { width: 1280, height: 900 });
  const colours = () => p.$$eval('#periodic button[aria-pressed="true"]', (bs) =>
    Object.fromEntries(bs.map((b) => [b.textContent, getComputedStyle(b).backgroundColor])));
  const swatches = () => p.$$eval('#values tbody tr', (rs) =>
    Object.fromEntries(rs.map((r) => [r.dataset.symbol, getComputedStyle(r.querySelector('.swatch')).backgroundColor])));
  const before = await colours();
  assert.deepEqual(before, await swatches());
  assert.equal(new Set(Object.values(before)).size, 3);
  await p.click('#chosen button[aria-label="Remove Fe"]');
  assert.deepEqual(await colours(), { Cu: before.Cu, Se: before.Se });
  assert.deepEqual(await swatches(), { Cu: before.Cu, Se: before.Se });
  const legend = await p.$$eval('#plot .u-legend .u-label', (ls) => ls.map((l) => l.textContent));
  assert.deepEqual(legend.filter((l) => l !== 'keV'), ['Cu f′', 'Cu f″', 'Se f′', 'Se f″']);
  await p.close();
});

test('a scan naming no element says so; a link\'s unknown values are left out with a note', { skip }, async () => {
  const p = await open('?el=Fe&fmt=xyz&scope=all&unit=moles&set=nope&cur=7', { width: 1280, height: 900 });
  assert.deepEqual(p.errors, []);
  const note = await p.textContent('#link-message');
  assert.match(note, /fmt='xyz' is ignored: unknown format 'xyz' \(tsv, csv, json, shelxl, laue, cif, refmac, phenix or npy\)/);
  assert.match(note, /scope='all' is ignored: none of its choices/);
  assert.match(note, /unit='moles' is ignored/);
  assert.match(note, /set='nope' is ignored/);
  assert.match(note, /cur='7' is ignored/);
  assert.equal(await p.inputValue('#export-format'), 'tsv');
  assert.equal((await values(p)).length, 1);

  const xdi = readFileSync(join(repo, 'tests/data/scans/se-znse.xdi'), 'utf8')
    .replace(/^# Element\.symbol:.*$/m, '# Element.symbol: <img src=x onerror=alert(1)>');
  await p.setInputFiles('#scan-file', { name: 'img.xdi', mimeType: 'text/plain', buffer: Buffer.from(xdi) });
  await p.waitForFunction(() => document.getElementById('scan-open-message').textContent ||
                                document.getElementById('scan-error').textContent);
  const said = (await p.textContent('#scan-open-message')) || (await p.textContent('#scan-error'));
  assert.match(said, /'<img src=x onerror=alert\(1\)>'/);
  assert.doesNotMatch(said, /pick <img/);
  assert.equal(await p.$$eval('#periodic button[aria-pressed="true"]', (b) => b.length), 1);
  assert.equal(await p.$$eval('img', (i) => i.length), 0);

  const tsv = await open('?el=Fe&fmt=TSV', { width: 1280, height: 900 });
  assert.match(await tsv.textContent('#link-message'), /unknown format 'TSV'/);
  assert.deepEqual(tsv.errors, []);
  await tsv.close();
  await p.close();
});

test('a bad formula\'s Download says why; the TSV preview is a table; a wavelength typed first stays', { skip }, async () => {
  const p = await open('', { width: 1280, height: 900 });
  await p.fill('#wavelength', '0.9795');
  await p.press('#wavelength', 'Enter');
  await p.click('#periodic button[data-z="1"]', { force: true });  // H: greyed, nothing happens
  await p.click('#periodic button[data-z="34"]');
  assert.equal(await p.inputValue('#wavelength'), '0.9795');
  const [, , , , fp] = calc(['--wavelength', '0.9795', 'Se']).split('\n')[1].split('\t');
  assert.equal((await values(p))[0][1], fp);

  await p.fill('#crystal-0', 'Xx12');
  await p.click('#crystal-download-summary');
  assert.match(await p.textContent('#crystal-message'), /^Formula: position 1: .*'Xx'/);

  await p.selectOption('#export-format', 'tsv');
  const rows = await p.$$eval('#export-preview table.tsv tr', (trs) =>
    trs.map((tr) => [...tr.children].map((td) => td.textContent)));
  const want = calc(['--wavelength', '0.9795', 'Se']).trimEnd().split('\n').map((l) => l.split('\t'));
  assert.deepEqual(rows, want);
  await p.close();
});
