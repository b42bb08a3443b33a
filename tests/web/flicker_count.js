#!/usr/bin/env node
// How often the page shows the falling body during a 45-degree shot, at speeds 1,
// 1.5 and 3: after every canvas draw the body's column is read back from the
// canvas. A draw is one of the flight when it comes after Enter and before the
// body lies on the ground; the body is seen in it when a pixel of its colours
// (attributes 12 and 14 of the default palette) lies in its column above the
// ground. The flight should show the body in at least half its draws, and never
// lose it for more than 3 draws in a row. A benchmark, not a test: it prints the
// counts and asserts nothing. (tools/flicker_count.sh does the same for the window.)
//
// Usage: node flicker_count.js PAGE.html

'use strict';

const path = require('path');
const { launchChromium } = require('./chromium');

// Before the page's own scripts: after each draw, whether the body's column shows
// it above the ground and on it.
function watchTheBody() {
  window.bodyDraws = [];
  const bodyColours = ['255,85,85', '255,255,85'];
  const groundRow = 295;
  const original = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    const result = original.apply(this, args);
    const column = this.getImageData(595, 0, 11, groundRow + 11).data;
    const shows = (first, last) => {
      for (let at = first * 11 * 4; at < (last + 1) * 11 * 4; at += 4)
        if (bodyColours.includes(`${column[at]},${column[at + 1]},${column[at + 2]}`)) return true;
      return false;
    };
    window.bodyDraws.push({ seen: shows(0, groundRow - 1), grounded: shows(groundRow, groundRow + 10) });
    return result;
  };
}

async function flight(browser, pagePath, speed) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  await page.addInitScript(watchTheBody);
  await page.goto(`file://${path.resolve(pagePath)}?clock=12:00:00.00&speed=${speed}`);
  await page.waitForTimeout(3000);
  await page.keyboard.press('Enter');
  await page.waitForTimeout(1000);
  for (const key of ['ArrowDown', 'Enter']) await page.keyboard.press(key);
  await page.waitForTimeout(3000);
  for (const key of ['4', '5']) await page.keyboard.press(key);
  await page.waitForTimeout(500);
  const first = await page.evaluate(() => window.bodyDraws.length);
  await page.keyboard.press('Enter');
  // The flight takes about 4 s at speed 1, and the body is put on the ground after it.
  await page.waitForTimeout((5 / speed + 2) * 1000);
  const draws = await page.evaluate(() => window.bodyDraws);
  await page.close();
  const flown = [];
  for (const draw of draws.slice(first)) {
    if (draw.grounded) break;
    flown.push(draw.seen);
  }
  const seen = flown.filter(Boolean).length;
  let longestMiss = 0;
  let run = 0;
  for (const shown of flown) {
    run = shown ? 0 : run + 1;
    longestMiss = Math.max(longestMiss, run);
  }
  const share = flown.length ? (100 * seen) / flown.length : 0;
  const verdict = flown.length && 2 * seen >= flown.length && longestMiss <= 3 ? 'ok' : 'NOT ok';
  console.log(`  speed ${String(speed).padEnd(4)} ${String(flown.length).padStart(4)} draws in the flight, `
    + `the body seen in ${String(seen).padStart(4)} (${share.toFixed(1).padStart(5)} %), `
    + `longest run without it ${String(longestMiss).padStart(2)}  ${verdict}`);
}

async function main() {
  const [pagePath] = process.argv.slice(2);
  if (!pagePath) throw new Error('usage: node flicker_count.js PAGE.html');
  const browser = await launchChromium();
  try {
    for (const speed of [1, 1.5, 3]) await flight(browser, pagePath, speed);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error.message || error);
  process.exit(1);
});
