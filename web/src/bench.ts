// The benchmark page: the 96 elements Li–Cf loaded from the default data set and computed at
// the 541 wavelengths of the curves' grid, as zarvel-calc --threads 1 --grid does, timed by
// the browser. Writes the median of the runs (ms) to the page and to body[data-median-ms].
import { loadCore, loadDataSet } from './core';

async function run(): Promise<void> {
  const out = document.getElementById('result')!;
  const core = await loadCore();
  const folder = await loadDataSet(core, 'kissel-pratt');
  const runs = Number(new URLSearchParams(location.search).get('runs') ?? 15);
  core.gridBenchmark(folder, 1);  // warm-up: compiles the hot code
  const times: number[] = [];
  for (let i = 0; i < runs; ++i) {
    const t0 = performance.now();
    core.gridBenchmark(folder, 1);
    times.push(performance.now() - t0);
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  out.textContent = `median ${median.toFixed(1)} ms, fastest ${times[0].toFixed(1)} ms over ${runs} runs`;
  document.body.dataset.medianMs = median.toFixed(2);
  document.body.dataset.fastestMs = times[0].toFixed(2);
}

run().catch((e) => {
  document.getElementById('result')!.textContent = `failed: ${e}`;
  document.body.dataset.error = String(e);
});
