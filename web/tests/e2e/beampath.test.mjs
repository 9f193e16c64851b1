// The page's Beam path section in Chromium: a link's layers and detector come back, an edit
// recomputes and goes into the link, and the values are zarvel-calc's.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from '../../scripts/serve.mjs';
import { chromiumPath, launch } from '../browser.mjs';
import { calc, calcPath, repo } from '../core.mjs';

const dist = join(repo, 'web/dist');
const skip = !chromiumPath() ? 'no chromium on PATH (Debian package chromium)'
  : !existsSync(join(dist, 'index.html')) ? 'web/dist is not built (make web-dist)'
  : !existsSync(calcPath) ? `no zarvel-calc at ${calcPath}` : false;

let server, browser, page, url;

before(async () => {
  if (skip) return;
  server = await serve(dist);
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
  page = browser.context.pages()[0] ?? (await browser.context.newPage());
  page.on('pageerror', (e) => console.error('page error:', e.message));
});

after(async () => {
  await browser?.close();
  server?.close();
});

const values = (p) => p.$$eval('#beampath-values tr', (rows) =>
  rows.map((r) => [...r.querySelectorAll('td')].map((td) => td.textContent)));

test('a link\'s layers come back, an edit recomputes and goes into the link', { skip }, async () => {
  await page.goto(`${url}?el=Fe&wl=1.540562&bp=${encodeURIComponent('Be:1 mm;air:200 mm')}&bpdet=off`);
  await page.waitForSelector('body[data-ready="true"]');
  const rows = await page.$$eval('#beampath-rows .beampath-row input',
                                 (els) => els.map((e) => e.value));
  assert.deepEqual(rows, ['Be', '1 mm', 'air', '200 mm']);
  assert.equal(await page.isChecked('#beampath-detector-on'), false);
  const want = calc(['--stack', 'Be:1mm,air:200mm', '--wavelength', '1.540562', '--precision', '5'])
    .trim().split('\n')[1].split('\t')[2];
  assert.deepEqual((await values(page)).at(-1), ['all layers', want]);

  await page.check('#beampath-detector-on');
  await page.fill('#beampath-rows .beampath-row:nth-child(2) .beampath-thickness', '30 xm');
  await page.press('#beampath-rows .beampath-row:nth-child(2) .beampath-thickness', 'Enter');
  assert.equal(await page.textContent('#beampath-message'),
               "layer 2: unknown unit 'xm' of the thickness '30 xm' (nm, um, mm, cm)");
  const q = new URL(page.url()).searchParams;
  assert.equal(q.get('bp'), 'Be:1 mm;air:30 xm');
  assert.equal(q.get('bpdet'), 'Si:450 \u00b5m');
  assert.equal(q.get('el'), 'Fe');
});
