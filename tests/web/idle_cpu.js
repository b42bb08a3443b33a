#!/usr/bin/env node
// The CPU the web page costs in headless Chromium while the lesson waits for a key
// (the menu, the angle entry) and, for comparison, while the title animates: all
// of Chromium's processes, from /proc/PID/stat, as % of one core. A benchmark, not
// a test: it prints the figures and asserts nothing.
//
// Usage: node idle_cpu.js PAGE.html [SECONDS]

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

async function measure(label, root, seconds) {
  const before = cpuTicks(root);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const used = (cpuTicks(root) - before) / ticksPerSecond;
  console.log(`${label}: ${(100 * used / seconds).toFixed(1)} % of one core over ${seconds} s`);
}

async function main() {
  const [pagePath, secondsText] = process.argv.slice(2);
  if (!pagePath) throw new Error('usage: node idle_cpu.js PAGE.html [SECONDS]');
  const seconds = Number(secondsText || 10);
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  try {
    const browserPid = process.pid;
    const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
    await page.goto(`file://${path.resolve(pagePath)}?clock=12:00:00.00`);
    await page.waitForTimeout(3000);
    await measure('title, star bursts', browserPid, seconds);
    await page.keyboard.press('Enter');
    await page.waitForTimeout(5000);
    await measure('menu, waiting for a key', browserPid, seconds);
    for (const key of ['ArrowDown', 'Enter']) await page.keyboard.press(key);
    await page.waitForTimeout(5000);
    await measure('angle entry, waiting for a key', browserPid, seconds);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error.message || error);
  process.exit(1);
});
