#!/usr/bin/env node
// The lesson's web page in a real Chromium: a whole lesson played with the keyboard,
// every picture compared pixel for pixel with a headless run of the same keys.
//
// Usage: node browser_test.js PAGE.html BALLISTIKA OUTPUT_DIR
//   PAGE.html   the built page (tools/build_web.sh)
//   BALLISTIKA  the desktop program, for the headless run
//   OUTPUT_DIR  where the key script and both runs' pictures are written

'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const { launchChromium } = require('./chromium');
const { readIndexedPng, writeIndexedPng } = require('./indexed_png');
const { servePage } = require('./page_server');
const { fail, runTest } = require('./test_failure');

const seedTime = '12:00:00.00';
const width = 640;
const height = 350;
// As the reader is told it: the spaced marks go back to their word.
const hitMessage = 'Вы выполнили свою миссию. Россия благодарит Вас!!!';
const breakMessage = 'Hit any key to return to system';

const CHARACTER = 0;
const SCAN = 1;
const BREAK = 2;

// ---- Keys -------------------------------------------------------------------------

// A key the test presses: how Playwright presses it, how a key script names it, and
// the key the lesson must receive.
function key(press, script, kind, value) {
  return { press, script, expected: [kind, value] };
}
function typed(character) {
  const script = character === '<' ? '<lt>' : character;
  return key(character, script, CHARACTER, character.codePointAt(0));
}
// Russian letters cannot be pressed by name in Playwright; they go through CDP.
function russian(letter, cp866, code, virtualKey) {
  return { russian: { letter, code, virtualKey }, script: letter, expected: [CHARACTER, cp866] };
}

const enter = key('Enter', '<Enter>', CHARACTER, 13);
const down = key('ArrowDown', '<Down>', SCAN, 80);

// Keys the menu reads and ignores: the whole mapping of the keyboard's special keys.
const ignoredByMenu = [
  key('F1', '<F1>', SCAN, 59),
  key('F10', '<F10>', SCAN, 68),
  key('F12', '<F12>', SCAN, 134),
  key('Shift+F2', '<Shift+F2>', SCAN, 85),
  key('Control+F10', '<Ctrl+F10>', SCAN, 103),
  key('Alt+F12', '<Alt+F12>', SCAN, 140),
  key('Home', '<Home>', SCAN, 71),
  key('End', '<End>', SCAN, 79),
  key('PageUp', '<PgUp>', SCAN, 73),
  key('PageDown', '<PgDn>', SCAN, 81),
  key('Insert', '<Ins>', SCAN, 82),
  key('Delete', '<Del>', SCAN, 83),
  key('ArrowLeft', '<Left>', SCAN, 75),
  key('Control+ArrowRight', '<Ctrl+Right>', SCAN, 116),
  key('Control+Home', '<Ctrl+Home>', SCAN, 119),
  key('Control+PageUp', '<Ctrl+PgUp>', SCAN, 132),
  key('Tab', '<Tab>', CHARACTER, 9),
  key('Shift+Tab', '<Shift+Tab>', SCAN, 15),
  key('Escape', '<Esc>', CHARACTER, 27),
  key('Backspace', '<Backspace>', CHARACTER, 8),
  key('Control+Enter', '<Ctrl+Enter>', CHARACTER, 10),
  key('Control+KeyA', '<Ctrl+A>', CHARACTER, 1),
  key('Control+KeyC', '<Ctrl+C>', CHARACTER, 3),
  key('Control+KeyZ', '<Ctrl+Z>', CHARACTER, 26),
  key('Alt+KeyQ', '<Alt+Q>', SCAN, 16),
  key('Alt+KeyM', '<Alt+M>', SCAN, 50),
  key('Alt+Digit1', '<Alt+1>', SCAN, 120),
  key('Alt+Digit0', '<Alt+0>', SCAN, 129),
  key('Control+Pause', '<Ctrl+Break>', BREAK, 0),
  key('Control+Backspace', '<Ctrl+Backspace>', CHARACTER, 127),
  key('Control+Escape', '<Ctrl+Esc>', CHARACTER, 27),
  key('Control+Tab', '<Ctrl+Tab>', CHARACTER, 9),
  key('Control+BracketLeft', '<Ctrl+[>', CHARACTER, 27),
  key('Control+Backslash', '<Ctrl+\\>', CHARACTER, 28),
  key('Control+BracketRight', '<Ctrl+]>', CHARACTER, 29),
  key('Control+Digit6', '<Ctrl+6>', CHARACTER, 30),
  key('Control+Minus', '<Ctrl+->', CHARACTER, 31),
  key('Control+Digit2', '<Ctrl+2>', SCAN, 3),
  key('Control+PrintScreen', '<Ctrl+PrtSc>', SCAN, 114),
  key('Alt+Minus', '<Alt+->', SCAN, 130),
  key('Alt+Equal', '<Alt+=>', SCAN, 131),
  typed('x'),
  typed('Q'),
  typed(' '),
  typed('<'),
  russian('Ж', 0x86, 'Semicolon', 186),
];

const digits = (text) => [...text].map(typed);

// The browser's own shortcuts: never taken from the browser, never given to the lesson.
const browserShortcuts = [
  { key: 'r', code: 'KeyR', ctrlKey: true },
  { key: 'F5', code: 'F5' },
  { key: 'w', code: 'KeyW', ctrlKey: true },
];

// ---- The page ---------------------------------------------------------------------

class LessonPage {
  constructor(page) {
    this.page = page;
    this.pressed = [];
  }

  async open(url) {
    this.cdp = await this.page.context().newCDPSession(this.page);
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.ballistika && ballistika.session().length > 0, null, { timeout: 30000 });
  }

  async keysRead() {
    return this.page.evaluate(() => ballistika.session().filter((entry) => 'key' in entry).length);
  }

  async press(entry) {
    if (entry.russian) {
      const { letter, code, virtualKey } = entry.russian;
      const event = { key: letter, code, text: letter, unmodifiedText: letter, windowsVirtualKeyCode: virtualKey };
      await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...event });
      await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
    } else {
      await this.page.keyboard.press(entry.press);
    }
    this.pressed.push(entry);
  }

  async pressAll(entries) {
    for (const entry of entries) await this.press(entry);
  }

  // Presses the key and waits until the lesson has read it.
  async pressAndWait(entry) {
    const before = await this.keysRead();
    await this.press(entry);
    const deadline = Date.now() + 10000;
    while ((await this.keysRead()) === before) {
      if (Date.now() > deadline) fail(`the lesson never read the key ${entry.script}`);
      await this.page.waitForTimeout(20);
    }
  }

  // Waits until the lesson has read the keyboard as often as given and found no
  // key: the title's bursts drawn for a while, say.
  async idleReads(count) {
    await this.page.waitForFunction((reads) => ballistika.session().reduce((sum, entry) => sum + (entry.idle || 0), 0) >= reads,
      count, { timeout: 60000, polling: 50 })
      .catch(() => fail(`the lesson never read the keyboard ${count} times without a key`));
  }

  // The key the lesson read as its COUNT-th (from 0), as [kind, value].
  async keyRead(count) {
    return this.page.evaluate((at) => ballistika.session().filter((entry) => 'key' in entry)[at].key, count);
  }

  async snapshot(name, settled) {
    console.log(`waiting for the picture "${name}"`);
    await this.page.evaluate(([shot, quiet]) => ballistika.requestSnapshot(shot, quiet), [name, settled]);
    const handle = await this.page.waitForFunction((shot) => ballistika.snapshot(shot) || (ballistika.ended() && 'ended'),
      name, { timeout: 120000, polling: 100 })
      .catch(() => fail(`no snapshot "${name}": the lesson never waited for a key with a settled picture`));
    const shot = await handle.jsonValue();
    if (shot === 'ended') fail(`no snapshot "${name}": the lesson ended before it waited for a key`);
    if (settled) await this.expectShown(name, shot);
    return shot;
  }

  // A settled picture is on the page's canvas by the time the lesson sleeps.
  async expectShown(name, shot) {
    const colours = shot.palette.map(colourOf);
    const differing = await this.page.evaluate(([attributes, palette]) => {
      const canvas = document.getElementById('screen');
      const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      for (let at = 0; at < attributes.length; ++at) {
        const expected = palette[attributes[at]];
        const pixel = [shown[4 * at], shown[4 * at + 1], shown[4 * at + 2]];
        if (pixel.join() !== expected.join())
          return `(${at % canvas.width}, ${Math.floor(at / canvas.width)}) shows ${pixel}, not ${expected}`;
      }
      return null;
    }, [shot.attributes, colours]);
    if (differing) fail(`the page's canvas does not show the lesson's picture "${name}": ${differing}`);
  }
}

// ---- Checks -----------------------------------------------------------------------

// The colour a palette entry (a 6-bit colour number) shows.
function colourOf(number) {
  const primary = (strong, weak) => 170 * ((number >> strong) & 1) + 85 * ((number >> weak) & 1);
  return [primary(2, 5), primary(1, 4), primary(0, 3)];
}

function comparePictures(name, browser, headlessPath, outputDir) {
  const browserPalette = browser.palette.map(colourOf);
  writeIndexedPng(path.join(outputDir, `browser-${name}.png`), width, height, browser.attributes, browserPalette);
  const headless = readIndexedPng(headlessPath);
  if (headless.width !== width || headless.height !== height)
    return `${name}: the headless picture is ${headless.width} x ${headless.height}`;
  let differing = 0;
  let first = null;
  for (let at = 0; at < width * height; ++at) {
    if (browser.attributes[at] === headless.attributes[at]) continue;
    ++differing;
    if (!first) first = { x: at % width, y: Math.floor(at / width), browser: browser.attributes[at], headless: headless.attributes[at] };
  }
  if (first)
    return `${name}: ${differing} pixels differ; first at (${first.x}, ${first.y}): browser attribute ${first.browser}, `
      + `headless ${first.headless} (see ${outputDir}/browser-${name}.png and ${name}.png)`;
  for (let attribute = 0; attribute < 16; ++attribute) {
    const shown = browserPalette[attribute].join(',');
    const expected = (headless.palette[attribute] || []).join(',');
    if (shown !== expected) return `${name}: palette entry ${attribute} shows ${shown} in the browser, ${expected} headless`;
  }
  return null;
}

// The key script that replays the browser's session: its empty reads, its keys as
// the test pressed them (each checked against what the lesson received) and its
// snapshots.
function replayScript(session, pressed) {
  const items = [`<clock ${seedTime}>`];
  let next = 0;
  for (const entry of session) {
    if ('idle' in entry) {
      items.push(`<idle ${entry.idle}>`);
    } else if ('shot' in entry) {
      items.push(`<shot ${entry.shot}>`);
    } else {
      const intended = pressed[next++];
      if (!intended) fail(`the lesson read a key [${entry.key}] that the test never pressed`);
      if (entry.key.join() !== intended.expected.join())
        fail(`pressing ${intended.script} gave the lesson [${entry.key}], expected [${intended.expected}]`);
      items.push(intended.script);
    }
  }
  if (next !== pressed.length) fail(`the lesson read ${next} of the ${pressed.length} keys pressed`);
  return items.join('');
}

function runHeadless(ballistika, script, outputDir) {
  const scriptPath = path.join(outputDir, 'session.keys');
  fs.writeFileSync(scriptPath, script);
  const run = childProcess.spawnSync(ballistika, ['--headless', '--keys-file', scriptPath, '--out', outputDir], { encoding: 'utf8' });
  if (run.error) fail(`cannot run ${ballistika}: ${run.error.message}`);
  if (run.status !== 0) fail(`the headless replay ended with status ${run.status}: ${run.stderr.trim()}`);
}

// The shortcuts, then the key NEXT: the first key the lesson reads after them is
// NEXT, as the keys reach it in order.
async function checkShortcutsLeftAlone(lesson, next) {
  const before = await lesson.keysRead();
  const prevented = await lesson.page.evaluate((shortcuts) => shortcuts.map((init) => {
    const event = new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true });
    document.getElementById('screen').dispatchEvent(event);
    return event.defaultPrevented;
  }), browserShortcuts);
  prevented.forEach((taken, index) => {
    if (taken) fail(`the page took the browser's shortcut ${JSON.stringify(browserShortcuts[index])}`);
  });
  await lesson.pressAndWait(next);
  const read = await lesson.keyRead(before);
  if (read.join() !== next.expected.join()) fail(`a browser shortcut reached the lesson as [${read}]`);
}

async function checkPageFrame(page) {
  const frame = await page.evaluate(() => ({
    language: document.documentElement.lang,
    title: document.title,
    focused: document.activeElement && document.activeElement.id,
    live: document.getElementById('reader').getAttribute('aria-live'),
  }));
  if (frame.language !== 'ru') fail(`the page's language is "${frame.language}", not ru`);
  if (!frame.title) fail('the page has no title');
  if (frame.focused !== 'screen') fail(`the canvas is not focused at start (focus on "${frame.focused}")`);
  if (!frame.live) fail('the page has no aria-live region');
}

async function checkFileUrl(browser, pagePath) {
  const page = await browser.newPage();
  try {
    await page.goto(`file://${path.resolve(pagePath)}?clock=${seedTime}`);
    await page.waitForFunction(() => window.ballistika && ballistika.session().length > 0, null, { timeout: 30000 })
      .catch(() => fail('the page opened from file:// never reached its first keyboard read'));
  } finally {
    await page.close();
  }
}

// A bad ?speed= or ?clock= is named in a notice on the page itself, and the lesson
// starts without it: at its own pace (a pace near 0 would keep the canvas black)
// and on the real clock. The first key puts the notice away.
async function checkBadParameters(browser, pageUrl) {
  const page = await browser.newPage();
  try {
    await page.goto(`${pageUrl}?speed=1e-308&clock=25:00:00.00`);
    await page.waitForFunction(() => window.ballistika && ballistika.session().length > 0, null, { timeout: 30000 })
      .catch(() => fail('with a bad ?speed= and ?clock= the lesson never reached its first keyboard read'));
    const notice = () => page.evaluate(() => {
      const box = document.getElementById('notice');
      return { shown: getComputedStyle(box).display !== 'none', text: box.textContent };
    });
    const shown = await notice();
    if (!shown.shown) fail('a bad ?speed= and ?clock= show no notice on the page');
    for (const parameter of ["speed='1e-308'", "clock='25:00:00.00'"])
      if (!shown.text.includes(parameter)) fail(`the page's notice does not name ${parameter}: "${shown.text}"`);
    const lit = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let count = 0;
      for (let i = 0; i < pixels.length; i += 4) if (pixels[i] || pixels[i + 1] || pixels[i + 2]) ++count;
      return count;
    });
    if (lit === 0) fail('with ?speed=1e-308 the canvas stays black: the bad pace was taken');
    await page.keyboard.press('Enter');
    if ((await notice()).shown) fail('the notice stays after the first key');
  } finally {
    await page.close();
  }
}

// ---- The lesson -------------------------------------------------------------------

async function playLesson(lesson) {
  const shots = {};
  const take = async (name, settled = true) => { shots[name] = await lesson.snapshot(name, settled); };

  await checkPageFrame(lesson.page);
  await lesson.idleReads(20);
  await take('title', false);
  await lesson.press(enter);
  await take('menu');

  const prevented = [];
  await lesson.page.exposeFunction('noteKeydown', (code, taken) => prevented.push({ code, taken }));
  await lesson.page.evaluate(() => window.addEventListener('keydown', (event) => noteKeydown(event.code, event.defaultPrevented)));
  for (const entry of ignoredByMenu) await lesson.pressAndWait(entry);
  const modifier = /^(Shift|Control|Alt|Meta)(Left|Right)$/;
  const keyNotes = () => prevented.filter((note) => !modifier.test(note.code));
  const notesDue = Date.now() + 5000;
  while (keyNotes().length < ignoredByMenu.length && Date.now() < notesDue) await lesson.page.waitForTimeout(20);
  if (keyNotes().length !== ignoredByMenu.length)
    fail(`the test saw ${keyNotes().length} keydown events for the ${ignoredByMenu.length} keys it pressed`);
  const notTaken = keyNotes().filter((note) => !note.taken).map((note) => note.code);
  if (notTaken.length) fail(`the page left these keys to the browser: ${notTaken.join(', ')}`);
  const focused = await lesson.page.evaluate(() => document.activeElement && document.activeElement.id);
  if (focused !== 'screen') fail(`Tab moved the focus away from the canvas (to "${focused}")`);
  await take('menu_after_keys');

  await checkShortcutsLeftAlone(lesson, enter);
  await take('statement');
  await lesson.pressAll([enter, down, enter]);
  await take('shot_task');

  const up = key('ArrowUp', '<Up>', SCAN, 72);
  await lesson.pressAll([up, ...digits('33'), enter]);
  await take('shot_33');
  if ((await lesson.page.evaluate(() => ballistika.bells())) !== 1) fail('Up during the angle entry did not ring the bell once');
  const spoken = (await lesson.page.evaluate(() => ballistika.announcements())).join('\n');
  if (!spoken.includes(hitMessage)) fail(`after the hit the reader's region holds no hit message:\n${spoken}`);

  const shotAgain = [
    russian('н', 0xad, 'KeyY', 89),
    key('y', 'y', CHARACTER, 121),
    key('Shift+KeyY', 'Y', CHARACTER, 89),
  ];
  const angles = ['0', '45', '90'];
  for (let i = 0; i < angles.length; ++i) {
    await lesson.press(shotAgain[i]);
    await lesson.pressAll([...digits(angles[i]), enter]);
    await take(`shot_${angles[i]}`);
  }
  await lesson.press(russian('т', 0xe2, 'KeyN', 78));
  await lesson.pressAll([down, down, enter]);
  await take('solution');
  await lesson.pressAll([enter, down, down, down, enter]);
  await checkEnded(lesson, 'the menu\'s last item');
  return shots;
}

// Ctrl+C during the angle entry: the break messages; a key typed during the pause
// after them goes with the queue, and only the next key ends the lesson.
async function playBreak(lesson) {
  await lesson.idleReads(5);
  await lesson.pressAll([enter, down, enter, ...digits('4')]);
  // Set up before Ctrl+C is pressed, so that the key comes as soon as the page
  // gets its turn after the lesson has read Ctrl+C: within the half-second pause.
  await lesson.page.evaluate((keysUpToBreak) => {
    window.typedInPause = new Promise((resolve) => {
      const typeOnceBreakIsRead = () => {
        if (ballistika.session().filter((entry) => 'key' in entry).length < keysUpToBreak) {
          setTimeout(typeOnceBreakIsRead, 1);
          return;
        }
        const init = { key: 'z', code: 'KeyZ', bubbles: true, cancelable: true };
        document.getElementById('screen').dispatchEvent(new KeyboardEvent('keydown', init));
        resolve();
      };
      typeOnceBreakIsRead();
    });
  }, lesson.pressed.length + 1);
  await lesson.press(key('Control+KeyC', '<Ctrl+C>', CHARACTER, 3));
  await lesson.page.evaluate(() => window.typedInPause);
  const shots = { break: await lesson.snapshot('break', true) };
  const spoken = (await lesson.page.evaluate(() => ballistika.announcements())).join('\n');
  if (!spoken.includes(breakMessage)) fail(`after Ctrl+C the reader's region holds no break message:\n${spoken}`);
  await lesson.press(typed('x'));
  await checkEnded(lesson, 'Ctrl+C and a key');
  return shots;
}

// The end notice instead of the lesson, and nothing of the lesson left running.
async function checkEnded(lesson, after) {
  await lesson.page.waitForFunction(() => ballistika.ended(), null, { timeout: 30000 })
    .catch(() => fail(`the lesson did not end after ${after}`));
  const end = await lesson.page.evaluate(() => ({
    notice: getComputedStyle(document.getElementById('ended')).display !== 'none',
    canvas: getComputedStyle(document.getElementById('screen')).display !== 'none',
    reads: JSON.stringify(ballistika.session()),
  }));
  if (!end.notice || end.canvas) fail(`after ${after} the page does not show its end notice instead of the lesson`);
  await lesson.page.waitForTimeout(1500);
  if (JSON.stringify(await lesson.page.evaluate(() => ballistika.session())) !== end.reads)
    fail(`the lesson still reads the keyboard after its end (${after})`);
}

// Plays one session in a fresh page and compares its pictures with the headless
// replay of its keys.
async function playSession(browser, url, play, ballistika, outputDir) {
  fs.mkdirSync(outputDir, { recursive: true });
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  try {
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    const lesson = new LessonPage(page);
    await lesson.open(url);
    const shots = await play(lesson);
    if (errors.length) fail(`the page reported errors:\n${errors.join('\n')}`);

    const session = await page.evaluate(() => ballistika.session());
    runHeadless(ballistika, replayScript(session, lesson.pressed), outputDir);
    const differences = Object.entries(shots)
      .map(([name, shot]) => comparePictures(name, shot, path.join(outputDir, `${name}.png`), outputDir))
      .filter(Boolean);
    if (differences.length) fail(`the browser's pictures differ from the headless run's:\n${differences.join('\n')}`);
    return { pictures: Object.keys(shots).length, keys: lesson.pressed.length };
  } finally {
    await page.close();
  }
}

async function main() {
  const [pagePath, ballistika, outputDir] = process.argv.slice(2);
  if (!outputDir) fail('usage: node browser_test.js PAGE.html BALLISTIKA OUTPUT_DIR');
  if (!fs.existsSync(pagePath)) fail(`the page ${pagePath} is missing: build it with tools/build_web.sh`);
  if (!fs.existsSync(ballistika)) fail(`the program ${ballistika} is missing`);
  fs.rmSync(outputDir, { recursive: true, force: true });
  fs.mkdirSync(outputDir, { recursive: true });

  const server = await servePage(pagePath);
  const browser = await launchChromium();
  try {
    const url = `http://127.0.0.1:${server.address().port}/ballistika.html?clock=${seedTime}`;
    const lesson = await playSession(browser, url, playLesson, ballistika, path.join(outputDir, 'lesson'));
    const ctrlC = await playSession(browser, url, playBreak, ballistika, path.join(outputDir, 'break'));
    await checkFileUrl(browser, pagePath);
    await checkBadParameters(browser, `http://127.0.0.1:${server.address().port}/ballistika.html`);
    console.log(`browser test passed: ${lesson.pictures + ctrlC.pictures} pictures equal to the headless runs', `
      + `${lesson.keys + ctrlC.keys} keys read as pressed`);
  } finally {
    await browser.close();
    server.close();
  }
}

runTest(main);
