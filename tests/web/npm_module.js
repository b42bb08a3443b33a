// The browser tests' npm modules (package.json beside this file): a missing one
// fails the test with the command that installs it.

'use strict';

const { fail } = require('./test_failure');

function missing(name) {
  fail(`${name} is missing: run "npm ci" in ${__dirname} (tools/setup.sh web does it)`);
}

function requireInstalled(name) {
  try {
    return require(name);
  } catch (error) {
    return missing(name);
  }
}

// The file a module's name stands for, for a test that serves it to a page.
function resolveInstalled(name) {
  try {
    return require.resolve(name);
  } catch (error) {
    return missing(name);
  }
}

module.exports = { requireInstalled, resolveInstalled };
