#!/usr/bin/env node
// The CPU the web page costs in headless Chromium while the lesson waits for a key
// (the menu, the angle entry) and, for comparison, while the title animates: all
// of Chromium's processes, from /proc/PID/stat, as % of one core. A benchmark, not
// a test: it prints the figures and asserts nothing.
//
// Usage: node idle_cpu.js PAGE.html [SECONDS]

'use strict';

const path = require('path');
const { chromiumCpuSeconds, launchChromium } = require('./chromium');

async function measure(label, seconds) {
  const before = chromiumCpuSeconds();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const used = chromiumCpuSeconds() - before;
  console.log(`${label}: ${(100 * used / seconds).toFixed(1)} % of one core over ${seconds} s`);
}

async function main() {
  const [pagePath, secondsText] = process.argv.slice(2);
  if (!pagePath) throw new Error('usage: node idle_cpu.js PAGE.html [SECONDS]');
  const seconds = Number(secondsText || 10);
  const browser = await launchChromium();
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
    await page.goto(`file://${path.resolve(pagePath)}?clock=12:00:00.00`);
    await page.waitForTimeout(3000);
    await measure('title, star bursts', seconds);
    await page.keyboard.press('Enter');
    await page.waitForTimeout(5000);
    await measure('menu, waiting for a key', seconds);
    for (const key of ['ArrowDown', 'Enter']) await page.keyboard.press(key);
    await page.waitForTimeout(5000);
    await measure('angle entry, waiting for a key', seconds);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error.message || error);
  process.exit(1);
});
