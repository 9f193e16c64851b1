// Runs one of the page's test suites (web/tests/SUITE) with Node's test runner, or says why
// it cannot and exits with 77, which ctest counts as skipped: the end-to-end suite needs the
// Node packages of web/package-lock.json (playwright-core), which `make web-dist` installs.
// Usage: node nodesuite.mjs SUITE (in web/)
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { join } from 'node:path';

const kSkipped = 77;
const suite = process.argv[2];
const needs = { unit: [], e2e: ['playwright-core'] }[suite];
if (!needs) {
  console.error(`nodesuite.mjs: no suite '${suite}' (unit or e2e)`);
  process.exit(2);
}
const require = createRequire(join(process.cwd(), 'package.json'));
for (const name of needs) {
  try {
    require.resolve(name);
  } catch {
    console.log(`web_${suite}: skipped: ${name} is not installed in web/node_modules ` +
                '(make web-dist runs npm ci)');
    process.exit(kSkipped);
  }
}
const run = spawnSync(process.execPath,
                      ['--test', '--test-concurrency=1', join('tests', suite) + '/'],
                      { stdio: 'inherit' });
process.exit(run.status ?? 1);
