#!/usr/bin/env node
// make bench's browser figures: the 96 × 541 grid in headless Chromium (bench.html) against
// the native one-core time (the JSON of zarvel-bench's BM_Grid96x541Batch, if given), what
// the page downloads on first load (gzip -9 of each file sent, the service worker's
// precache included), and its first render by the browser's own clock.
// Usage: node web/scripts/bench.mjs [native-benchmark.json]
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './serve.mjs';
import { chromiumPath, launch } from '../tests/browser.mjs';

const web = join(dirname(fileURLToPath(import.meta.url)), '..');
if (!chromiumPath()) {
  console.log('web bench: skipped, no chromium on PATH');
  process.exit(0);
}
const sent = new Set();
const server = await serve(join(web, 'dist'), 0, (f) => sent.add(f));
const url = `http://127.0.0.1:${server.address().port}/`;

let native = null;
if (process.argv[2]) {
  const json = JSON.parse(readFileSync(process.argv[2], 'utf8'));
  const b = json.benchmarks.find((x) => x.name.startsWith('BM_Grid96x541Batch'));
  if (b) native = b.real_time * { ms: 1, us: 1e-3, ns: 1e-6 }[b.time_unit];
}

try {
  // First load and first render, in a fresh profile.
  let b = await launch();
  let page = b.context.pages()[0] ?? (await b.context.newPage());
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
  const render = Number(await page.evaluate(() => document.body.dataset.renderMs));
  const fcp = await page.evaluate(() =>
    performance.getEntriesByType('paint').find((p) => p.name === 'first-contentful-paint')?.startTime ?? NaN);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    await new Promise((ok) => setTimeout(ok, 500));
  });
  await b.close();
  let raw = 0, gz = 0;
  for (const f of sent) {
    const bytes = readFileSync(f);
    raw += bytes.length;
    gz += gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`web: first load ${sent.size} files, ${(raw / 1e6).toFixed(2)} MB, ` +
              `${(gz / 1e6).toFixed(2)} MB gzip -9 (target <= 2 MB compressed)`);
  console.log(`web: first render ${render} ms after navigation, first contentful paint ` +
              `${fcp.toFixed(0)} ms (target <= 1000 ms)`);

  b = await launch();
  page = b.context.pages()[0] ?? (await b.context.newPage());
  await page.goto(`${url}bench.html?runs=15`);
  await page.waitForSelector('body[data-median-ms], body[data-error]', { timeout: 120000 });
  const median = Number(await page.evaluate(() => document.body.dataset.medianMs));
  await b.close();
  const ratio = native ? ` = ${(median / native).toFixed(2)} × the native one-core ${native.toFixed(1)} ms` : '';
  console.log(`web: 96 × 541 grid in Chromium, one thread: median ${median.toFixed(1)} ms${ratio} (target <= 3 ×)`);
} finally {
  server.close();
}
