// The page in Debian's Chromium against zarvel-calc: a user's session from picking elements
// to downloading every export, the link, and a reload offline.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from '../../scripts/serve.mjs';
import { chromiumPath, launch } from '../browser.mjs';
import { calc, calcPath, reference, referencePath, repo, sets } from '../core.mjs';

const dist = join(repo, 'web/dist');
const skip = !chromiumPath() ? 'no chromium on PATH (Debian package chromium)'
  : !existsSync(join(dist, 'index.html')) ? 'web/dist is not built (make web-dist)'
  : !existsSync(calcPath) ? `no zarvel-calc at ${calcPath}`
  : !existsSync(referencePath) ? `no web_reference at ${referencePath}` : false;

let server, browser, page, url;

before(async () => {
  if (skip) return;
  server = await serve(dist);
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
  await browser.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
  page = browser.context.pages()[0] ?? (await browser.context.newPage());
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
});

after(async () => {
  await browser?.close();
  server?.close();
});

const els = ['Fe', 'Cu', 'Se'];

async function pageValues(p) {
  return p.$$eval('#values tbody tr', (rows) => Object.fromEntries(rows.map((r) =>
    [r.dataset.symbol, [...r.querySelectorAll('td')].map((td) => td.textContent)])));
}

function calcValues(args) {
  const rows = calc(args).trim().split('\n').slice(1).map((l) => l.split('\t'));
  return Object.fromEntries(rows.map((r) => [r[1], r.slice(4, 7)]));
}

test('pick Fe, Cu and Se, type 1.540562 Å: the table shows zarvel-calc\'s digits', { skip }, async () => {
  assert.equal(await page.$eval('#periodic button[data-z="1"]', (b) => b.disabled), true, 'H greyed');
  assert.equal(await page.$eval('#periodic button[data-z="2"]', (b) => b.disabled), true, 'He greyed');
  for (const z of [26, 29, 34]) await page.click(`#periodic button[data-z="${z}"]`);
  await page.fill('#wavelength', '1.540562');
  await page.press('#wavelength', 'Enter');
  assert.deepEqual(await pageValues(page), calcValues(['--wavelength', '1.540562', ...els]));
  const energy = calc(['--wavelength', '1.540562', 'Fe']).split('\n')[1].split('\t')[3];
  assert.equal(await page.inputValue('#energy'), energy);
});

test('the keyboard reaches the periodic table; a phone\'s width needs no sideways scrolling', { skip }, async () => {
  await page.focus('#periodic button[data-z="30"]');
  await page.keyboard.press('Enter');
  assert.deepEqual(Object.keys(await pageValues(page)), [...els, 'Zn']);
  await page.keyboard.press('Space');
  assert.deepEqual(Object.keys(await pageValues(page)), els);
  const phone = await browser.context.newPage();
  await phone.setViewportSize({ width: 390, height: 844 });
  await phone.goto(page.url());
  await phone.waitForSelector('body[data-ready="true"]');
  assert.ok(await phone.evaluate(() => document.documentElement.scrollWidth <= 390),
            `width ${await phone.evaluate(() => document.documentElement.scrollWidth)}`);
  await phone.close();
});

test('the plot is drawn, with Fe\'s colour', { skip }, async () => {
  const colours = await page.$eval('#plot canvas', (c) => {
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let fe = 0, drawn = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (d[i + 3] > 0 && (d[i] < 250 || d[i + 1] < 250 || d[i + 2] < 250)) drawn++;
      if (d[i] > 100 && d[i] < 156 && d[i + 1] < 30 && d[i + 2] < 30 && d[i + 3] > 200) fe++;
    }
    return { fe, drawn };
  });
  assert.ok(colours.drawn > 1000, `drawn pixels ${colours.drawn}`);
  assert.ok(colours.fe > 50, `Fe-coloured pixels ${colours.fe}`);
});

async function planRows(p, table = '#plan-table') {
  return p.$$eval(`${table} tbody tr`, (trs) => trs.map((tr) => [...tr.children].map((c) => c.textContent)));
}

test('zoom to the Se K edge and read the planning panel', { skip }, async () => {
  // The free atom's plan, comparable with zarvel-calc's values at its energies.
  assert.equal(await page.isChecked('#broadened'), true, 'broadened by default');
  await page.uncheck('#broadened');
  assert.equal(await page.textContent('#widths'), 'Free atom: edges not broadened');
  assert.match(page.url(), /[?&]br=0(&|$)/);
  await page.selectOption('#plan-element', { label: 'Se' });
  const edge = await page.$eval('#plan-edge', (s) => s.selectedOptions[0].textContent);
  assert.match(edge, /^K \(1s1\/2\)  12\.6\d\d keV$/);
  await page.click('#plan-show');
  const from = Number(await page.inputValue('#range-from'));
  const to = Number(await page.inputValue('#range-to'));
  const edgeKeV = Number(edge.split(/\s+/)[2]);
  assert.ok(from < edgeKeV && edgeKeV < to && to - from < 0.3, `range ${from}–${to}`);
  const rows = await planRows(page);
  assert.deepEqual(rows.map((r) => r[0]), ['Peak', 'Inflection', 'Remote']);
  for (const [name, keV, , fp, fpp] of rows) {
    const [cfp, cfpp] = calcValues(['--energy', keV, 'Se']).Se;
    assert.ok(Math.abs(Number(cfp) - Number(fp)) <= 0.006 && Math.abs(Number(cfpp) - Number(fpp)) <= 0.006,
              `${name} at ${keV} keV: page ${fp} ${fpp}, zarvel-calc ${cfp} ${cfpp}`);
  }
  assert.match(await page.textContent('#plan-signal'), /Bijvoet ratio .*peak \d+\.\d\d %/);

  // The readout under the pointer: the core's line for every curve.
  await page.locator('#plot').scrollIntoViewIfNeeded();
  const over = await page.locator('#plot .u-over').boundingBox();
  await page.mouse.move(over.x + over.width / 2, over.y + over.height / 2);
  assert.match(await page.textContent('#readout'), /^12\.\d+ keV +0\.9\d+ Å .*Fe +f′ .*Se +f′ -?\d/);

  // A dragged span becomes the range; the arrow keys pan it.
  await page.mouse.move(over.x + over.width * 0.25, over.y + 20);
  await page.mouse.down();
  await page.mouse.move(over.x + over.width * 0.5, over.y + 20, { steps: 5 });
  await page.mouse.up();
  const dragged = [Number(await page.inputValue('#range-from')), Number(await page.inputValue('#range-to'))];
  assert.ok(dragged[0] > from && dragged[1] < to, `dragged ${dragged} inside ${from}–${to}`);
  const clickedAt = over.x + over.width * 0.75;
  await page.mouse.click(clickedAt, over.y + 40);
  const clickedKeV = Number(await page.inputValue('#energy'));
  assert.ok(clickedKeV > dragged[0] && clickedKeV < dragged[1], `clicked ${clickedKeV} keV`);
  await page.focus('#plot');
  await page.keyboard.press('ArrowRight');
  assert.ok(Number(await page.inputValue('#range-from')) > dragged[0], 'panned right');
  await page.click('#plan-show');
  await page.fill('#wavelength', '1.540562');
  await page.press('#wavelength', 'Enter');
});

test('broadened: the Se K plan is the native core\'s, peak at the f″ rise, inflection at the f′ minimum', { skip }, async () => {
  await page.check('#broadened');
  await page.selectOption('#plan-element', { label: 'Se' });
  await page.click('#plan-show');
  assert.match(await page.textContent('#widths'),
               /^Broadened: core hole Γ 2\.\d\d eV, bandwidth 1\.\d\d eV \(0\.00013 relative\)$/);
  const rows = await planRows(page);
  const want = reference(['plan', sets[0].dir, 'Se', await page.inputValue('#bandwidth'), 'K']);
  rows.forEach(([name, keV, , fp, fpp], i) => {
    const v = want[['peak', 'inflection', 'remote'][i]];
    assert.ok(Math.abs(Number(keV) - v.energyEv / 1000) <= 5e-6 && Math.abs(Number(fp) - v.fp) <= 0.005 &&
              Math.abs(Number(fpp) - v.fpp) <= 0.005, `${name}: ${keV} ${fp} ${fpp}, native ${JSON.stringify(v)}`);
  });
  const [peak, inflection] = rows;
  const apartEv = (Number(peak[1]) - Number(inflection[1])) * 1000;
  assert.ok(apartEv > 1 && apartEv < 10, `peak ${apartEv} eV above the inflection`);
  assert.ok(Number(peak[4]) > Number(inflection[4]), 'f″ rises from the inflection to the peak');
  assert.match(await page.textContent('#plan-note'), /levels off/);
  // The inflection's f′ is the broadened curve's smallest within ±10 eV of it (native, 0.1 eV apart).
  const near = Array.from({ length: 201 }, (_, k) => String(Number(inflection[1]) + (k - 100) * 1e-4));
  const fpMin = Math.min(...reference(['broaden', sets[0].dir, 'Se', await page.inputValue('#bandwidth'), ...near])
    .map((v) => v[0]));
  assert.ok(Number(inflection[3]) <= fpMin + 0.005, `inflection ${inflection[3]}, smallest f′ near it ${fpMin}`);

  // A bandwidth is typed and kept in the link; a refused one goes back with the core's message.
  await page.fill('#bandwidth', '3 eV');
  await page.press('#bandwidth', 'Enter');
  assert.match(await page.textContent('#widths'), /bandwidth 3\.00 eV$/);
  assert.match(page.url(), /[?&]bw=3\+eV(&|$)/);
  await page.fill('#bandwidth', 'wide');
  await page.press('#bandwidth', 'Enter');
  assert.match(await page.textContent('#range-message'), /the bandwidth 'wide'/);
  assert.equal(await page.inputValue('#bandwidth'), '3 eV');
  await page.fill('#bandwidth', '0.00013');
  await page.press('#bandwidth', 'Enter');
  assert.doesNotMatch(page.url(), /[?&]bw=/);
});

test('Open scan… overlays the experimental f′ and f″ and gives its peak, inflection and remote', { skip }, async () => {
  const file = join(repo, 'tests/data/scans/se-znse.xdi');
  await page.selectOption('#plan-element', { label: 'Fe' });
  await page.setInputFiles('#scan-file', file);
  await page.waitForFunction(() => document.getElementById('plot').dataset.scanPoints !== '0');
  const want = reference(['scan', sets[0].dir, file, 'Se', await page.inputValue('#bandwidth')]);
  assert.equal(await page.$eval('#plot', (p) => Number(p.dataset.scanPoints)), want.keV.length);
  const legend = await page.$$eval('#plot .u-legend .u-label', (ls) => ls.map((l) => l.textContent));
  assert.ok(legend.includes('Se scan (se-znse.xdi) f′') && legend.includes('Se scan (se-znse.xdi) f″'), legend.join());
  // The scan's element and edge are planned, over the scan's energies.
  assert.equal(await page.$eval('#plan-element', (s) => s.selectedOptions[0].textContent), 'Se');
  assert.equal(await page.$eval('#plan-edge', (s) => s.selectedOptions[0].dataset.label), 'K');
  assert.ok(Number(await page.inputValue('#range-from')) < want.keV[0]);
  assert.ok(Number(await page.inputValue('#range-to')) > want.keV.at(-1));
  assert.match(await page.textContent('#scan-info'), /^se-znse\.xdi: Se K, transmission .*, 288 points$/);
  const rows = await planRows(page, '#scan-table');
  assert.deepEqual(rows.map((r) => r[0]), ['Peak', 'Inflection', 'Remote']);
  rows.forEach(([name, keV, , fp, fpp], i) => {
    const v = want[['peak', 'inflection', 'remote'][i]];
    assert.ok(Math.abs(Number(keV) - v.energyEv / 1000) <= 5e-6 && Math.abs(Number(fp) - v.fp) <= 0.005 &&
              Math.abs(Number(fpp) - v.fpp) <= 0.005, `scan ${name}: ${keV} ${fp} ${fpp}, native ${JSON.stringify(v)}`);
  });
  assert.match(await page.textContent('#plan-signal'), /^From the scan:\nBijvoet ratio .*\nFrom the curve:\n/s);
  // The readout under the pointer holds the scan's values.
  await page.locator('#plot').scrollIntoViewIfNeeded();
  const over = await page.locator('#plot .u-over').boundingBox();
  await page.mouse.move(over.x + over.width / 2, over.y + over.height / 2);
  assert.match(await page.textContent('#readout'), /Se scan +f′ -?\d/);

  // Regions as typed: a refused one says why and stays to be mended; Defaults bring back the fit's own.
  await page.fill('#scan-pre-to', '');
  await page.click('#scan-apply');
  assert.match(await page.textContent('#scan-regions-message'), /needs both its ends/);
  assert.equal(await page.inputValue('#scan-pre-to'), '');
  await page.click('#scan-defaults');
  assert.notEqual(await page.inputValue('#scan-pre-to'), '');
  // A file that is no scan: the core's message, and the scan before stays.
  await page.setInputFiles('#scan-file', join(repo, 'tests/data/scans/README.md'));
  await page.waitForFunction(() => document.getElementById('scan-open-message').textContent !== '');
  assert.match(await page.textContent('#scan-open-message'), /^README\.md:\d+: /);
  assert.equal(await page.$eval('#plot', (p) => Number(p.dataset.scanPoints)), want.keV.length);
  await page.click('#scan-close');
  assert.equal(await page.$eval('#plot', (p) => p.dataset.scanPoints), '0');
  assert.equal(await page.isHidden('#plan-scan'), true);
  await page.fill('#wavelength', '1.540562');
  await page.press('#wavelength', 'Enter');
});

test('the crystal C12H10FeN2O4, Z = 4, V = 1854.2 Å³ gives zarvel-calc\'s μ and F(000)', { skip }, async () => {
  await page.fill('#crystal-0', 'C12H10FeN2O4');
  await page.fill('#crystal-1', '4');
  await page.fill('#crystal-2', '1854.2');
  await page.fill('#crystal-5', '1.540562');
  const summary = calc(['--formula', 'C12H10FeN2O4', '--z', '4', '--cell-volume', '1854.2', '--wavelength', '1.540562']);
  const line = (label) => summary.split('\n').find((l) => l.startsWith(label)).slice(20);
  assert.equal(await page.textContent('#crystal-results dd[data-output="3"]'), line('μ  '));
  assert.ok(line('F(000)').startsWith(await page.textContent('#crystal-results dd[data-output="7"]') + ' electrons'));
  assert.equal(await page.textContent('#crystal-summary'), summary);
});

async function download(buttonId) {
  const [d] = await Promise.all([page.waitForEvent('download'), page.click(buttonId)]);
  return { name: d.suggestedFilename(), text: readFileSync(await d.path(), 'utf8') };
}

test('each export downloads, and copies, zarvel-calc\'s bytes', { skip }, async () => {
  const formats = await page.$$eval('#export-format option', (os) => os.map((o) => o.value));
  assert.deepEqual(formats, ['tsv', 'csv', 'json', 'shelxl', 'laue', 'cif', 'refmac', 'phenix']);
  for (const f of formats) {
    await page.selectOption('#export-format', f);
    let args = ['--format', f, '--wavelength', '1.540562', ...els];
    if (f === 'laue') {
      await page.selectOption('#export-scope', 'laue');
      for (const [id, v] of [['#laue-from', '0.9'], ['#laue-to', '1.8'], ['#laue-step', '0.01']]) {
        await page.fill(id, v);
        await page.press(id, 'Tab');
      }
      args = ['--format', 'laue', '--wavelength-range', '0.9:1.8:0.01', ...els];
    } else {
      await page.selectOption('#export-scope', 'values');
    }
    const want = calc(args);
    const got = await download('#export-download');
    assert.equal(got.text, want, f);
    assert.ok(got.name.startsWith('zarvel-Fe-Cu-Se.'), got.name);
    await page.evaluate(() => (document.getElementById('status').textContent = ''));
    await page.click('#export-copy');
    await page.waitForFunction(() => document.getElementById('status').textContent.endsWith('copied'));
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), want, `${f} copied`);
  }
  const crystal = await download('#crystal-download-shelxl');
  assert.equal(crystal.text, calc(['--formula', 'C12H10FeN2O4', '--z', '4', '--cell-volume', '1854.2',
                                   '--wavelength', '1.540562', '--format', 'shelxl']));
});

test('a copied link opened in a new page shows the same state', { skip }, async () => {
  await page.evaluate(() => (document.getElementById('status').textContent = ''));
  await page.click('#copy-link');
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Link copied');
  const link = await page.evaluate(() => navigator.clipboard.readText());
  const other = await browser.context.newPage();
  await other.goto(link);
  await other.waitForSelector('body[data-ready="true"]');
  assert.deepEqual(await pageValues(other), await pageValues(page));
  for (const id of ['#wavelength', '#range-from', '#range-to', '#crystal-0', '#crystal-2'])
    assert.equal(await other.inputValue(id), await page.inputValue(id), id);
  assert.equal(await other.textContent('#crystal-summary'), await page.textContent('#crystal-summary'));
  assert.equal(await other.$eval('#plan-edge', (s) => s.value), await page.$eval('#plan-edge', (s) => s.value));
  await other.close();
});

test('once loaded, the page reloads offline', { skip }, async () => {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((ok) => navigator.serviceWorker.addEventListener('controllerchange', ok));
  });
  const before = await pageValues(page);
  await browser.context.setOffline(true);
  try {
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    assert.deepEqual(await pageValues(page), before);
    await page.selectOption('#dataset', 'cromer-liberman-1981');
    await page.waitForFunction(() => document.getElementById('source').textContent.includes('cromer-liberman-1981'));
  } finally {
    await browser.context.setOffline(false);
  }
});
