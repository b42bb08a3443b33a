#!/usr/bin/env node
// The page's language, in a real Chromium: ?lang= chooses it, else the browser's
// languages (a context whose navigator.languages is ['be']), else Russian; an
// unknown ?lang= is named in a notice and the lesson runs in Russian. In each, the
// page's lang attribute, title, buttons and the words of the lesson's end are the
// language's, the reader is told the lesson's texts in it, the statement page is
// the picture the desktop program draws in that language, and axe-core finds no
// violations.
//
// Usage: node language_test.js PAGE.html BALLISTIKA OUTPUT_DIR

'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const { launchChromium } = require('./chromium');
const { readIndexedPng } = require('./indexed_png');
const { requireInstalled } = require('./npm_module');
const { servePage } = require('./page_server');
const { fail, runTest } = require('./test_failure');

const seedTime = '12:00:00.00';

// What each language's page says: its title, the full-screen button, the first
// line the reader is told (the title page's first line).
const expected = {
  ru: { title: 'Баллистика: урок физики', button: 'Показать урок во весь экран (Alt+Enter)',
    firstLine: 'ПРОГРАММА ПО ИНФОРМАТИКЕ И ФИЗИКЕ', ended: 'Урок окончен.' },
  be: { title: 'Балістыка: урок фізікі', button: 'Паказаць урок на ўвесь экран (Alt+Enter)',
    firstLine: 'ПРАГРАМА ПА ІНФАРМАТЫЦЫ І ФІЗІЦЫ', ended: 'Урок скончаны.' },
  kk: { title: 'Баллистика: физика сабағы', button: 'Сабақты толық экранда көрсету (Alt+Enter)',
    firstLine: 'ИНФОРМАТИКА ЖӘНЕ ФИЗИКА БОЙЫНША БАҒДАРЛАМА', ended: 'Сабақ аяқталды.' },
  en: { title: 'Ballistics: a physics lesson', button: 'Show the lesson full screen (Alt+Enter)',
    firstLine: 'A PROGRAM IN COMPUTER SCIENCE AND PHYSICS', ended: 'The lesson is over.' },
};

const cases = [
  { name: 'lang=kk', query: 'lang=kk', locale: 'ru-RU', language: 'kk' },
  { name: 'the browser\'s be', query: '', locale: 'be', language: 'be' },
  { name: 'lang=en over the browser\'s be', query: 'lang=en', locale: 'be', language: 'en' },
  { name: 'no language the lesson has', query: '', locale: 'de-DE', language: 'ru' },
  { name: 'an unknown lang=', query: 'lang=xx', locale: 'be', language: 'ru',
    notice: "lang='xx' в адресе не подходит (нужно ru, en, uk, be или kk): урок идёт на русском." },
];

// The statement page as the desktop program draws it in the language.
function desktopStatement(ballistika, outputDir, language) {
  const folder = path.join(outputDir, `desktop-${language}`);
  const run = childProcess.spawnSync(ballistika, ['--headless', '--lang', language, '--clock', seedTime,
    '--keys', '<Enter><Enter><shot statement>', '--out', folder], { encoding: 'utf8' });
  if (run.status !== 3) fail(`the desktop program ended with ${run.status}: ${run.stderr}`);
  return readIndexedPng(path.join(folder, 'statement.png'));
}

async function settled(page, name) {
  await page.evaluate((shot) => ballistika.requestSnapshot(shot, true), name);
  return page.waitForFunction((shot) => ballistika.snapshot(shot), name, { timeout: 60000, polling: 100 })
    .then((handle) => handle.jsonValue())
    .catch(() => fail(`the lesson never settled at "${name}"`));
}

async function checkAccessibility(AxeBuilder, page, when) {
  const result = await new AxeBuilder({ page }).analyze();
  if (result.violations.length) {
    const found = result.violations.map((violation) =>
      `${violation.id}: ${violation.help} (${violation.nodes.map((node) => node.target.join(' ')).join(', ')})`);
    fail(`axe-core found ${result.violations.length} violations ${when}:\n${found.join('\n')}`);
  }
}

async function playCase(browser, base, AxeBuilder, desktop, testCase) {
  const words = expected[testCase.language];
  const context = await browser.newContext({ viewport: { width: 1280, height: 960 }, locale: testCase.locale });
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const query = [testCase.query, `clock=${seedTime}`, 'speed=0'].filter((part) => part).join('&');
    await page.goto(`${base}?${query}`);
    await page.waitForFunction(() => window.ballistika && ballistika.session().length > 0, null, { timeout: 30000 })
      .catch(() => fail(`${testCase.name}: the lesson never reached its first keyboard read`));
    const shown = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      title: document.title,
      heading: document.querySelector('h1').textContent,
      button: document.getElementById('fullscreen').getAttribute('aria-label'),
      notices: Array.from(document.getElementById('notice').children, (line) => line.textContent),
    }));
    if (shown.lang !== testCase.language) fail(`${testCase.name}: the page's lang is "${shown.lang}"`);
    if (shown.title !== words.title || shown.heading !== words.title)
      fail(`${testCase.name}: the title is "${shown.title}", the heading "${shown.heading}"`);
    if (shown.button !== words.button) fail(`${testCase.name}: the full-screen button says "${shown.button}"`);
    const notices = testCase.notice ? [testCase.notice] : [];
    if (JSON.stringify(shown.notices) !== JSON.stringify(notices))
      fail(`${testCase.name}: the notices are ${JSON.stringify(shown.notices)}, not ${JSON.stringify(notices)}`);

    await page.focus('#screen');
    await settled(page, 'title');
    const heard = await page.evaluate(() => ballistika.transcript());
    if (heard[0] !== words.firstLine) fail(`${testCase.name}: the reader is first told "${heard[0]}"`);
    await page.keyboard.press('Enter');
    await settled(page, 'menu');
    await page.keyboard.press('Enter');
    const statement = await settled(page, 'statement');
    const drawn = desktop[testCase.language];
    if (!Buffer.from(statement.attributes).equals(Buffer.from(drawn.attributes)))
      fail(`${testCase.name}: the statement page differs from the desktop program's in ${testCase.language}`);
    await checkAccessibility(AxeBuilder, page, `${testCase.name}, with the lesson on the page`);

    for (const key of ['Enter', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter']) await page.keyboard.press(key);
    await page.waitForFunction(() => ballistika.ended(), null, { timeout: 30000 })
      .catch(() => fail(`${testCase.name}: the lesson did not end by its menu`));
    const ended = await page.evaluate(() => ({
      words: document.querySelector('#ended p').textContent,
      last: ballistika.transcript().at(-1),
    }));
    if (ended.words !== words.ended || ended.last !== words.ended)
      fail(`${testCase.name}: the end says "${ended.words}", the reader last heard "${ended.last}"`);
    await checkAccessibility(AxeBuilder, page, `${testCase.name}, after the lesson ended`);
    if (errors.length) fail(`${testCase.name}: the page reported errors:\n${errors.join('\n')}`);
    return `${testCase.name}: lang="${shown.lang}", "${shown.title}", first heard "${heard[0]}"`
      + (testCase.notice ? `, notice "${shown.notices[0]}"` : '');
  } finally {
    await context.close();
  }
}

async function main() {
  const [pagePath, ballistika, outputDir] = process.argv.slice(2);
  if (!outputDir) fail('usage: node language_test.js PAGE.html BALLISTIKA OUTPUT_DIR');
  if (!fs.existsSync(pagePath)) fail(`the page ${pagePath} is missing: build it with tools/build_web.sh`);
  const { AxeBuilder } = requireInstalled('@axe-core/playwright');
  fs.rmSync(outputDir, { recursive: true, force: true });
  fs.mkdirSync(outputDir, { recursive: true });
  const desktop = Object.fromEntries(Object.keys(expected).map((language) =>
    [language, desktopStatement(ballistika, outputDir, language)]));

  const server = await servePage(pagePath);
  const browser = await launchChromium();
  try {
    const base = `http://127.0.0.1:${server.address().port}/ballistika.html`;
    const report = [];
    for (const testCase of cases) report.push(await playCase(browser, base, AxeBuilder, desktop, testCase));
    console.log(report.join('\n'));
    console.log(`language test passed: ${cases.length} pages, each in its language, as the desktop draws it, `
      + 'axe-core: 0 violations');
  } finally {
    await browser.close();
    server.close();
  }
}

runTest(main);
