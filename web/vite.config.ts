// Builds the page into dist/: the WebAssembly core from src/wasm (made by CMake with
// emscripten), both data sets under data/, and precache.json listing every file for the
// service worker.
import { defineConfig, type Plugin } from 'vite';
import { copyFileSync, mkdirSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';

const dataSets = [
  { name: 'kissel-pratt', folder: '../data' },
  { name: 'cromer-liberman-1981', folder: '../data/cromer-liberman-1981' },
];
const dataFiles = ['ATOMDATA.ASC', 'XSECT.DAT', 'DATASET'];

function files(dir: string): string[] {
  return readdirSync(dir).flatMap((f) => {
    const p = join(dir, f);
    return statSync(p).isDirectory() ? files(p) : [p];
  });
}

function dataAndPrecache(): Plugin {
  let outDir = 'dist';
  return {
    name: 'zarvel-data-and-precache',
    configResolved(c) {
      outDir = c.build.outDir;
    },
    writeBundle() {
      for (const set of dataSets) {
        mkdirSync(join(outDir, 'data', set.name), { recursive: true });
        for (const f of dataFiles) copyFileSync(join(set.folder, f), join(outDir, 'data', set.name, f));
      }
      const list = files(outDir)
        .map((p) => relative(outDir, p).split('\\').join('/'))
        .filter((p) => p !== 'sw.js' && p !== 'precache.json' && !/(^|\/)bench[.-]/.test(p))
        .sort();
      writeFileSync(join(outDir, 'precache.json'), JSON.stringify(['./', ...list], null, 1) + '\n');
    },
  };
}

export default defineConfig({
  base: './',
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    target: 'es2022',
    rollupOptions: { input: { main: 'index.html', bench: 'bench.html' } },
  },
  plugins: [dataAndPrecache()],
});
