#!/usr/bin/env node
// The parameters of the page's address, in a real Chromium: a value the lesson
// cannot use, a bad name or one cut short by %00 alike, is named whole in a notice
// on the page, and the lesson starts without it: the menu it shows saves the same
// picture as on a page without the parameter.
//
// Usage: node address_test.js PAGE.html BALLISTIKA OUTPUT_DIR

'use strict';

const fs = require('fs');
const path = require('path');
const { launchChromium } = require('./chromium');
const { readIndexedPng } = require('./indexed_png');
const { servePage } = require('./page_server');
const { fail, runTest } = require('./test_failure');

// The same seed and no pacing for every page; a case's own parameter comes first,
// and of two of the same name the page takes the first.
const plainQuery = 'clock=12:00:00.00&speed=0';

// Each value and how the notice names it: quoted, with a NUL escaped.
const refusedValues = [
  { query: 'palette=print', named: "palette='print'" },
  { query: 'palette=paper%00', named: "palette='paper\\x00'" },
  { query: 'shape=4x3', named: "shape='4x3'" },
  { query: 'shape=4:3%00junk', named: "shape='4:3\\x00junk'" },
  { query: 'clock=12:00:00.00%00junk', named: "clock='12:00:00.00\\x00junk'" },
  { query: 'speed=0%00junk', named: "speed='0\\x00junk'" },
];
const refusal = ' в адресе не подходит ';

async function noticeLines(page) {
  return page.evaluate(() => {
    const box = document.getElementById('notice');
    return getComputedStyle(box).display === 'none' ? [] : Array.from(box.children, (line) => line.textContent);
  });
}

// The picture the page's button saves once the lesson shows its menu.
async function menuPicture(page, outputDir, name) {
  await page.keyboard.press('Enter');
  await page.evaluate(() => ballistika.requestSnapshot('menu', true));
  await page.waitForFunction(() => ballistika.snapshot('menu'), null, { timeout: 60000, polling: 100 })
    .catch(() => fail(`${name}: the lesson never settled at the menu`));
  const [file] = await Promise.all([
    page.waitForEvent('download', { timeout: 10000 }).catch(() => fail(`${name}: the button downloaded nothing`)),
    page.click('#save-picture'),
  ]);
  const saved = path.join(outputDir, `${name}.png`);
  await file.saveAs(saved);
  return readIndexedPng(saved);
}

function samePicture(one, other) {
  return one.width === other.width && one.height === other.height
    && JSON.stringify(one.palette) === JSON.stringify(other.palette)
    && Buffer.compare(Buffer.from(one.attributes), Buffer.from(other.attributes)) === 0;
}

const shown = (picture) => `${picture.width} x ${picture.height}, palette ${JSON.stringify(picture.palette.slice(0, 2))}...`;

async function withPage(browser, url, work) {
  const page = await browser.newPage({ viewport: { width: 800, height: 600 }, acceptDownloads: true });
  try {
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(url);
    await page.waitForFunction(() => window.ballistika && ballistika.session().length > 0, null, { timeout: 30000 })
      .catch(() => fail(`${url}: the lesson never reached its first keyboard read`));
    const result = await work(page);
    if (errors.length) fail(`${url}: the page failed:\n${errors.join('\n')}`);
    return result;
  } finally {
    await page.close();
  }
}

async function main() {
  const [pagePath, , outputDir] = process.argv.slice(2);
  if (!outputDir) fail('usage: node address_test.js PAGE.html BALLISTIKA OUTPUT_DIR');
  if (!fs.existsSync(pagePath)) fail(`the page ${pagePath} is missing: build it with tools/build_web.sh`);
  fs.rmSync(outputDir, { recursive: true, force: true });
  fs.mkdirSync(outputDir, { recursive: true });
  const server = await servePage(pagePath);
  const browser = await launchChromium();
  try {
    const base = `http://127.0.0.1:${server.address().port}/ballistika.html`;
    const plain = await withPage(browser, `${base}?${plainQuery}`, async (page) => {
      const lines = await noticeLines(page);
      if (lines.length) fail(`the page without a bad parameter shows a notice: ${lines.join(' | ')}`);
      return menuPicture(page, outputDir, 'plain');
    });
    // The saved picture tells the style: one asked for differs from the plain one.
    const styled = await withPage(browser, `${base}?palette=paper&shape=4:3&${plainQuery}`,
      (page) => menuPicture(page, outputDir, 'styled'));
    if (samePicture(plain, styled)) fail('?palette=paper&shape=4:3 saves the same picture as the plain page');

    const report = [];
    for (const [index, { query, named }] of refusedValues.entries()) {
      await withPage(browser, `${base}?${query}&${plainQuery}`, async (page) => {
        const lines = await noticeLines(page);
        if (lines.length !== 1 || !lines[0].startsWith(named + refusal))
          fail(`?${query}: the notice is ${JSON.stringify(lines)}, not one line starting "${named}${refusal}"`);
        const picture = await menuPicture(page, outputDir, `refused-${index}`);
        if (!samePicture(picture, plain))
          fail(`?${query}: the menu saves ${shown(picture)}, the plain page ${shown(plain)}: the value was taken`);
        report.push(`?${query}: ${lines[0]}`);
      });
    }
    console.log(report.join('\n'));
    console.log(`address test passed: ${refusedValues.length} bad values each named in one notice, `
      + 'and the lesson started without them');
  } finally {
    await browser.close();
    server.close();
  }
}

runTest(main);
