#!/usr/bin/env node
// The teacher's hand on time in the page, in a real Chromium: the shot at 33
// degrees paused 1.5 s into its flight stands still (the canvas a second later is
// the same, the paced time does not move, Chromium uses no more CPU than while the
// lesson waits for a key), three steps run three tenths of a second of paced time,
// and once resumed the shot ends on the picture of a headless run of the same keys
// without any pause. Played once with the keys (Pause, Space, Ctrl+Space, Scroll
// Lock, Ctrl+comma) and once with the page's buttons under touch emulation, whose
// size, place beside the picture and names are checked too.
//
// Usage: node pause_test.js PAGE.html BALLISTIKA OUTPUT_DIR

'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const { chromiumCpuSeconds, launchChromium } = require('./chromium');
const { readIndexedPng } = require('./indexed_png');
const { servePage } = require('./page_server');
const { fail, runTest } = require('./test_failure');

const seedTime = '12:00:00.00';
const stepSeconds = 0.1;
// The costliest screen operation of a flight is well under this.
const oneOperation = 0.01;
const buttonIds = ['fullscreen', 'save-picture', 'pause', 'step', 'slow'];

// The keys the lesson reads, as a key script names them.
const lessonKeys = [['Enter', '<Enter>'], ['ArrowDown', '<Down>'], ['Enter', '<Enter>'], ['3', '3'], ['3', '3']];

async function keysRead(page) {
  return page.evaluate(() => ballistika.session().filter((entry) => 'key' in entry).length);
}

async function waitFor(page, what, test, seconds = 10) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > deadline) fail(`${what} did not happen within ${seconds} s`);
    await page.waitForTimeout(25);
  }
}

async function pressForLesson(page, press) {
  const before = await keysRead(page);
  await page.keyboard.press(press);
  await waitFor(page, `the lesson reading ${press}`, async () => (await keysRead(page)) > before);
}

const badge = (page) => page.evaluate(() => {
  const shown = document.getElementById('time-badge');
  return shown.hidden ? '' : shown.textContent;
});

// The canvas as the page shows it, as one string.
const canvasPixels = (page) => page.evaluate(() => {
  const canvas = document.getElementById('screen');
  return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data).join();
});

const pacedSeconds = (page) => page.evaluate(() => ballistika.pacedSeconds());

// Paced time that has stopped moving: the same over a few looks in a row.
async function settledPacedSeconds(page) {
  let last = -1;
  let same = 0;
  return waitFor(page, 'the paced time coming to rest', async () => {
    const now = await pacedSeconds(page);
    same = now === last ? same + 1 : 0;
    last = now;
    return same >= 8 ? { seconds: now } : null;
  }).then((rest) => rest.seconds);
}

async function expectBadge(page, wanted) {
  await waitFor(page, `the badge saying "${wanted}"`, async () => (await badge(page)) === wanted);
}

// The page's buttons: large enough for a finger, never over the picture, named.
async function checkButtons(page, layout) {
  const boxes = await page.evaluate((ids) => {
    const box = (element) => { const r = element.getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height }; };
    return {
      canvas: box(document.getElementById('screen')),
      buttons: ids.map((id) => {
        const button = document.getElementById(id);
        return { id, ...box(button), name: button.getAttribute('aria-label') || '' };
      }),
    };
  }, buttonIds);
  const { canvas } = boxes;
  for (const button of boxes.buttons) {
    if (button.w < 44 || button.h < 44) fail(`${layout}: the button ${button.id} is ${button.w} x ${button.h}, under 44 x 44`);
    const apart = button.x >= canvas.x + canvas.w || button.x + button.w <= canvas.x
      || button.y >= canvas.y + canvas.h || button.y + button.h <= canvas.y;
    if (!apart) fail(`${layout}: the button ${button.id} lies over the picture`);
    if (!button.name.trim()) fail(`${layout}: the button ${button.id} has no accessible name`);
  }
  for (const [id, keyName] of [['pause', 'Pause'], ['step', 'Пробел'], ['slow', 'Scroll Lock']]) {
    const name = boxes.buttons.find((button) => button.id === id).name;
    if (!name.includes(keyName)) fail(`${layout}: the ${id} button's name "${name}" does not name its key ${keyName}`);
  }
}

// The session's keyboard reads as a key script, with a shot where the test asked
// for its end picture.
function replayScript(session, keyNames) {
  const items = [`<clock ${seedTime}>`];
  let next = 0;
  for (const entry of session) {
    if ('idle' in entry) items.push(`<idle ${entry.idle}>`);
    else if ('shot' in entry) items.push(`<shot ${entry.shot}>`);
    else items.push(keyNames[next++] || fail(`the lesson read a key [${entry.key}] the test never gave it`));
  }
  if (next !== keyNames.length) fail(`the lesson read ${next} keys, not the ${keyNames.length} given: a time key reached it`);
  return items.join('');
}

function expectSameAsHeadless(ballistika, session, keyNames, shot, outputDir) {
  fs.mkdirSync(outputDir, { recursive: true });
  const scriptPath = path.join(outputDir, 'session.keys');
  fs.writeFileSync(scriptPath, replayScript(session, keyNames));
  const run = childProcess.spawnSync(ballistika, ['--headless', '--keys-file', scriptPath, '--out', outputDir], { encoding: 'utf8' });
  if (run.status !== 3) fail(`the headless run of ${scriptPath} ended with status ${run.status}: ${run.stderr}`);
  const headless = readIndexedPng(path.join(outputDir, 'end.png'));
  let differing = 0;
  for (let at = 0; at < shot.attributes.length; ++at) if (shot.attributes[at] !== headless.attributes[at]) ++differing;
  if (differing) fail(`the end of the paused shot differs from the unpaused headless run in ${differing} pixels (${outputDir})`);
}

// The menu, the shot's page and the angle; resolves once the lesson has read them all.
async function upToTheAngle(page) {
  for (const [press] of lessonKeys) await pressForLesson(page, press);
}

// Time actions by keys or by taps on the buttons.
const byKeys = {
  name: 'keys',
  pause: (page) => page.keyboard.press('Pause'),
  step: (page) => page.keyboard.press('Space'),
  resume: (page) => page.keyboard.press('Control+Space'),
  slow: (page) => page.keyboard.press('ScrollLock'),
  unslow: (page) => page.keyboard.press('Control+Comma'),
};
const byTouch = {
  name: 'buttons',
  pause: (page) => page.tap('#pause'),
  step: (page) => page.tap('#step'),
  resume: (page) => page.tap('#pause'),
  slow: (page) => page.tap('#slow'),
  unslow: (page) => page.tap('#slow'),
};

// The keyboard reads so far that found no key.
const idleReads = (page) => page.evaluate(() => ballistika.session().reduce((sum, entry) => sum + (entry.idle || 0), 0));

async function playPausedShot(page, hand, ballistika, outputDir) {
  await waitFor(page, 'the title\'s bursts', async () => (await idleReads(page)) >= 10);
  await upToTheAngle(page);
  const idleBefore = chromiumCpuSeconds();
  await page.waitForTimeout(2000);
  const idleCpu = chromiumCpuSeconds() - idleBefore;

  await pressForLesson(page, 'Enter');
  const firedAt = await pacedSeconds(page);
  await waitFor(page, 'the shell 1.5 s into its flight', async () => (await pacedSeconds(page)) >= firedAt + 1.5);
  await hand.pause(page);
  await expectBadge(page, 'пауза');
  const pressed = await page.evaluate(() => document.getElementById('pause').getAttribute('aria-pressed'));
  if (pressed !== 'true') fail(`${hand.name}: paused, the pause button is not shown pressed`);
  const pausedAt = await settledPacedSeconds(page);
  const first = await canvasPixels(page);
  await page.waitForTimeout(1000);
  const second = await canvasPixels(page);
  if (first !== second) fail(`${hand.name}: the canvas changed during the pause`);
  const cpuBefore = chromiumCpuSeconds();
  await page.waitForTimeout(2000);
  const pausedCpu = chromiumCpuSeconds() - cpuBefore;
  if ((await pacedSeconds(page)) !== pausedAt) fail(`${hand.name}: paced time moved during the pause`);
  console.log(`${hand.name}: CPU over 2 s waiting for a key ${idleCpu.toFixed(2)} s, paused ${pausedCpu.toFixed(2)} s`);
  // A page that kept drawing or polling would take most of a core; the allowance
  // is 5 % of a core over the idle figure, for a busy machine.
  if (pausedCpu > idleCpu + 0.1) fail(`${hand.name}: paused, Chromium used ${pausedCpu} s of CPU in 2 s; waiting, ${idleCpu} s`);

  for (let step = 1; step <= 3; ++step) {
    await hand.step(page);
    await waitFor(page, `step ${step}`, async () => (await pacedSeconds(page)) >= pausedAt + step * stepSeconds - 1e-9);
  }
  const stepped = (await settledPacedSeconds(page)) - pausedAt;
  if (stepped < 3 * stepSeconds - 1e-9 || stepped > 3 * stepSeconds + oneOperation)
    fail(`${hand.name}: three steps ran ${stepped} s of paced time, not 0.3 s`);
  if ((await canvasPixels(page)) === second) fail(`${hand.name}: three steps did not move the flight on`);
  await expectBadge(page, 'пауза');

  await hand.resume(page);
  await expectBadge(page, '');
  await page.evaluate(() => ballistika.requestSnapshot('end', true));
  const handle = await page.waitForFunction(() => ballistika.snapshot('end'), null, { timeout: 60000, polling: 100 })
    .catch(() => fail(`${hand.name}: after the resume the lesson never came to the replay prompt`));
  const shot = await handle.jsonValue();
  const session = await page.evaluate(() => ballistika.session());
  expectSameAsHeadless(ballistika, session, [...lessonKeys.map(([, name]) => name), '<Enter>'], shot, outputDir);

  await hand.slow(page);
  await expectBadge(page, 'скорость 0,25');
  if ((await page.evaluate(() => document.getElementById('slow').getAttribute('aria-pressed'))) !== 'true')
    fail(`${hand.name}: slowed, the slow-motion button is not shown pressed`);
  await hand.unslow(page);
  await expectBadge(page, '');

  const spoken = (await page.evaluate(() => ballistika.transcript())).join('\n');
  for (const line of ['Пауза', 'Шаг', 'Урок продолжается', 'Замедление, скорость 0,25', 'Обычная скорость'])
    if (!spoken.split('\n').includes(line)) fail(`${hand.name}: the screen reader was not told "${line}"`);
}

async function playInPage(browser, url, hand, contextOptions, ballistika, outputDir) {
  const context = await browser.newContext(contextOptions);
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(url);
    await page.waitForFunction(() => window.ballistika && ballistika.session().length > 0, null, { timeout: 30000 });
    await checkButtons(page, `${contextOptions.viewport.width} x ${contextOptions.viewport.height}`);
    await playPausedShot(page, hand, ballistika, outputDir);
    if (errors.length) fail(`${hand.name}: the page reported errors:\n${errors.join('\n')}`);
  } finally {
    await context.close();
  }
}

async function checkPortraitButtons(browser, url) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  try {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.ballistika && ballistika.session().length > 0, null, { timeout: 30000 });
    await checkButtons(page, '390 x 844');
  } finally {
    await context.close();
  }
}

async function main() {
  const [pagePath, ballistika, outputDir] = process.argv.slice(2);
  if (!outputDir) fail('usage: node pause_test.js PAGE.html BALLISTIKA OUTPUT_DIR');
  if (!fs.existsSync(pagePath)) fail(`the page ${pagePath} is missing: build it with tools/build_web.sh`);
  fs.rmSync(outputDir, { recursive: true, force: true });
  fs.mkdirSync(outputDir, { recursive: true });

  const server = await servePage(pagePath);
  const browser = await launchChromium();
  try {
    const url = `http://127.0.0.1:${server.address().port}/ballistika.html?clock=${seedTime}`;
    await playInPage(browser, url, byKeys, { viewport: { width: 1280, height: 960 } }, ballistika, path.join(outputDir, 'keys'));
    await playInPage(browser, url, byTouch, { viewport: { width: 800, height: 600 }, hasTouch: true }, ballistika,
      path.join(outputDir, 'buttons'));
    await checkPortraitButtons(browser, url);
    console.log('pause test passed: paused, stepped and resumed by the keys and by the buttons');
  } finally {
    await browser.close();
    server.close();
  }
}

runTest(main);
