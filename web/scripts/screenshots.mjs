#!/usr/bin/env node
// Retakes the page's pictures in docs/screenshots from web/dist in headless Chromium: the
// whole page at a desktop's width with Fe, Cu and Se, the Se K edge zoomed with its plan, the
// crystal calculator, the page with a measured Se K scan (tests/data/scans) over the broadened
// curves, the page at a phone's width, the Beam path section, the emission lines marked, the
// edge and line finder, and the fluorescence note of a Se-Met crystal. Names given as
// arguments retake those alone.
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './serve.mjs';
import { launch } from '../tests/browser.mjs';

const web = join(dirname(fileURLToPath(import.meta.url)), '..');
const out = join(web, '../docs/screenshots');
const server = await serve(join(web, 'dist'));
const url = `http://127.0.0.1:${server.address().port}/`;
const state = '?el=Fe,Cu,Se&wl=1.540562&formula=C12H10FeN2O4&z=4&v=1854.2&t=0.2&cwl=1.540562';

const only = process.argv.slice(2);

async function shot(name, viewport, query, prepare = async () => {}, element) {
  if (only.length && !only.includes(name)) return;
  const b = await launch({ viewport });
  const page = b.context.pages()[0] ?? (await b.context.newPage());
  await page.goto(url + query);
  await page.waitForSelector('body[data-ready="true"]');
  await prepare(page);
  await page.waitForTimeout(200);
  const path = join(out, name);
  if (element) await page.locator(element).screenshot({ path });
  else await page.screenshot({ path, fullPage: true });
  await b.close();
  console.log(path);
}

try {
  await shot('web-page.png', { width: 1280, height: 900 }, state);
  await shot('web-se-k-edge.png', { width: 1280, height: 900 }, state, async (p) => {
    await p.selectOption('#plan-element', { label: 'Se' });
    await p.click('#plan-show');
    await p.hover('#plot', { position: { x: 640, y: 150 } });
  }, '#curves');
  await shot('web-planning.png', { width: 1280, height: 900 }, state, async (p) => {
    await p.selectOption('#plan-element', { label: 'Se' });
  }, '#planning');
  await shot('web-scan.png', { width: 1280, height: 900 }, '?el=Fe,Se', async (p) => {
    await p.setInputFiles('#scan-file', join(web, '../tests/data/scans/se-znse.xdi'));
    await p.waitForFunction(() => document.getElementById('plot').dataset.scanPoints !== '0');
    await p.hover('#plot', { position: { x: 640, y: 150 } });
  });
  await shot('web-phone.png', { width: 390, height: 844 }, state);
  await shot('web-beam-path.png', { width: 1280, height: 900 },
             `${state}&bp=kapton:50 \u00b5m;air:300 mm;Al:25 \u00b5m&bpdet=Si:450 \u00b5m`,
             async () => {}, '#beampath');
  await shot('web-lines.png', { width: 1280, height: 900 }, '?el=Fe,Se,Zn&lines=1&from=5.5&to=13.2',
             async () => {}, '#curves');
  await shot('web-finder.png', { width: 1280, height: 900 }, '?el=Se,Fe&near=12.658&within=20',
             async () => {}, '#finder');
  await shot('web-fluorescence.png', { width: 1280, height: 900 },
             '?el=Se&formula=C1500H2400N400O450S12Se8FeZn2', async () => {}, '#planning');
} finally {
  server.close();
}
