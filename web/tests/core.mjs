// The WebAssembly core in Node, with the repository's data sets in its file system, and
// zarvel-calc to compare with. ZARVEL_CALC names the program (default build/calc/zarvel-calc).
import { createRequire } from 'node:module';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, '../..');
const wasm = join(repo, 'web/src/wasm');
export const calcPath = process.env.ZARVEL_CALC ?? join(repo, 'build/calc/zarvel-calc');
export const sets = [
  { name: 'kissel-pratt', dir: join(repo, 'data') },
  { name: 'cromer-liberman-1981', dir: join(repo, 'data/cromer-liberman-1981') },
];

/// The module, or null when the WebAssembly build has not run.
export async function loadCore() {
  if (!existsSync(join(wasm, 'zarvel-core.wasm'))) return null;
  // emscripten's ES module reads Node's require and __dirname as globals.
  globalThis.require ??= createRequire(import.meta.url);
  globalThis.__dirname ??= wasm;
  const { default: createZarvel } = await import(join(wasm, 'zarvel-core.mjs'));
  const core = await createZarvel({ wasmBinary: readFileSync(join(wasm, 'zarvel-core.wasm')) });
  for (const set of sets)
    for (const f of ['ATOMDATA.ASC', 'XSECT.DAT', 'DATASET'])
      core.writeDataFile(`/data/${set.name}/${f}`, readFileSync(join(set.dir, f), 'latin1'));
  return core;
}

/// zarvel-calc's standard output for `args` (with --data of the set), as text.
export function calc(args, set = sets[0]) {
  return execFileSync(calcPath, ['--data', set.dir, ...args], { encoding: 'utf8', maxBuffer: 1 << 28 });
}

/// zarvel-calc's one-line error for `args`, without the program's name.
export function calcError(args) {
  const r = spawnSync(calcPath, ['--data', sets[0].dir, ...args], { encoding: 'utf8' });
  if (r.status === 0) throw new Error(`zarvel-calc ${args.join(' ')} succeeded`);
  return r.stderr.trim().replace(/^zarvel-calc: /, '');
}

/// The native core's broadened values or scan results (tests/web/web_reference) as parsed
/// JSON; `cwd` is the folder it runs in. ZARVEL_WEB_REFERENCE names the program.
export const referencePath = process.env.ZARVEL_WEB_REFERENCE ?? join(repo, 'build/tests/web/web_reference');
export function reference(args, cwd = repo) {
  return JSON.parse(execFileSync(referencePath, args, { encoding: 'utf8', cwd, maxBuffer: 1 << 26 }));
}

/// The native core's one-line error for `args`, without the program's name.
export function referenceError(args, cwd = repo) {
  const r = spawnSync(referencePath, args, { encoding: 'utf8', cwd });
  if (r.status === 0) throw new Error(`web_reference ${args.join(' ')} succeeded`);
  return r.stderr.trim().replace(/^web_reference: /, '');
}
