// How the browser tests fail: a TestFailure says what the page did wrong and is
// printed as one line; any other error is a fault of the test itself and is
// printed with its stack.

'use strict';

class TestFailure extends Error {}

function fail(message) {
  throw new TestFailure(message);
}

// Runs a test's async main and ends the process with status 1 when it throws.
function runTest(main) {
  main().catch((error) => {
    console.error(error instanceof TestFailure ? `FAILED: ${error.message}` : error);
    process.exit(1);
  });
}

module.exports = { TestFailure, fail, runTest };
