#!/usr/bin/env node
// The page's saved pictures in a real Chromium: PrtSc and the "save picture"
// button each download the screen as it stands, a PNG with the pixels and the
// palette of a headless run's picture of the same moment; in the screen's
// colours, and on paper at 4:3 as the page's address asks. The lesson never
// reads the key.
//
// Usage: node save_picture_test.js PAGE.html BALLISTIKA OUTPUT_DIR

'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const { launchChromium } = require('./chromium');
const { readIndexedPng } = require('./indexed_png');
const { servePage } = require('./page_server');
const { fail, runTest } = require('./test_failure');

const seedTime = '12:00:00.00';

// The key script item of a key the lesson read: [kind, value] as the session logs it.
function scriptItem([kind, value]) {
  if (kind === 0 && value === 13) return '<Enter>';
  if (kind === 1 && value === 80) return '<Down>';
  if (kind === 0 && ((value >= 0x30 && value <= 0x39) || value === 0x6e)) return String.fromCharCode(value);
  fail(`the lesson read a key [${kind}, ${value}] this test never presses`);
}

function replayScript(session) {
  const items = session.map((entry) => {
    if ('idle' in entry) return `<idle ${entry.idle}>`;
    if ('shot' in entry) return `<shot ${entry.shot}>`;
    return scriptItem(entry.key);
  });
  return `<clock ${seedTime}>${items.join('')}`;
}

function runHeadless(ballistika, script, styleArguments, outputDir) {
  const scriptPath = path.join(outputDir, 'session.keys');
  fs.writeFileSync(scriptPath, script);
  const run = childProcess.spawnSync(ballistika,
    ['--headless', '--keys-file', scriptPath, '--out', outputDir, ...styleArguments], { encoding: 'utf8' });
  if (run.error) fail(`cannot run ${ballistika}: ${run.error.message}`);
  if (run.status !== 3) fail(`the headless replay ended with status ${run.status}: ${run.stderr.trim()}`);
}

function expectSamePicture(what, savedPath, headlessPath) {
  const saved = readIndexedPng(savedPath);
  const headless = readIndexedPng(headlessPath);
  if (saved.width !== headless.width || saved.height !== headless.height)
    fail(`${what} is ${saved.width} x ${saved.height}, the headless picture ${headless.width} x ${headless.height}`);
  if (saved.palette.length !== 16) fail(`${what} has ${saved.palette.length} palette entries, not 16`);
  for (let at = 0; at < saved.attributes.length; ++at) {
    if (saved.attributes[at] !== headless.attributes[at]) {
      const x = at % saved.width;
      const y = Math.floor(at / saved.width);
      fail(`${what}: pixel (${x}, ${y}) is ${saved.attributes[at]}, headless ${headless.attributes[at]}`);
    }
  }
  for (let entry = 0; entry < 16; ++entry) {
    if (saved.palette[entry].join() !== headless.palette[entry].join())
      fail(`${what}: palette entry ${entry} is ${saved.palette[entry]}, headless ${headless.palette[entry]}`);
  }
}

async function download(page, action, outputDir, name) {
  const [file] = await Promise.all([
    page.waitForEvent('download', { timeout: 10000 }).catch(() => fail(`${name} downloaded nothing`)),
    action(),
  ]);
  if (!/^ballistika-\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.png$/.test(file.suggestedFilename()))
    fail(`${name} downloaded "${file.suggestedFilename()}", not ballistika-DATE-TIME.png`);
  const savedPath = path.join(outputDir, `${name}.png`);
  await file.saveAs(savedPath);
  return savedPath;
}

const keysRead = (page) => page.evaluate(() => ballistika.session().filter((entry) => 'key' in entry).length);

// Shoots at 33 degrees, and saves the screen at the replay prompt by PrtSc and by
// the button.
async function playSession(browser, url, styleArguments, ballistika, outputDir) {
  fs.mkdirSync(outputDir, { recursive: true });
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 }, acceptDownloads: true });
  try {
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(url);
    await page.waitForFunction(() => window.ballistika && ballistika.session().length > 0, null, { timeout: 30000 });
    for (const key of ['Enter', 'ArrowDown', 'Enter', '3', '3', 'Enter']) await page.keyboard.press(key);
    await page.evaluate(() => ballistika.requestSnapshot('hit', true));
    await page.waitForFunction(() => ballistika.snapshot('hit'), null, { timeout: 60000, polling: 100 })
      .catch(() => fail('the lesson never settled at the replay prompt'));

    const before = await keysRead(page);
    const byKey = await download(page, () => page.keyboard.press('PrintScreen'), outputDir, 'prtsc');
    const byButton = await download(page, () => page.click('#save-picture'), outputDir, 'button');
    // The keys reach the lesson in order: the first it reads after PrtSc and the
    // button is the n pressed after them, which answers the replay prompt.
    await page.keyboard.press('n');
    await page.waitForFunction((count) => ballistika.session().filter((entry) => 'key' in entry).length > count,
      before, { timeout: 30000, polling: 50 }).catch(() => fail('the lesson never read the n pressed after the button'));
    const read = await page.evaluate((at) => ballistika.session().filter((entry) => 'key' in entry)[at].key, before);
    if (read.join() !== [0, 0x6e].join()) fail(`the lesson read a key [${read}] for PrtSc or the button`);
    const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
    if (focused !== 'screen') fail(`after the button the focus is on "${focused}", not the lesson's canvas`);
    if (errors.length) fail(`the page reported errors:\n${errors.join('\n')}`);

    runHeadless(ballistika, replayScript(await page.evaluate(() => ballistika.session())), styleArguments, outputDir);
    const headless = path.join(outputDir, 'hit.png');
    expectSamePicture('the picture PrtSc saved', byKey, headless);
    expectSamePicture('the picture the button saved', byButton, headless);
  } finally {
    await page.close();
  }
}

async function main() {
  const [pagePath, ballistika, outputDir] = process.argv.slice(2);
  if (!outputDir) fail('usage: node save_picture_test.js PAGE.html BALLISTIKA OUTPUT_DIR');
  if (!fs.existsSync(pagePath)) fail(`the page ${pagePath} is missing: build it with tools/build_web.sh`);
  fs.rmSync(outputDir, { recursive: true, force: true });
  const server = await servePage(pagePath);
  const browser = await launchChromium();
  try {
    const base = `http://127.0.0.1:${server.address().port}/ballistika.html?clock=${seedTime}&speed=0`;
    await playSession(browser, base, [], ballistika, path.join(outputDir, 'screen'));
    await playSession(browser, `${base}&palette=paper&shape=4:3`, ['--palette', 'paper', '--shape', '4:3'], ballistika,
      path.join(outputDir, 'paper'));
    console.log('save picture test passed: PrtSc and the button saved the headless pictures, on screen and on paper');
  } finally {
    await browser.close();
    server.close();
  }
}

runTest(main);
