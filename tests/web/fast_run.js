#!/usr/bin/env node
// How fast the page runs the lesson with pacing off (?speed=0): the time from the
// first picture drawn to the title's first keyboard read, which comes after its
// three slides, and the star bursts drawn per second after that. A benchmark, not
// a test: it prints the figures and asserts nothing.
//
// Usage: node fast_run.js PAGE.html [SECONDS]

'use strict';

const path = require('path');
const { launchChromium } = require('./chromium');

// Before the page's own scripts: the time of the first canvas draw, and a poll of
// the lesson's keyboard reads (it runs whenever the lesson gives the page a turn).
function watchTheRun() {
  window.firstDraw = null;
  window.firstRead = null;
  const original = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (window.firstDraw === null) window.firstDraw = performance.now();
    return original.apply(this, args);
  };
  const poll = setInterval(() => {
    const lesson = window.ballistika;
    if (!lesson || window.firstDraw === null) return;
    if (lesson.session().some((entry) => 'idle' in entry || 'key' in entry)) {
      window.firstRead = performance.now();
      clearInterval(poll);
    }
  }, 1);
}

(async () => {
  const page_file = path.resolve(process.argv[2]);
  const seconds = Number(process.argv[3] || 3);
  const browser = await launchChromium();
  const page = await browser.newPage();
  await page.addInitScript(watchTheRun);
  await page.goto(`file://${page_file}?speed=0&clock=12:00:00.00`);
  await page.waitForFunction(() => window.firstRead !== null, null, { timeout: 30000 });
  const slides = await page.evaluate(() => window.firstRead - window.firstDraw);
  const before = await page.evaluate(() => window.ballistika.session().reduce((n, e) => n + (e.idle || 0), 0));
  await page.waitForTimeout(seconds * 1000);
  const after = await page.evaluate(() => window.ballistika.session().reduce((n, e) => n + (e.idle || 0), 0));
  console.log(`?speed=0: the title's three slides in ${(slides / 1000).toFixed(3)} s; `
    + `${((after - before) / seconds).toFixed(0)} keyboard reads (one per star burst) a second after them`);
  await browser.close();
})().catch((error) => { console.error(error); process.exit(1); });
