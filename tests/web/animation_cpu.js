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

const path = require('path');
const { chromiumCpuSeconds, launchChromium } = require('./chromium');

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

async function measure(label, page, seconds) {
  const cpuBefore = chromiumCpuSeconds();
  const drawsBefore = await page.evaluate(() => window.canvasDraws);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const used = chromiumCpuSeconds() - cpuBefore;
  const draws = (await page.evaluate(() => window.canvasDraws)) - drawsBefore;
  console.log(`  ${label.padEnd(20)} over ${seconds} s: Chromium ${(100 * used / seconds).toFixed(1).padStart(5)} %   `
    + `${(draws / seconds).toFixed(1).padStart(5)} canvas draws/s`);
}

async function main() {
  const [pagePath, secondsText, shotSecondsText] = process.argv.slice(2);
  if (!pagePath) throw new Error('usage: node animation_cpu.js PAGE.html [SECONDS] [SHOT_SECONDS]');
  const seconds = Number(secondsText || 5);
  const shotSeconds = Number(shotSecondsText || 3);
  const browser = await launchChromium();
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
    await page.addInitScript(countCanvasDraws);
    await page.goto(`file://${path.resolve(pagePath)}?clock=12:00:00.00`);
    // The title's lines slide in for about 1.5 s; then the bursts run until Enter.
    await page.waitForTimeout(3000);
    await measure('title, star bursts', page, seconds);
    await page.keyboard.press('Enter');
    await page.waitForTimeout(1000);
    for (const key of ['ArrowDown', 'Enter']) await page.keyboard.press(key);
    // The shot task draws its battlefield, then waits for the angle.
    await page.waitForTimeout(3000);
    for (const key of ['4', '5', 'Enter']) await page.keyboard.press(key);
    await page.waitForTimeout(300);
    await measure('45-degree shot', page, shotSeconds);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error.message || error);
  process.exit(1);
});
