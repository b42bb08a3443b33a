#!/usr/bin/env node
// The CPU the web page costs in headless Chromium while the lesson animates: during
// the title's star bursts and during a 45-degree shot, all of Chromium's processes
// from /proc/PID/stat as % of one core, with the canvas draws (putImageData and
// drawImage calls) per second. A benchmark, not a test: it prints the figures and
// asserts nothing.
//
// The title is measured over SECONDS (default 5), the shot over SHOT_SECONDS
// (default 3; the flight takes about 4 s).
//
// Usage: node animation_cpu.js PAGE.html [SECONDS] [SHOT_SECONDS]

'use strict';

const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const ticksPerSecond = 100;

function processTree(root) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch (error) {
      // the process has gone
    }
  }
  const tree = [];
  for (const queue = [root]; queue.length;) {
    const pid = queue.shift();
    tree.push(pid);
    queue.push(...(children.get(pid) || []));
  }
  return tree;
}

// utime + stime of this process's descendants (the browser), in clock ticks.
function cpuTicks(root) {
  let ticks = 0;
  for (const pid of processTree(root).filter((pid) => pid !== root)) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch (error) {
      // the process has gone
    }
  }
  return ticks;
}

// Counts every draw onto a 2D canvas before the page's own scripts run.
function countCanvasDraws() {
  window.canvasDraws = 0;
  const prototype = CanvasRenderingContext2D.prototype;
  for (const name of ['putImageData', 'drawImage']) {
    const draw = prototype[name];
    prototype[name] = function (...args) {
      window.canvasDraws += 1;
      return draw.apply(this, args);
    };
  }
}

async function measure(label, page, root, seconds) {
  const ticksBefore = cpuTicks(root);
  const drawsBefore = await page.evaluate(() => window.canvasDraws);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const used = (cpuTicks(root) - ticksBefore) / ticksPerSecond;
  const draws = (await page.evaluate(() => window.canvasDraws)) - drawsBefore;
  console.log(`  ${label.padEnd(20)} over ${seconds} s: Chromium ${(100 * used / seconds).toFixed(1).padStart(5)} %   `
    + `${(draws / seconds).toFixed(1).padStart(5)} canvas draws/s`);
}

async function main() {
  const [pagePath, secondsText, shotSecondsText] = process.argv.slice(2);
  if (!pagePath) throw new Error('usage: node animation_cpu.js PAGE.html [SECONDS] [SHOT_SECONDS]');
  const seconds = Number(secondsText || 5);
  const shotSeconds = Number(shotSecondsText || 3);
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  try {
    const browserPid = process.pid;
    const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
    await page.addInitScript(countCanvasDraws);
    await page.goto(`file://${path.resolve(pagePath)}?clock=12:00:00.00`);
    // The title's lines slide in for about 1.5 s; then the bursts run until Enter.
    await page.waitForTimeout(3000);
    await measure('title, star bursts', page, browserPid, seconds);
    await page.keyboard.press('Enter');
    await page.waitForTimeout(1000);
    for (const key of ['ArrowDown', 'Enter']) await page.keyboard.press(key);
    // The shot task draws its battlefield, then waits for the angle.
    await page.waitForTimeout(3000);
    for (const key of ['4', '5', 'Enter']) await page.keyboard.press(key);
    await page.waitForTimeout(300);
    await measure('45-degree shot', page, browserPid, shotSeconds);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error.message || error);
  process.exit(1);
});
