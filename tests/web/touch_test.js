#!/usr/bin/env node
// The lesson on touch screens, in a real Chromium with touch emulated:
// - at a phone's, a tablet's and a whiteboard's sizes the picture lies wholly in
//   the window at 4:3, in whole pixels and unscaled by blur, no button over it or
//   over another, every button at least 44 x 44 CSS pixels (screenshots of each);
// - a whole lesson played by taps on the keypad reads the same keys, shows the same
//   pictures at the end of each step and says the same as the same keys typed, and
//   the first tap lets the page sound;
// - the keypad comes with a touch or a pen and goes with a key, its button puts it
//   away for the next visit too, held keys repeat until they are let go, full screen
//   keeps it, and axe-core finds nothing with it shown;
// - the site (build-web/site/), served over http, is installable by the DevTools
//   protocol's account, keeps the screen awake, and once visited starts the lesson
//   with the network gone; its page opened from file:// is the plain page.
//
// Usage: node touch_test.js PAGE.html OUTPUT_DIR
//   PAGE.html   the built page (tools/build_web.sh); its site is the folder site/ beside it
//   OUTPUT_DIR  where the screenshots and the sessions' pictures are written

'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { launchChromium, launchChromiumWithProfile } = require('./chromium');
const { readIndexedPng, writeIndexedPng } = require('./indexed_png');
const { requireInstalled } = require('./npm_module');
const { serveFolder, servePage } = require('./page_server');
const { fail, runTest } = require('./test_failure');

const seedTime = '12:00:00.00';
const minimumTarget = 44;

const layouts = [
  { name: 'phone-portrait', width: 390, height: 844, scale: 3, mobile: true },
  { name: 'phone-landscape', width: 844, height: 390, scale: 3, mobile: true },
  { name: 'tablet-landscape', width: 1024, height: 768, scale: 2, mobile: true },
  { name: 'tablet-portrait', width: 768, height: 1024, scale: 2, mobile: true },
  { name: 'whiteboard', width: 1920, height: 1080, scale: 1, mobile: false },
];
const tablet = layouts[2];

function touchOptions(layout) {
  return {
    viewport: { width: layout.width, height: layout.height }, deviceScaleFactor: layout.scale,
    hasTouch: true, isMobile: layout.mobile,
  };
}
const touchContext = (browser, layout) => browser.newContext(touchOptions(layout));

// ---- The page -------------------------------------------------------------------------

async function openLesson(page, url) {
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.goto(url);
  await page.waitForFunction(() => window.ballistika && ballistika.session().length > 0, null, { timeout: 30000 })
    .catch(() => fail(`the lesson at ${url} never reached its first keyboard read`));
  return errors;
}

const keysRead = (page) => page.evaluate(() => ballistika.session().filter((entry) => 'key' in entry).map((entry) => entry.key));
const keypadShown = (page) => page.evaluate(() => getComputedStyle(document.getElementById('keypad')).display !== 'none');

async function centreOf(page, selector) {
  const box = await page.locator(selector).boundingBox();
  if (!box) fail(`${selector} is not on the page`);
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function tap(page, selector) {
  const { x, y } = await centreOf(page, selector);
  await page.touchscreen.tap(x, y);
}

// The keys of a session, as the keyboard presses them and as the keypad's buttons
// (by the physical key they stand for) give them.
const keyCodes = { Enter: 'Enter', Escape: 'Escape', ArrowUp: 'ArrowUp', ArrowDown: 'ArrowDown',
  ArrowLeft: 'ArrowLeft', Backspace: 'Backspace', y: 'KeyY', n: 'KeyN' };
const keypadKey = (key) => `#keypad [data-code="${keyCodes[key] || `Digit${key}`}"]`;

const typing = { name: 'typed', press: (page, key) => page.keyboard.press(key) };
const tapping = { name: 'tapped', press: (page, key) => tap(page, keypadKey(key)) };

async function snapshot(page, name) {
  await page.evaluate((shot) => ballistika.requestSnapshot(shot, true), name);
  const handle = await page.waitForFunction((shot) => ballistika.snapshot(shot) || (ballistika.ended() && 'ended'),
    name, { timeout: 120000, polling: 100 })
    .catch(() => fail(`no picture "${name}": the lesson never waited for a key with a settled picture`));
  const shot = await handle.jsonValue();
  if (shot === 'ended') fail(`no picture "${name}": the lesson ended before it`);
  return shot;
}

// ---- Layouts --------------------------------------------------------------------------

// Where the picture and every button shown lie, and what a finger finds at points
// all over the picture.
function measureLayout() {
  const box = (element) => {
    const rect = element.getBoundingClientRect();
    return { left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom, width: rect.width, height: rect.height };
  };
  const shown = (element) => element.getClientRects().length > 0;
  const canvas = document.getElementById('screen');
  const picture = box(canvas);
  const covered = [];
  const steps = 10;
  for (let i = 0; i <= steps; ++i) {
    for (let j = 0; j <= steps; ++j) {
      const x = picture.left + 0.5 + (picture.width - 1) * i / steps;
      const y = picture.top + 0.5 + (picture.height - 1) * j / steps;
      const found = document.elementFromPoint(x, y);
      if (found !== canvas) covered.push(`(${x.toFixed(1)}, ${y.toFixed(1)}) by ${found ? found.id || found.tagName : 'nothing'}`);
    }
  }
  const keypad = document.getElementById('keypad');
  return {
    viewport: { width: innerWidth, height: innerHeight },
    picture,
    rendering: getComputedStyle(canvas).imageRendering,
    buttons: [...document.querySelectorAll('button')].filter(shown)
      .map((button) => ({ name: button.getAttribute('aria-label') || button.textContent, ...box(button) })),
    keypad: shown(keypad) ? box(keypad) : null,
    covered,
  };
}

const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const inside = (box, viewport) => box.left >= 0 && box.top >= 0 && box.right <= viewport.width && box.bottom <= viewport.height;
const described = (box) => `${box.width} x ${box.height} at (${box.left}, ${box.top})`;

// The faults of a layout: none when the picture is whole, at 4:3 and in whole
// pixels, and each button is a whole target of its own off the picture.
function layoutFaults(layout) {
  const faults = [];
  const { picture, viewport } = layout;
  if (!inside(picture, viewport)) faults.push(`the picture (${described(picture)}) is not wholly in the window`);
  if (Math.abs(picture.width * 3 - picture.height * 4) > 0.01) faults.push(`the picture is ${picture.width} x ${picture.height}, not 4:3`);
  if (!Number.isInteger(picture.width) || !Number.isInteger(picture.height))
    faults.push(`the picture is ${picture.width} x ${picture.height}, not in whole pixels`);
  if (layout.rendering !== 'pixelated') faults.push(`the picture is scaled with image-rendering ${layout.rendering}`);
  if (layout.covered.length) faults.push(`the picture is covered at ${layout.covered.slice(0, 5).join(', ')}`);
  for (const [index, button] of layout.buttons.entries()) {
    const name = `the button "${button.name}" (${described(button)})`;
    if (button.width < minimumTarget || button.height < minimumTarget) faults.push(`${name} is smaller than 44 x 44`);
    if (!inside(button, viewport)) faults.push(`${name} is not wholly in the window`);
    if (overlap(button, picture)) faults.push(`${name} lies over the picture`);
    const other = layout.buttons.slice(index + 1).find((next) => overlap(button, next));
    if (other) faults.push(`${name} overlaps "${other.name}"`);
  }
  return faults;
}

// Landscape puts the keypad beside the picture, portrait below it.
function keypadPlaceFault(layout) {
  const { keypad, picture, viewport } = layout;
  if (!keypad) return 'the keypad is not shown';
  if (viewport.width > viewport.height) return keypad.left >= picture.right ? null : 'the keypad is not beside the picture';
  return keypad.top >= picture.bottom ? null : 'the keypad is not below the picture';
}

async function checkLayouts(browser, url, outputDir) {
  const results = [];
  for (const size of layouts) {
    const context = await touchContext(browser, size);
    try {
      const page = await context.newPage();
      const errors = await openLesson(page, url);
      if (!(await keypadShown(page))) fail(`${size.name}: a touch screen's page starts without its keypad`);
      // The shot task, where the body falls at the picture's right edge.
      for (const key of ['Enter', 'ArrowDown', 'Enter']) await tap(page, keypadKey(key));
      await snapshot(page, 'shot_task');
      const withKeypad = await page.evaluate(measureLayout);
      const screenshot = path.join(outputDir, `layout-${size.name}.png`);
      await page.screenshot({ path: screenshot });
      await tap(page, '#keypad-toggle');
      await page.waitForFunction(() => getComputedStyle(document.getElementById('keypad')).display === 'none');
      const withoutKeypad = await page.evaluate(measureLayout);
      const faults = [
        ...layoutFaults(withKeypad).map((fault) => `with the keypad: ${fault}`),
        ...[keypadPlaceFault(withKeypad)].filter(Boolean),
        ...layoutFaults(withoutKeypad).map((fault) => `without the keypad: ${fault}`),
      ];
      if (faults.length) fail(`at ${size.name} (${size.width} x ${size.height}):\n${faults.join('\n')}\n(see ${screenshot})`);
      if (errors.length) fail(`at ${size.name} the page reported errors:\n${errors.join('\n')}`);
      const { picture } = withKeypad;
      results.push(`${size.name} ${size.width}x${size.height}: picture ${picture.width}x${picture.height}, `
        + `${withKeypad.buttons.length} buttons, the smallest ${Math.min(...withKeypad.buttons.map((b) => b.width))}`
        + `x${Math.min(...withKeypad.buttons.map((b) => b.height))}`);
    } finally {
      await context.close();
    }
  }
  return results;
}

// ---- A lesson by taps and by keys -------------------------------------------------------

// The title, the menu, Down, Enter, 45 and Enter (a miss; Up first, which the angle's
// line refuses with the bell), Y, 33 and Enter (the hit), N, the solution, and the
// menu's last item. Each step's picture is taken once the lesson waits for a key.
const lessonSteps = [
  { name: 'menu', keys: ['Enter'] },
  { name: 'menu_down', keys: ['ArrowDown'] },
  { name: 'shot_task', keys: ['Enter'] },
  { name: 'miss_45', keys: ['ArrowUp', '4', '5', 'Enter'] },
  { name: 'again', keys: ['y'] },
  { name: 'hit_33', keys: ['3', '3', 'Enter'] },
  { name: 'menu_again', keys: ['n'] },
  { name: 'solution', keys: ['ArrowDown', 'ArrowDown', 'Enter'] },
  { name: 'end', keys: ['Enter', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter'] },
];

async function playLesson(browser, url, input) {
  const context = input === tapping ? await touchContext(browser, tablet)
    : await browser.newContext({ viewport: { width: 1280, height: 960 } });
  try {
    const page = await context.newPage();
    const errors = await openLesson(page, url);
    const pictures = {};
    for (const step of lessonSteps) {
      for (const key of step.keys) await input.press(page, key);
      if (step.name === 'end') break;
      pictures[step.name] = await snapshot(page, step.name);
    }
    await page.waitForFunction(() => ballistika.ended(), null, { timeout: 30000 })
      .catch(() => fail(`the ${input.name} lesson did not end by the menu's last item`));
    if (errors.length) fail(`the ${input.name} lesson's page reported errors:\n${errors.join('\n')}`);
    return {
      pictures,
      keys: await keysRead(page),
      transcript: await page.evaluate(() => ballistika.transcript()),
      tones: await page.evaluate(() => ballistika.tonesSounded()),
    };
  } finally {
    await context.close();
  }
}

function colourOf(number) {
  const primary = (strong, weak) => 170 * ((number >> strong) & 1) + 85 * ((number >> weak) & 1);
  return [primary(2, 5), primary(1, 4), primary(0, 3)];
}

function pictureDifference(name, tapped, typed, outputDir) {
  for (const [input, shot] of [['tapped', tapped], ['typed', typed]])
    writeIndexedPng(path.join(outputDir, `${input}-${name}.png`), 640, 350, shot.attributes, shot.palette.map(colourOf));
  const at = tapped.attributes.findIndex((attribute, index) => attribute !== typed.attributes[index]);
  if (at >= 0)
    return `${name}: pixel (${at % 640}, ${Math.floor(at / 640)}) is ${tapped.attributes[at]} by taps, ${typed.attributes[at]} by keys`;
  if (tapped.palette.join() !== typed.palette.join()) return `${name}: the palettes differ: ${tapped.palette} and ${typed.palette}`;
  return null;
}

async function checkLessonByTaps(browser, url, outputDir) {
  const typed = await playLesson(browser, url, typing);
  const tapped = await playLesson(browser, url, tapping);
  if (JSON.stringify(tapped.keys) !== JSON.stringify(typed.keys))
    fail(`the taps gave the lesson other keys than the keyboard:\ntaps: ${JSON.stringify(tapped.keys)}\nkeys: ${JSON.stringify(typed.keys)}`);
  const differences = lessonSteps.filter((step) => step.name !== 'end')
    .map((step) => pictureDifference(step.name, tapped.pictures[step.name], typed.pictures[step.name], outputDir))
    .filter(Boolean);
  if (differences.length) fail(`the pictures by taps differ from those by keys:\n${differences.join('\n')}`);
  const line = tapped.transcript.findIndex((text, at) => text !== typed.transcript[at]);
  if (line >= 0 || tapped.transcript.length !== typed.transcript.length)
    fail(`the spoken text by taps differs from that by keys at line ${line + 1}: `
      + `"${tapped.transcript[line]}" and "${typed.transcript[line]}"`);
  if (tapped.tones < 1) fail('the bell the Up key rang made no sound after taps: the taps did not let the page sound');
  return `${Object.keys(tapped.pictures).length} pictures and ${tapped.transcript.length} spoken lines by taps equal `
    + `those by keys, ${tapped.keys.length} keys read alike, ${tapped.tones} tone sounded`;
}

// ---- The keypad: showing, hiding, held keys, full screen ---------------------------------

async function waitForKeypad(page, shown, after) {
  await page.waitForFunction((wanted) => (getComputedStyle(document.getElementById('keypad')).display !== 'none') === wanted,
    shown, { timeout: 5000 }).catch(() => fail(`after ${after} the keypad is ${shown ? 'not shown' : 'still shown'}`));
}

// A held Backspace or arrow gives its key again and again; let go, it gives no more.
// Each is held in the angle's line with 123 typed, which Esc clears after it.
async function checkHeldKeys(page) {
  const repeats = [];
  for (const [key, wanted] of [['Backspace', '0,8'], ['ArrowLeft', '1,75']]) {
    for (const digit of '123') await tap(page, keypadKey(digit));
    await snapshot(page, `typed_before_${key}`);
    const before = (await keysRead(page)).length;
    const { x, y } = await centreOf(page, keypadKey(key));
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    const repeated = await page.waitForFunction(([count, code]) => {
      const keys = ballistika.session().filter((entry) => 'key' in entry).slice(count);
      return keys.filter((entry) => entry.key.join() === code).length >= 3;
    }, [before, wanted], { timeout: 10000, polling: 20 }).then(() => true, () => false);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    if (!repeated) fail(`a held ${key} on the keypad was not repeated`);
    await snapshot(page, `held_${key}`);
    // Fifteen repeats' time with no key: the repeating has stopped.
    const afterRelease = await keysRead(page);
    await page.waitForTimeout(500);
    const later = (await keysRead(page)).length;
    if (later !== afterRelease.length) fail(`${key} let go on the keypad still gave ${later - afterRelease.length} keys`);
    const others = afterRelease.slice(before).filter((entry) => entry.join() !== wanted);
    if (others.length) fail(`a held ${key} gave other keys too: ${JSON.stringify(others)}`);
    repeats.push(`${key} ${afterRelease.length - before} times`);
    await tap(page, keypadKey('Escape'));
    await snapshot(page, `cleared_after_${key}`);
  }
  return repeats;
}

async function checkFullScreen(page) {
  await tap(page, '#fullscreen');
  const full = await page.waitForFunction(() => document.fullscreenElement, null, { timeout: 5000 }).then(() => true, () => false);
  if (!full) return 'the browser refused full screen';
  const layout = await page.evaluate(measureLayout);
  const faults = [...layoutFaults(layout), keypadPlaceFault(layout)].filter(Boolean);
  if (faults.length) fail(`in full screen:\n${faults.join('\n')}`);
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 5000 })
    .catch(() => fail('Alt+Enter did not leave full screen'));
  if (!(await keypadShown(page))) fail('Alt+Enter, a key of the page and not of the lesson, put the keypad away');
  return 'full screen (the button, then Alt+Enter) keeps the keypad';
}

async function checkAccessibility(page) {
  const { AxeBuilder } = requireInstalled('@axe-core/playwright');
  const result = await new AxeBuilder({ page }).analyze();
  if (result.violations.length) {
    const found = result.violations.map((violation) =>
      `${violation.id}: ${violation.help} (${violation.nodes.map((node) => node.target.join(' ')).join(', ')})`);
    fail(`axe-core found ${result.violations.length} violations with the keypad shown:\n${found.join('\n')}`);
  }
  return result.passes.length;
}

async function checkKeypadOnTouch(browser, url) {
  const context = await touchContext(browser, tablet);
  try {
    const page = await context.newPage();
    const errors = await openLesson(page, url);
    await waitForKeypad(page, true, 'the start on a touch screen');
    const rules = await checkAccessibility(page);
    await page.keyboard.press('Enter');
    await waitForKeypad(page, false, 'a key pressed on the keyboard');
    await tap(page, '#screen');
    await waitForKeypad(page, true, 'a touch on the picture');
    const fullScreen = await checkFullScreen(page);

    for (const key of ['ArrowDown', 'Enter']) await tap(page, keypadKey(key));
    await snapshot(page, 'shot_task');
    const held = await checkHeldKeys(page);

    await tap(page, '#keypad-toggle');
    await waitForKeypad(page, false, 'its button');
    if ((await page.getAttribute('#keypad-toggle', 'aria-pressed')) !== 'false')
      fail('the keypad\'s button does not say that the keypad is put away');
    // The page handles a touch as it is dispatched, before the tap returns.
    await tap(page, '#screen');
    if (await keypadShown(page)) fail('a touch brought back the keypad that its button put away');
    for (const [press, shown] of [[false, false], [true, true]]) {
      if (press) await tap(page, '#keypad-toggle');
      await page.reload();
      await page.waitForFunction(() => window.ballistika && ballistika.session().length > 0, null, { timeout: 30000 });
      if ((await keypadShown(page)) !== shown) fail(`on the next visit the keypad is ${shown ? 'not shown' : 'shown'} `
        + 'against the choice made with its button');
    }
    if (errors.length) fail(`the page reported errors:\n${errors.join('\n')}`);
    return { rules, fullScreen, held };
  } finally {
    await context.close();
  }
}

// With a mouse the page starts without the keypad; a pen brings it, a key puts it away.
async function checkKeypadOnPen(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 960 } });
  try {
    const page = await context.newPage();
    await openLesson(page, url);
    if (await keypadShown(page)) fail('with a mouse the page starts with the keypad');
    const { x, y } = await centreOf(page, '#screen');
    const cdp = await context.newCDPSession(page);
    for (const type of ['mousePressed', 'mouseReleased'])
      await cdp.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1, pointerType: 'pen' });
    await waitForKeypad(page, true, 'a pen on the picture');
    await page.keyboard.press('Enter');
    await waitForKeypad(page, false, 'a key pressed on the keyboard');
  } finally {
    await context.close();
  }
}

// ---- The site --------------------------------------------------------------------------

function fetchBody(url) {
  return new Promise((resolve, reject) => {
    http.get(url, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve({ status: response.statusCode, body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
}

async function checkManifest(cdp, base, outputDir) {
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length) fail(`the site is not installable: ${JSON.stringify(installabilityErrors)}`);
  const { url, errors, data } = await cdp.send('Page.getAppManifest');
  if (!data) fail(`the page has no manifest (${url})`);
  if (errors.length) fail(`the manifest ${url} has errors: ${JSON.stringify(errors)}`);
  const manifest = JSON.parse(data);
  for (const field of ['name', 'short_name'])
    if (!/[А-Яа-яЁё]/.test(manifest[field] || '')) fail(`the manifest's ${field} is not Russian: "${manifest[field]}"`);
  if (!['fullscreen', 'standalone'].includes(manifest.display)) fail(`the manifest's display is "${manifest.display}"`);
  if (manifest.orientation !== 'any') fail(`the manifest's orientation is "${manifest.orientation}", not any`);
  for (const size of [192, 512]) {
    const icon = (manifest.icons || []).find((entry) => entry.sizes === `${size}x${size}`);
    if (!icon) fail(`the manifest has no icon of ${size} x ${size}: ${JSON.stringify(manifest.icons)}`);
    const { status, body } = await fetchBody(new URL(icon.src, url).href);
    if (status !== 200) fail(`the icon ${icon.src} is answered with ${status}`);
    const saved = path.join(outputDir, `icon-${size}.png`);
    fs.writeFileSync(saved, body);
    const png = readIndexedPng(saved);
    if (png.width !== size || png.height !== size) fail(`the icon ${icon.src} is ${png.width} x ${png.height}`);
  }
  if (!url.startsWith(base)) fail(`the manifest ${url} is not the site's`);
  return manifest;
}

async function waitUntilKept(page) {
  const deadline = Date.now() + 30000;
  for (;;) {
    const kept = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      if (!registration || !registration.active) return false;
      const names = await caches.keys();
      for (const name of names) if (await (await caches.open(name)).match('index.html')) return true;
      return false;
    });
    if (kept) return;
    if (Date.now() > deadline) fail('the service worker never kept the page on the first visit');
    await page.waitForTimeout(100);
  }
}

// A profile of its own, since an incognito one installs nothing.
async function checkSite(siteDir, outputDir) {
  const server = await serveFolder(siteDir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const context = await launchChromiumWithProfile(path.join(outputDir, 'profile'), touchOptions(tablet));
  try {
    const page = context.pages()[0] || await context.newPage();
    const errors = await openLesson(page, `${base}?clock=${seedTime}`);
    await waitUntilKept(page);
    const cdp = await context.newCDPSession(page);
    const manifest = await checkManifest(cdp, base, outputDir);
    await page.waitForFunction(() => ballistika.keptAwake(), null, { timeout: 10000 })
      .catch(() => fail('the lesson does not keep the screen awake'));

    await context.setOffline(true);
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    const response = await page.reload();
    if (!response || !response.fromServiceWorker()) fail('offline, the page did not come from the service worker');
    await page.waitForFunction(() => window.ballistika && ballistika.session().length > 0, null, { timeout: 30000 })
      .catch(() => fail('offline, the kept page never reached its first keyboard read'));
    await tap(page, keypadKey('Enter'));
    await page.waitForFunction(() => ballistika.transcript().includes('Полное условие, 1 из 4'), null, { timeout: 30000 })
      .catch(() => fail('offline, the kept lesson did not run to its menu'));
    if (errors.length) fail(`the site's page reported errors:\n${errors.join('\n')}`);
    return `installable ("${manifest.name}", display ${manifest.display}), offline reload from the service worker ran to the menu`;
  } finally {
    await context.close();
    server.close();
  }
}

// The site's page opened from a folder is the plain page: no service worker, no
// errors for the manifest it cannot fetch there.
async function checkSiteFromFile(browser, siteDir) {
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    const errors = await openLesson(page, `file://${path.resolve(siteDir, 'index.html')}?clock=${seedTime}`);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => ballistika.transcript().includes('Полное условие, 1 из 4'), null, { timeout: 30000 })
      .catch(() => fail('the site\'s page from file:// did not run to its menu'));
    if (errors.length) fail(`the site's page from file:// reported errors:\n${errors.join('\n')}`);
  } finally {
    await context.close();
  }
}

async function main() {
  const [pagePath, outputDir] = process.argv.slice(2);
  if (!outputDir) fail('usage: node touch_test.js PAGE.html OUTPUT_DIR');
  if (!fs.existsSync(pagePath)) fail(`the page ${pagePath} is missing: build it with tools/build_web.sh`);
  const siteDir = path.join(path.dirname(pagePath), 'site');
  if (!fs.existsSync(path.join(siteDir, 'index.html'))) fail(`the site ${siteDir} is missing: build it with tools/build_web.sh`);
  fs.rmSync(outputDir, { recursive: true, force: true });
  fs.mkdirSync(outputDir, { recursive: true });

  const server = await servePage(pagePath);
  const browser = await launchChromium();
  try {
    const url = `http://127.0.0.1:${server.address().port}/ballistika.html?clock=${seedTime}`;
    const layoutsSeen = await checkLayouts(browser, url, outputDir);
    console.log(layoutsSeen.join('\n'));
    const lesson = await checkLessonByTaps(browser, url, outputDir);
    console.log(lesson);
    const keypad = await checkKeypadOnTouch(browser, url);
    await checkKeypadOnPen(browser, url);
    console.log(`keypad: shown by a touch and a pen, put away by a key and by its button for the next visit; `
      + `held, ${keypad.held.join(' and ')} read; ${keypad.fullScreen}; axe-core: 0 violations `
      + `(${keypad.rules} rules passed)`);
    const site = await checkSite(siteDir, outputDir);
    await checkSiteFromFile(browser, siteDir);
    console.log(`site: ${site}; from file:// the plain page`);
    console.log(`touch test passed: ${layouts.length} layouts (screenshots in ${outputDir})`);
  } finally {
    await browser.close();
    server.close();
  }
}

runTest(main);
