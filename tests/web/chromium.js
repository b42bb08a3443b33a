// Chromium for the browser tests and benchmarks: the program named by $CHROMIUM or
// else the chromium on PATH, run headless, either through playwright-core (with a
// profile of its own on disk, when a test needs one) or directly, and the CPU time
// all of its processes have used.

'use strict';

const fs = require('fs');
const path = require('path');
const { requireInstalled } = require('./npm_module');
const { fail } = require('./test_failure');

// Headless, and off the network: no first-run pages, updates or sync.
const headlessFlags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

// Chromium refuses to start its sandbox as root.
const asRoot = process.getuid !== undefined && process.getuid() === 0;

// /proc/PID/stat counts CPU time in USER_HZ ticks, 100 a second on Linux.
const ticksPerSecond = 100;

function isExecutable(file) {
  try {
    fs.accessSync(file, fs.constants.X_OK);
    return true;
  } catch (error) {
    return false;
  }
}

function findOnPath(program) {
  const folders = (process.env.PATH || '').split(path.delimiter).filter((folder) => folder !== '');
  const found = folders.map((folder) => path.join(folder, program)).find(isExecutable);
  return found || null;
}

function chromiumPath() {
  const given = process.env.CHROMIUM;
  if (given) {
    if (!isExecutable(given)) fail(`CHROMIUM names ${given}, which is not an executable program`);
    return given;
  }
  const found = findOnPath('chromium');
  if (!found) fail('chromium is not on PATH: install the Debian package chromium (tools/setup.sh web)');
  return found;
}

// The flags for running Chromium itself, without playwright-core.
function commandLineFlags() {
  return [...(asRoot ? ['--no-sandbox'] : []), ...headlessFlags];
}

// The pages' browser languages are Russian, the lesson's own, whatever the
// machine's, unless a test asks for others (the locale of its page or context).
async function launchChromium() {
  const { chromium } = requireInstalled('playwright-core');
  const browser = await chromium.launch({ executablePath: chromiumPath(), chromiumSandbox: !asRoot, args: headlessFlags });
  for (const opening of ['newPage', 'newContext']) {
    const open = browser[opening].bind(browser);
    browser[opening] = (options = {}) => open({ locale: 'ru-RU', ...options });
  }
  return browser;
}

// A browser with a profile of its own in the folder, not an incognito one (which no
// web app is installed into), as one context with the options.
function launchChromiumWithProfile(profileDir, contextOptions) {
  const { chromium } = requireInstalled('playwright-core');
  return chromium.launchPersistentContext(profileDir, {
    executablePath: chromiumPath(), chromiumSandbox: !asRoot, args: headlessFlags, locale: 'ru-RU', ...contextOptions,
  });
}

// The fields of /proc/PID/stat after the command's name, which may hold spaces:
// the first is the state, the second the parent, the 12th and 13th utime and stime.
function statFields(pid) {
  const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
  return stat.slice(stat.lastIndexOf(')') + 2).split(' ');
}

function descendants(root) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const parent = Number(statFields(entry)[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch (error) {
      // the process has gone
    }
  }
  const found = [];
  for (const queue = [...(children.get(root) || [])]; queue.length;) {
    const pid = queue.shift();
    found.push(pid);
    queue.push(...(children.get(pid) || []));
  }
  return found;
}

// User plus system time, in seconds, of this process's descendants: the browser
// that launchChromium started and every process of its own.
function chromiumCpuSeconds() {
  let ticks = 0;
  for (const pid of descendants(process.pid)) {
    try {
      const fields = statFields(pid);
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch (error) {
      // the process has gone
    }
  }
  return ticks / ticksPerSecond;
}

module.exports = { chromiumCpuSeconds, chromiumPath, commandLineFlags, findOnPath, launchChromium, launchChromiumWithProfile };
