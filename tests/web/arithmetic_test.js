#!/usr/bin/env node
// The web build works in a different extended format than the desktop build; the
// lesson's pictures depend on its numbers being the same. This runs the arithmetic
// trace of both builds and compares them line by line.
//
// Usage: node arithmetic_test.js WEB_TRACE.js NATIVE_TRACE

'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

// The trace goes to a file, not a pipe: node ends a program with process.exit, which
// drops whatever it had not yet written to a pipe, but its writes to a file are done
// at once.
function run(command, args) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'arithmetic-'));
  const tracePath = path.join(folder, 'trace');
  const trace = fs.openSync(tracePath, 'w');
  try {
    const result = childProcess.spawnSync(command, args, { stdio: ['ignore', trace, 'pipe'], encoding: 'utf8' });
    if (result.error) throw new Error(`cannot run ${command}: ${result.error.message}`);
    if (result.status !== 0) throw new Error(`${command} ${args.join(' ')} ended with status ${result.status}: ${result.stderr}`);
    return fs.readFileSync(tracePath, 'utf8').split('\n');
  } finally {
    fs.closeSync(trace);
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

function main() {
  const [webTrace, nativeTrace] = process.argv.slice(2);
  if (!nativeTrace) throw new Error('usage: node arithmetic_test.js WEB_TRACE.js NATIVE_TRACE');
  if (!fs.existsSync(webTrace)) throw new Error(`${webTrace} is missing: build it with tools/build_web.sh`);
  const web = run(process.execPath, ['--no-experimental-fetch', webTrace]);
  const native = run(nativeTrace, []);
  const passes = native.filter((line) => line.startsWith('pass')).length;
  if (passes === 0) throw new Error('the desktop trace holds no passes');
  for (let i = 0; i < Math.max(web.length, native.length); ++i) {
    if (web[i] === native[i]) continue;
    let angle = '';
    for (let j = i; j >= 0 && !angle; --j) if ((native[j] || '').startsWith('angle')) angle = native[j];
    throw new Error(`line ${i + 1} differs (${angle || 'before the first shot'}):\n  web:     ${web[i]}\n  desktop: ${native[i]}`);
  }
  console.log(`web and desktop arithmetic equal: ${native.length - 1} lines, ${passes} passes`);
}

try {
  main();
} catch (error) {
  console.error(`FAILED: ${error.message}`);
  process.exit(1);
}
