#!/usr/bin/env node
// What the page tells a screen reader, in a real Chromium: over a session (the
// title, the menu moved down twice and up once, the task, 45 typed and entered,
// the miss, the replay prompt) the texts of the page's live region, line by line,
// equal the transcript of a headless run of the same keys; the canvas is an
// application with a Russian label that says how it is played, so that a screen
// reader passes the keys to it (and the check fails for the canvas as an image);
// the full-screen button is reached by Tab, says what it does and gives the focus
// back to the lesson; axe-core finds no violations, with the lesson on the page
// and after its end.
//
// Usage: node reader_test.js PAGE.html BALLISTIKA OUTPUT_DIR

'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const { launchChromium } = require('./chromium');
const { requireInstalled } = require('./npm_module');
const { servePage } = require('./page_server');
const { TestFailure, fail, runTest } = require('./test_failure');

// ---- The session ------------------------------------------------------------------

const seedTime = '12:00:00.00';
// Each key with what the reader is told once the lesson has read it, so that the
// page is given a key only when it has said all it had to say before it.
const session = [
  { press: null, script: '', until: 'НАЖМИТЕ ВВОД' },
  { press: 'Enter', script: '<Enter>', until: 'Полное условие, 1 из 4' },
  { press: 'ArrowDown', script: '<Down>', until: 'Краткое условие и ввод ответа, 2 из 4' },
  { press: 'ArrowDown', script: '<Down>', until: 'Решение задачи, 3 из 4' },
  { press: 'ArrowUp', script: '<Up>', until: 'Краткое условие и ввод ответа, 2 из 4' },
  { press: 'Enter', script: '<Enter>', until: 'альфа = ?' },
  { press: '4', script: '4', until: '4' },
  { press: '5', script: '5', until: '5' },
  { press: 'Enter', script: '<Enter>', until: 'ХОЧЕШЬ ЕЩЕ РАЗ СТРЕЛЬНУТЬ? Y/N' },
];

// Every text the live region is given, seen as the page changes it.
function watchReaderRegion() {
  window.readerTexts = [];
  document.addEventListener('DOMContentLoaded', () => {
    const reader = document.getElementById('reader');
    new MutationObserver(() => {
      if (reader.textContent !== '') window.readerTexts.push(reader.textContent);
    }).observe(reader, { childList: true, characterData: true, subtree: true });
  });
}

async function liveRegionLines(page) {
  const texts = await page.evaluate(() => window.readerTexts);
  return texts.flatMap((text) => text.split('\n'));
}

async function playSession(page) {
  for (const step of session) {
    const before = step.press ? (await liveRegionLines(page)).length : 0;
    if (step.press) await page.keyboard.press(step.press);
    await page.waitForFunction(([count, line]) => {
      const lines = window.readerTexts.flatMap((text) => text.split('\n'));
      return lines.length > count && lines.includes(line, count);
    }, [before, step.until], { timeout: 60000, polling: 50 })
      .catch(async () => fail(`after ${step.script || 'the start'} the reader was never told "${step.until}"; `
        + `it was told:\n${(await liveRegionLines(page)).join('\n')}`));
  }
  // The replay prompt is printed again on every poll; it must not be said again,
  // however many polls follow.
  const polled = await page.evaluate(() => ballistika.session().reduce((sum, entry) => sum + (entry.idle || 0), 0));
  await page.waitForFunction((count) => ballistika.session().reduce((sum, entry) => sum + (entry.idle || 0), 0) >= count,
    polled + 20, { timeout: 60000, polling: 50 }).catch(() => fail('the lesson stopped polling at the replay prompt'));
}

function headlessTranscript(ballistika, outputDir) {
  const transcriptPath = path.join(outputDir, 'transcript.txt');
  const keys = `<clock ${seedTime}>${session.map((step) => step.script).join('')}`;
  const run = childProcess.spawnSync(ballistika,
    ['--headless', '--keys', keys, '--out', outputDir, '--transcript', transcriptPath], { encoding: 'utf8' });
  if (run.error) fail(`cannot run ${ballistika}: ${run.error.message}`);
  if (run.status !== 3) fail(`the headless run ended with status ${run.status}: ${run.stderr.trim()}`);
  return fs.readFileSync(transcriptPath, 'utf8').split('\n').slice(0, -1);
}

function compareLines(live, transcript) {
  const differing = live.findIndex((line, at) => line !== transcript[at]);
  if (differing >= 0 || live.length !== transcript.length) {
    const at = differing >= 0 ? differing : Math.min(live.length, transcript.length);
    fail(`the live region differs from the transcript at line ${at + 1}: `
      + `"${live[at]}" in the page, "${transcript[at]}" in the transcript\n`
      + `page:\n${live.join('\n')}\ntranscript:\n${transcript.join('\n')}`);
  }
  for (let at = 1; at < live.length; ++at)
    if (live[at] === live[at - 1]) fail(`"${live[at]}" was said twice in a row (line ${at + 1})`);
}

// ---- The page's frame ---------------------------------------------------------------

async function keysRead(page) {
  return page.evaluate(() => ballistika.session().filter((entry) => 'key' in entry).length);
}

// Coming into the page with Tab (from the browser's own bar, where the first Tab
// after the page's last element goes) the button is the first stop; it names
// what it does, Enter presses it and the lesson has the focus again, the keys
// never reaching the lesson.
async function checkFullScreenButton(page) {
  const language = await page.evaluate(() => document.documentElement.lang);
  if (language !== 'ru') fail(`the document's language is "${language}", not ru`);
  await page.evaluate(() => document.activeElement.blur());
  const before = await keysRead(page);
  await page.keyboard.press('Tab');
  const left = await page.evaluate(() => document.activeElement === document.body);
  if (!left) fail('Tab after the page\'s last element did not leave the page');
  await page.keyboard.press('Tab');
  const reached = await page.evaluate(() => ({
    id: document.activeElement.id,
    name: document.activeElement.getAttribute('aria-label'),
  }));
  if (reached.id !== 'fullscreen') fail(`Tab into the page reached "${reached.id}", not the full-screen button`);
  if (!/во весь экран/.test(reached.name)) fail(`the full-screen button is named "${reached.name}"`);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'screen', null,
    { timeout: 5000 }).catch(() => fail('after the full-screen button the focus is not back on the lesson'));
  // The browser may refuse full screen; when it shows it, the button says how to leave.
  const full = await page.waitForFunction(() => document.fullscreenElement, null, { timeout: 5000 })
    .then(() => true, () => false);
  const relabelled = await page.waitForFunction(
    () => /Выйти/.test(document.getElementById('fullscreen').getAttribute('aria-label')), null, { timeout: 5000 })
    .then(() => true, () => false);
  if (full && !relabelled) fail('in full screen the button still offers to show the lesson in full screen');
  // The keys reach the lesson in order: the first it reads after the button is
  // the n pressed after it, which answers the replay prompt.
  await page.keyboard.press('n');
  await page.waitForFunction((count) => ballistika.session().filter((entry) => 'key' in entry).length > count,
    before, { timeout: 30000, polling: 50 }).catch(() => fail('the lesson never read the n pressed after the button'));
  const read = await page.evaluate((at) => ballistika.session().filter((entry) => 'key' in entry)[at].key, before);
  if (read.join() !== [0, 0x6e].join()) fail(`a key pressed on the full-screen button reached the lesson as [${read}]`);
  if (full) await page.evaluate(() => document.exitFullscreen());
  return full;
}

// A screen reader in browse mode keeps the keys for its own commands, except in an
// application, which gets them as they are typed.
async function checkApplicationRole(page) {
  const canvas = await page.evaluate(() => {
    const screen = document.getElementById('screen');
    return { role: screen.getAttribute('role'), label: screen.getAttribute('aria-label') || '' };
  });
  if (canvas.role !== 'application') fail(`the canvas has role "${canvas.role}", not application: a reader keeps its keys`);
  for (const word of ['стрелк', 'цифр', 'Ввод'])
    if (!canvas.label.includes(word)) fail(`the canvas's label does not say how the lesson is played (${word}): "${canvas.label}"`);
}

// The same page with the canvas as an image fails the check.
async function checkPlantedImageRole(browser, pagePath, outputDir) {
  const html = fs.readFileSync(pagePath, 'utf8');
  const planted = html.replace(/(<canvas id="screen"[^>]*)role="application"/, '$1role="img"');
  if (planted === html) fail('the page has no canvas with role="application" to plant an image in');
  const plantedPath = path.join(outputDir, 'image_role.html');
  fs.writeFileSync(plantedPath, planted);
  const server = await servePage(plantedPath);
  const page = await browser.newPage();
  try {
    await page.goto(`http://127.0.0.1:${server.address().port}/ballistika.html`);
    const failure = await checkApplicationRole(page).then(() => null, (error) => error);
    if (!(failure instanceof TestFailure)) fail('the check of the canvas\'s role passes a canvas with role="img"');
    return failure.message;
  } finally {
    await page.close();
    server.close();
  }
}

async function checkAccessibility(AxeBuilder, page, when) {
  const result = await new AxeBuilder({ page }).analyze();
  if (result.violations.length) {
    const found = result.violations.map((violation) =>
      `${violation.id}: ${violation.help} (${violation.nodes.map((node) => node.target.join(' ')).join(', ')})`);
    fail(`axe-core found ${result.violations.length} violations ${when}:\n${found.join('\n')}`);
  }
  return result.passes.length;
}

// From the menu, where the n after the full-screen button has gone.
async function endLesson(page) {
  for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter']) await page.keyboard.press(key);
  await page.waitForFunction(() => ballistika.ended(), null, { timeout: 30000 })
    .catch(() => fail('the lesson did not end by its menu'));
}

async function main() {
  const [pagePath, ballistika, outputDir] = process.argv.slice(2);
  if (!outputDir) fail('usage: node reader_test.js PAGE.html BALLISTIKA OUTPUT_DIR');
  if (!fs.existsSync(pagePath)) fail(`the page ${pagePath} is missing: build it with tools/build_web.sh`);
  const { AxeBuilder } = requireInstalled('@axe-core/playwright');
  fs.rmSync(outputDir, { recursive: true, force: true });
  fs.mkdirSync(outputDir, { recursive: true });
  const transcript = headlessTranscript(ballistika, outputDir);

  const server = await servePage(pagePath);
  const browser = await launchChromium();
  try {
    // axe-core opens a page of its own in the context.
    const context = await browser.newContext({ viewport: { width: 1280, height: 960 } });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.addInitScript(watchReaderRegion);
    await page.goto(`http://127.0.0.1:${server.address().port}/ballistika.html?clock=${seedTime}`);
    await page.waitForFunction(() => window.ballistika && ballistika.session().length > 0, null, { timeout: 30000 });

    await playSession(page);
    const live = await liveRegionLines(page);
    compareLines(live, transcript);
    const kept = await page.evaluate(() => ballistika.transcript());
    if (kept.join('\n') !== live.join('\n')) fail('the page\'s own transcript differs from its live region');
    fs.writeFileSync(path.join(outputDir, 'live_region.txt'), `${live.join('\n')}\n`);

    await checkApplicationRole(page);
    const plantedFailure = await checkPlantedImageRole(browser, pagePath, outputDir);
    const passedDuring = await checkAccessibility(AxeBuilder, page, 'with the lesson on the page');
    const fullScreen = await checkFullScreenButton(page);
    await endLesson(page);
    const passedAfter = await checkAccessibility(AxeBuilder, page, 'after the lesson ended');
    if (errors.length) fail(`the page reported errors:\n${errors.join('\n')}`);
    console.log(`reader test passed: ${live.length} lines in the live region equal the transcript; `
      + `the canvas is an application (as an image it fails: "${plantedFailure}"); `
      + `the full-screen button reached by Tab${fullScreen ? ' (and full screen shown)' : ''}; `
      + `axe-core: 0 violations (${passedDuring} and ${passedAfter} rules passed)`);
  } finally {
    await browser.close();
    server.close();
  }
}

runTest(main);
