#!/usr/bin/env node
// The SCORM 1.2 package in a real Chromium against a real runtime (npm scorm-again,
// the runtime learning platforms embed): the manifest is well formed and lists
// exactly what the zip holds; the page, unpacked and served over http, plays a
// session inside a host page's frames and reports it to the runtime, by keys and
// by taps on the page's keypad; a runtime that refuses every value leaves the
// lesson playing; a runtime whose start-up read throws still gets the session and
// its end; the same page with no runtime is the plain page; a page opened as a
// pop-up finds its opener's runtime and finishes when it is closed; a shot after
// the solution was read is marked in its interaction, with its angle and score as
// they are. Prints the runtime's data after the played session.
//
// Usage: node scorm_test.js PACKAGE.zip BALLISTIKA OUTPUT_DIR
//   PACKAGE.zip  the package (tools/build_web.sh)
//   BALLISTIKA   the desktop program, for its version
//   OUTPUT_DIR   where the package is unpacked and the runtime's data written

'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const { findOnPath, launchChromium } = require('./chromium');
const { resolveInstalled } = require('./npm_module');
const { fail, runTest } = require('./test_failure');

const manifestName = 'imsmanifest.xml';
const lessonQuery = '?speed=0&clock=12:00:00.00';

// ---- The zip ------------------------------------------------------------------------

// The entries of a zip file, from its central directory: { name: contents }.
function readZip(zipPath) {
  const zip = fs.readFileSync(zipPath);
  const endAt = zip.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  if (endAt < 0) fail(`${zipPath} is not a zip file`);
  const count = zip.readUInt16LE(endAt + 10);
  let at = zip.readUInt32LE(endAt + 16);
  const entries = {};
  for (let i = 0; i < count; ++i) {
    if (zip.readUInt32LE(at) !== 0x02014b50) fail(`${zipPath}: a broken central directory`);
    const method = zip.readUInt16LE(at + 10);
    const packedSize = zip.readUInt32LE(at + 20);
    const nameLength = zip.readUInt16LE(at + 28);
    const skipped = nameLength + zip.readUInt16LE(at + 30) + zip.readUInt16LE(at + 32);
    const localAt = zip.readUInt32LE(at + 42);
    const name = zip.toString('utf8', at + 46, at + 46 + nameLength);
    at += 46 + skipped;
    if (name.includes('..') || path.isAbsolute(name) || name.endsWith('/')) fail(`the zip holds an entry "${name}"`);
    const dataAt = localAt + 30 + zip.readUInt16LE(localAt + 26) + zip.readUInt16LE(localAt + 28);
    const packed = zip.subarray(dataAt, dataAt + packedSize);
    if (method !== 0 && method !== 8) fail(`${name}: compression method ${method}`);
    entries[name] = method === 0 ? Buffer.from(packed) : zlib.inflateRawSync(packed);
  }
  return entries;
}

function unpack(entries, folder) {
  fs.rmSync(folder, { recursive: true, force: true });
  for (const [name, contents] of Object.entries(entries)) {
    fs.mkdirSync(path.dirname(path.join(folder, name)), { recursive: true });
    fs.writeFileSync(path.join(folder, name), contents);
  }
}

// ---- The manifest -------------------------------------------------------------------

function checkWellFormed(manifestPath) {
  const xmllint = findOnPath('xmllint');
  if (!xmllint) return 'checked by the browser\'s XML parser only (xmllint is not installed)';
  const run = childProcess.spawnSync(xmllint, ['--noout', manifestPath], { encoding: 'utf8' });
  if (run.status !== 0) fail(`${manifestName} is not well formed:\n${run.stderr}`);
  return 'well formed by xmllint';
}

// What the manifest says, read by the browser's XML parser.
async function readManifest(page, xml) {
  return page.evaluate((text) => {
    const cp = 'http://www.imsproject.org/xsd/imscp_rootv1p1p2';
    const adlcp = 'http://www.adlnet.org/xsd/adlcp_rootv1p2';
    const md = 'http://www.imsglobal.org/xsd/imsmd_rootv1p2p1';
    const doc = new DOMParser().parseFromString(text, 'application/xml');
    const error = doc.getElementsByTagName('parsererror')[0];
    if (error) return { error: error.textContent };
    const all = (parent, namespace, name) => Array.from(parent.getElementsByTagNameNS(namespace, name));
    const textOf = (parent, namespace, name) => (all(parent, namespace, name)[0] || {}).textContent;
    const langstrings = (parent) => Object.fromEntries(all(parent, md, 'langstring')
      .map((string) => [string.getAttribute('xml:lang'), string.textContent.trim()]));
    const root = doc.documentElement;
    return {
      root: `${root.namespaceURI} ${root.localName}`,
      version: root.getAttribute('version'),
      schema: textOf(root, cp, 'schema'),
      schemaVersion: textOf(root, cp, 'schemaversion'),
      titles: langstrings(all(root, md, 'title')[0] || root),
      lomVersion: langstrings(all(root, md, 'version')[0] || root)['x-none'],
      defaultOrganization: all(root, cp, 'organizations')[0].getAttribute('default'),
      organizations: all(root, cp, 'organization').map((organization) => ({
        identifier: organization.getAttribute('identifier'),
        items: all(organization, cp, 'item').map((item) => ({
          identifierref: item.getAttribute('identifierref'),
          title: textOf(item, cp, 'title'),
        })),
      })),
      resources: all(root, cp, 'resource').map((resource) => ({
        identifier: resource.getAttribute('identifier'),
        type: resource.getAttribute('type'),
        scormType: resource.getAttributeNS(adlcp, 'scormtype'),
        href: resource.getAttribute('href'),
        files: all(resource, cp, 'file').map((file) => file.getAttribute('href')),
      })),
    };
  }, xml);
}

function checkManifest(manifest, entries, version) {
  if (manifest.error) fail(`the browser cannot parse ${manifestName}: ${manifest.error}`);
  const expect = (what, actual, expected) => {
    if (JSON.stringify(actual) !== JSON.stringify(expected))
      fail(`${manifestName}: ${what} is ${JSON.stringify(actual)}, not ${JSON.stringify(expected)}`);
  };
  expect('the root', manifest.root, 'http://www.imsproject.org/xsd/imscp_rootv1p1p2 manifest');
  expect('the schema', [manifest.schema, manifest.schemaVersion], ['ADL SCORM', '1.2']);
  expect('the version', [manifest.version, manifest.lomVersion], [version, version]);
  expect('the title\'s languages', Object.keys(manifest.titles).sort(), ['en', 'ru']);
  if (!/[а-я]/.test(manifest.titles.ru) || !/^[ -~]+$/.test(manifest.titles.en))
    fail(`${manifestName}: the titles are ${JSON.stringify(manifest.titles)}`);
  expect('the organizations', manifest.organizations.map((o) => o.identifier), [manifest.defaultOrganization]);
  const items = manifest.organizations[0].items;
  expect('the number of items', items.length, 1);
  if (!items[0].title) fail(`${manifestName}: the item has no title`);
  expect('the resources', manifest.resources.map((r) => r.identifier), [items[0].identifierref]);
  const [resource] = manifest.resources;
  expect('the resource\'s type', [resource.type, resource.scormType], ['webcontent', 'sco']);
  if (!resource.files.includes(resource.href)) fail(`${manifestName}: the page ${resource.href} is not among its files`);
  const packed = Object.keys(entries).filter((name) => name !== manifestName).sort();
  expect('the list of files (against the zip)', [...resource.files].sort(), packed);
  return resource.href;
}

// ---- Serving ------------------------------------------------------------------------

// The host page: a SCORM 1.2 runtime on window.API whose calls are logged with their
// answers, and the lesson two frames down, as platforms nest their players. In
// "refuse" mode every LMSSetValue is refused with the runtime's own error: 201
// (invalid argument) for an interaction, 405 (incorrect data type) for the rest.
// In "throw" mode reading cmi.core.lesson_status throws, as the API of a platform
// that lost its session store does; a call that throws is logged as "threw". In
// "language" mode the platform keeps Ukrainian as the pupil's language.
function hostPage(mode, lessonUrl) {
  return `<!doctype html><meta charset="utf-8"><title>Host</title>
<script src="/scorm12.js"></script>
<script>
  const mode = ${JSON.stringify(mode)};
  const api = new Scorm12API({ autocommit: false, logLevel: 5 });
  if (mode === 'language') api.loadFromJSON({ student_preference: { language: 'uk-UA' } });
  window.calls = [];
  const logged = (name, call) => (...args) => {
    let result;
    try {
      result = String(call(...args));
    } catch (error) {
      calls.push({ name, args, result: 'threw' });
      throw error;
    }
    calls.push({ name, args, result, error: String(api.LMSGetLastError()) });
    return result;
  };
  const names = ['LMSInitialize', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSFinish'];
  const runtime = Object.fromEntries(names.map((name) => [name, api[name].bind(api)]));
  if (mode === 'refuse')
    runtime.LMSSetValue = (element) => {
      api.throwSCORMError(element.startsWith('cmi.interactions.') ? 201 : 405);
      return 'false';
    };
  const read = runtime.LMSGetValue;
  if (mode === 'throw')
    runtime.LMSGetValue = (element) => {
      if (element === 'cmi.core.lesson_status') throw new Error('the session store is gone');
      return read(element);
    };
  for (const name of names) api[name] = logged(name, runtime[name]);
  window.API = api;
  window.runtimeData = () => JSON.parse(JSON.stringify(api.cmi));
  window.openLesson = () => { window.lesson = window.open(${JSON.stringify(lessonUrl)}, 'lesson'); };
</script>
${mode === 'opener' ? '' : '<iframe src="/wrapper.html" width="700" height="420"></iframe>'}`;
}

function wrapperPage(lessonUrl) {
  return `<!doctype html><meta charset="utf-8"><title>Player</title>
<iframe src="${lessonUrl}" width="680" height="400"></iframe>`;
}

function serve(packageFolder, pageName, runtimePath) {
  const runtime = fs.readFileSync(runtimePath);
  const lessonUrl = `/package/${pageName}${lessonQuery}`;
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const send = (type, body) => {
      response.writeHead(200, { 'Content-Type': type });
      response.end(body);
    };
    if (url.pathname === '/host.html') return send('text/html; charset=utf-8', hostPage(url.searchParams.get('mode'), lessonUrl));
    if (url.pathname === '/wrapper.html') return send('text/html; charset=utf-8', wrapperPage(lessonUrl));
    if (url.pathname === '/scorm12.js') return send('text/javascript', runtime);
    if (url.pathname === `/package/${pageName}`) return send('text/html; charset=utf-8', fs.readFileSync(path.join(packageFolder, pageName)));
    response.writeHead(404);
    response.end();
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- Playing ------------------------------------------------------------------------

// The lesson in its frame (or page): keys pressed into it, its settled pictures
// awaited, and every console message it writes.
class Lesson {
  constructor(page, frame) {
    this.page = page;
    this.frame = frame;
  }

  static async in(page, pageName) {
    const deadline = Date.now() + 30000;
    let frame = null;
    while (!(frame = page.frames().find((f) => f.url().includes(`/package/${pageName}`)))) {
      if (Date.now() > deadline) fail('the lesson\'s frame never loaded');
      await page.waitForTimeout(50);
    }
    await frame.waitForFunction(() => window.ballistika && ballistika.session().length > 0, null, { timeout: 30000 });
    await frame.focus('#screen');
    return new Lesson(page, frame);
  }

  async press(...keys) {
    for (const key of keys) await this.page.keyboard.press(key);
  }

  // Waits until the lesson waits for a key with its picture settled.
  async settled(name) {
    await this.frame.evaluate((shot) => ballistika.requestSnapshot(shot, true), name);
    await this.frame.waitForFunction((shot) => ballistika.snapshot(shot) !== null || ballistika.ended(), name,
      { timeout: 60000, polling: 100 }).catch(() => fail(`the lesson never settled at "${name}"`));
  }

  async ended() {
    await this.frame.waitForFunction(() => ballistika.ended(), null, { timeout: 30000 })
      .catch(() => fail('the lesson did not end'));
  }
}

// The same lesson on a touch screen: each key a tap on the page's keypad, on the
// button of the same physical key.
class TappedLesson extends Lesson {
  async press(...keys) {
    const codes = { Enter: 'Enter', ArrowDown: 'ArrowDown', y: 'KeyY', n: 'KeyN' };
    for (const key of keys) await this.frame.locator(`#keypad [data-code="${codes[key] || `Digit${key}`}"]`).tap();
  }
}

// The title, the shot task; 45 degrees (a miss), again, 33 degrees (a hit); the
// menu, the solution, and the menu's last item.
async function playSession(lesson, calls) {
  const shots = [];
  await lesson.settled('title');
  await lesson.press('Enter', 'ArrowDown', 'Enter');
  await lesson.settled('shot_task');
  for (const [index, angle] of ['45', '33'].entries()) {
    if (index > 0) await lesson.press('y');
    await lesson.press(...angle, 'Enter');
    await lesson.settled(`shot_${angle}`);
    if (calls) shots.push((await calls()).length);
  }
  await lesson.press('n', 'ArrowDown', 'ArrowDown', 'Enter');
  await lesson.settled('solution');
  await lesson.press('Enter', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');
  await lesson.ended();
  return shots;
}

function collectConsole(page, pageName) {
  const messages = [];
  page.on('console', (message) => {
    if (message.location().url.includes(`/package/${pageName}`))
      messages.push({ type: message.type(), text: message.text() });
  });
  page.on('pageerror', (error) => messages.push({ type: 'pageerror', text: error.message }));
  return messages;
}

// ---- Checking what the runtime heard ---------------------------------------------------

const setsOf = (calls) => calls.filter((call) => call.name === 'LMSSetValue');
const valueSet = (calls, element) => setsOf(calls).filter((call) => call.args[0] === element).map((call) => call.args[1]);

function checkAccepted(calls) {
  const refused = calls.filter((call) => call.result === 'false' || (call.name !== 'LMSGetValue' && call.error !== '0'));
  if (refused.length) fail(`the runtime refused calls:\n${refused.map((c) => JSON.stringify(c)).join('\n')}`);
}

function checkInteractions(calls) {
  const interactions = [0, 1].map((n) => {
    const value = (field) => valueSet(calls, `cmi.interactions.${n}.${field}`);
    return { id: value('id'), type: value('type'), response: value('student_response'), result: value('result'), time: value('time') };
  });
  const shown = JSON.stringify(interactions);
  const [miss, hit] = interactions;
  if (miss.id.join() !== 'shot-1' || hit.id.join() !== 'shot-2') fail(`the interactions' ids: ${shown}`);
  // The solution was read after the hit: no shot is marked.
  const marks = setsOf(calls).filter((call) => call.args[0].includes('.objectives.'));
  if (marks.length) fail(`shots before the solution was read are marked: ${JSON.stringify(marks)}`);
  const wanted = [['numeric', '45', 'wrong'], ['numeric', '33', 'correct']];
  interactions.forEach((entry, n) => {
    if ([entry.type, entry.response, entry.result].join() !== wanted[n].join()) fail(`interaction ${n}: ${shown}`);
    if (!/^\d\d:\d\d:\d\d$/.test(entry.time[0] || '')) fail(`interaction ${n}'s time: ${shown}`);
  });
  if (valueSet(calls, 'cmi.interactions.2.id').length) fail(`more than two interactions: ${shown}`);
}

// Each shot's values are committed before the next shot's come.
function checkCommits(calls, callsAfterShot) {
  callsAfterShot.forEach((count, n) => {
    const shotCalls = calls.slice(0, count);
    const lastSet = shotCalls.map((call) => call.args[0]).lastIndexOf(`cmi.interactions.${n}.time`);
    if (lastSet < 0) fail(`shot ${n + 1} set no interaction before its flight ended`);
    if (!shotCalls.slice(lastSet).some((call) => call.name === 'LMSCommit'))
      fail(`shot ${n + 1} was not committed before the next one`);
  });
}

function checkSession(calls, data) {
  checkAccepted(calls);
  const names = calls.map((call) => call.name);
  if (names[0] !== 'LMSInitialize' || calls[0].args[0] !== '') fail(`the first call is ${JSON.stringify(calls[0])}`);
  if (names.filter((name) => name === 'LMSFinish').length !== 1 || names[names.length - 1] !== 'LMSFinish')
    fail(`LMSFinish is not called once, last: ${names.join(' ')}`);
  if (valueSet(calls, 'cmi.core.lesson_status').join() !== 'incomplete,passed')
    fail(`lesson_status was set to ${valueSet(calls, 'cmi.core.lesson_status')}`);
  checkInteractions(calls);
  const [sessionTime] = valueSet(calls, 'cmi.core.session_time');
  if (!/^\d{4}:\d\d:\d\d\.\d\d$/.test(sessionTime || '')) fail(`the session time set is "${sessionTime}"`);

  const core = data.core;
  const score = core.score;
  if (core.lesson_status !== 'passed') fail(`the runtime's lesson_status is "${core.lesson_status}"`);
  if ([score.raw, score.min, score.max].join() !== '100,0,100') fail(`the runtime's score is ${JSON.stringify(score)}`);
  // The runtime keeps the time in its own form, HH:MM:SS.SS.
  const seconds = (time) => time.split(':').reduce((sum, part) => sum * 60 + Number(part), 0);
  if (seconds(core.session_time) !== seconds(sessionTime))
    fail(`the runtime's session time is "${core.session_time}", not "${sessionTime}"`);
  if (!String(data.suspend_data).includes('solution')) fail(`suspend_data does not keep the solution: "${data.suspend_data}"`);
  checkStoredInteractions(data);
}

function checkStoredInteractions(data) {
  const stored = Object.values(data.interactions || {}).map((entry) => [entry.student_response, entry.result].join());
  if (stored.join(' ') !== '45,wrong 33,correct') fail(`the runtime holds the interactions ${JSON.stringify(data.interactions)}`);
}

// ---- The cases ------------------------------------------------------------------------

async function withPage(browser, work) {
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  try {
    return await work(page);
  } finally {
    await page.close();
  }
}

async function playedSession(browser, base, pageName) {
  return withPage(browser, async (page) => {
    const messages = collectConsole(page, pageName);
    await page.goto(`${base}/host.html?mode=accept`);
    const calls = () => page.evaluate(() => window.calls);
    const callsAfterShot = await playSession(await Lesson.in(page, pageName), calls);
    const log = await calls();
    const data = await page.evaluate(() => window.runtimeData());
    checkSession(log, data);
    checkCommits(log, callsAfterShot);
    const errors = messages.filter((message) => message.type === 'error' || message.type === 'pageerror');
    if (errors.length) fail(`the lesson reported errors with a runtime that accepts everything:\n${JSON.stringify(errors)}`);
    return { calls: log, data };
  });
}

// The package carries the page's keypad: played by taps alone, the session is
// reported as the typed one is.
async function tappedSession(browser, base, pageName) {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 }, hasTouch: true, isMobile: true });
  try {
    const page = await context.newPage();
    const messages = collectConsole(page, pageName);
    await page.goto(`${base}/host.html?mode=accept`);
    const typed = await Lesson.in(page, pageName);
    await playSession(new TappedLesson(typed.page, typed.frame));
    const log = await page.evaluate(() => window.calls);
    checkSession(log, await page.evaluate(() => window.runtimeData()));
    const errors = messages.filter((message) => message.type === 'error' || message.type === 'pageerror');
    if (errors.length) fail(`the lesson played by taps reported errors:\n${JSON.stringify(errors)}`);
    return log.length;
  } finally {
    await context.close();
  }
}

async function refusedSession(browser, base, pageName) {
  return withPage(browser, async (page) => {
    const messages = collectConsole(page, pageName);
    await page.goto(`${base}/host.html?mode=refuse`);
    await playSession(await Lesson.in(page, pageName));
    const calls = await page.evaluate(() => window.calls);
    if (!calls.some((call) => call.name === 'LMSFinish')) fail('with every value refused, LMSFinish never came');
    const errors = messages.filter((message) => message.type === 'error').map((message) => message.text);
    for (const code of ['405', '201'])
      if (!errors.some((text) => text.includes(`error ${code}`))) fail(`the console shows no error ${code}:\n${errors.join('\n')}`);
    if (messages.some((message) => message.type === 'pageerror')) fail(`the page failed: ${JSON.stringify(messages)}`);
    return errors;
  });
}

// A read that throws at start-up is reported as a refusal is, and the session goes
// on: the other start-up reads, both shots, the pass, and the session finished.
async function throwingSession(browser, base, pageName) {
  return withPage(browser, async (page) => {
    const messages = collectConsole(page, pageName);
    await page.goto(`${base}/host.html?mode=throw`);
    await playSession(await Lesson.in(page, pageName));
    const calls = await page.evaluate(() => window.calls);
    const data = await page.evaluate(() => window.runtimeData());
    const threw = calls.filter((call) => call.result === 'threw');
    if (threw.length !== 1 || threw[0].args[0] !== 'cmi.core.lesson_status') fail(`the calls that threw: ${JSON.stringify(threw)}`);
    const reads = calls.filter((call) => call.name === 'LMSGetValue').map((call) => call.args[0]);
    for (const element of ['cmi.interactions._count', 'cmi.suspend_data'])
      if (!reads.includes(element)) fail(`after the read that threw, ${element} was not read: ${reads.join(' ')}`);
    const names = calls.map((call) => call.name);
    if (names.filter((name) => name === 'LMSFinish').length !== 1 || names[names.length - 1] !== 'LMSFinish')
      fail(`after a read that threw, LMSFinish is not called once, last: ${names.join(' ')}`);
    checkInteractions(calls);
    checkStoredInteractions(data);
    if (data.core.lesson_status !== 'passed') fail(`the runtime's lesson_status is "${data.core.lesson_status}"`);
    const errors = messages.filter((message) => message.type === 'error').map((message) => message.text);
    const wanted = 'SCORM: LMSGetValue("cmi.core.lesson_status") threw Error: the session store is gone';
    if (!errors.includes(wanted)) fail(`the console does not show "${wanted}":\n${errors.join('\n')}`);
    if (errors.length !== 1) fail(`the console shows more than the call that threw:\n${errors.join('\n')}`);
    if (messages.some((message) => message.type === 'pageerror')) fail(`the page failed: ${JSON.stringify(messages)}`);
    return errors;
  });
}

// The title, the menu, the solution, back to the menu, the shot task, 33 degrees
// (a hit), and the menu's last item.
async function solutionFirstSession(browser, base, pageName) {
  return withPage(browser, async (page) => {
    const messages = collectConsole(page, pageName);
    await page.goto(`${base}/host.html?mode=accept`);
    const lesson = await Lesson.in(page, pageName);
    await lesson.settled('title');
    await lesson.press('Enter', 'ArrowDown', 'ArrowDown', 'Enter');
    await lesson.settled('solution');
    await lesson.press('Enter', 'ArrowDown', 'Enter');
    await lesson.settled('shot_task');
    await lesson.press('3', '3', 'Enter');
    await lesson.settled('shot_33');
    await lesson.press('n', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');
    await lesson.ended();
    const calls = await page.evaluate(() => window.calls);
    const data = await page.evaluate(() => window.runtimeData());
    checkAccepted(calls);
    const value = (field) => valueSet(calls, `cmi.interactions.0.${field}`).join();
    const interaction = ['id', 'type', 'student_response', 'result', 'objectives.0.id'].map(value);
    if (interaction.join(' ') !== 'shot-1-solution-read numeric 33 correct solution-read')
      fail(`the hit after the solution was read is recorded as ${JSON.stringify(interaction)}`);
    const stored = Object.values(data.interactions || {})[0] || {};
    const storedObjectives = Object.values(stored.objectives || {}).map((objective) => objective.id);
    if ([stored.id, stored.student_response, stored.result, storedObjectives.join()].join(' ')
      !== 'shot-1-solution-read 33 correct solution-read')
      fail(`the runtime holds the interaction ${JSON.stringify(stored)}`);
    const score = data.core.score;
    if (data.core.lesson_status !== 'passed' || [score.raw, score.min, score.max].join() !== '100,0,100')
      fail(`after the solution was read first the runtime holds ${JSON.stringify(data.core)}`);
    const errors = messages.filter((message) => message.type === 'error' || message.type === 'pageerror');
    if (errors.length) fail(`the lesson reported errors:\n${JSON.stringify(errors)}`);
    return stored;
  });
}

// The platform's language preference chooses the page's and the lesson's language,
// over the browser's (Russian here).
async function languageSession(browser, base, pageName) {
  return withPage(browser, async (page) => {
    const messages = collectConsole(page, pageName);
    await page.goto(`${base}/host.html?mode=language`);
    const lesson = await Lesson.in(page, pageName);
    await lesson.settled('title');
    const shown = await lesson.frame.evaluate(() => ({ lang: document.documentElement.lang, first: ballistika.transcript()[0] }));
    if (shown.lang !== 'uk' || shown.first !== 'ПРОГРАМА З ІНФОРМАТИКИ ТА ФІЗИКИ')
      fail(`with Ukrainian preferred by the platform the page is "${shown.lang}" and first says "${shown.first}"`);
    if (messages.some((message) => message.type === 'error' || message.type === 'pageerror'))
      fail(`the lesson reported errors:\n${JSON.stringify(messages)}`);
    return shown;
  });
}

async function plainSession(browser, base, pageName) {
  return withPage(browser, async (page) => {
    const messages = collectConsole(page, pageName);
    await page.goto(`${base}/package/${pageName}${lessonQuery}`);
    await playSession(await Lesson.in(page, pageName));
    if (messages.length) fail(`the page without a runtime wrote to the console:\n${JSON.stringify(messages)}`);
  });
}

// A pop-up finds the runtime of the window that opened it and finishes when the
// platform moves it on to another page.
async function popupSession(browser, base, pageName) {
  return withPage(browser, async (page) => {
    await page.goto(`${base}/host.html?mode=opener`);
    const [popup] = await Promise.all([page.waitForEvent('popup'), page.evaluate(() => window.openLesson())]);
    const lesson = await Lesson.in(popup, pageName);
    await lesson.settled('title');
    await popup.goto('about:blank');
    const calls = await page.evaluate(() => window.calls);
    const names = calls.map((call) => call.name);
    if (names[0] !== 'LMSInitialize' || names[names.length - 1] !== 'LMSFinish')
      fail(`the pop-up's calls: ${names.join(' ')}`);
    if (!valueSet(calls, 'cmi.core.session_time').length) fail('the pop-up closed without a session time');
    checkAccepted(calls);
  });
}

async function main() {
  const [zipPath, ballistika, outputDir] = process.argv.slice(2);
  if (!outputDir) fail('usage: node scorm_test.js PACKAGE.zip BALLISTIKA OUTPUT_DIR');
  if (!fs.existsSync(zipPath)) fail(`the package ${zipPath} is missing: build it with tools/build_web.sh`);
  const runtimePath = resolveInstalled('scorm-again/scorm12');
  const version = childProcess.execFileSync(ballistika, ['--version'], { encoding: 'utf8' }).trim().split(' ')[1];

  fs.mkdirSync(outputDir, { recursive: true });
  const packageFolder = path.join(outputDir, 'package');
  const entries = readZip(zipPath);
  if (!entries[manifestName]) fail(`the zip holds no ${manifestName} at its root: ${Object.keys(entries).join(', ')}`);
  unpack(entries, packageFolder);
  const wellFormed = checkWellFormed(path.join(packageFolder, manifestName));

  const browser = await launchChromium();
  let server = null;
  try {
    const manifest = await withPage(browser, (page) => readManifest(page, entries[manifestName].toString('utf8')));
    const pageName = checkManifest(manifest, entries, version);
    server = await serve(packageFolder, pageName, runtimePath);
    const base = `http://127.0.0.1:${server.address().port}`;

    const session = await playedSession(browser, base, pageName);
    const tappedCalls = await tappedSession(browser, base, pageName);
    const refusals = await refusedSession(browser, base, pageName);
    const throws = await throwingSession(browser, base, pageName);
    const readFirst = await solutionFirstSession(browser, base, pageName);
    await plainSession(browser, base, pageName);
    await popupSession(browser, base, pageName);
    const language = await languageSession(browser, base, pageName);

    fs.writeFileSync(path.join(outputDir, 'runtime-data.json'), JSON.stringify(session.data, null, 2));
    fs.writeFileSync(path.join(outputDir, 'runtime-calls.json'), JSON.stringify(session.calls, null, 2));
    console.log(`The runtime's data after the played session (cmi):\n${JSON.stringify(session.data, null, 2)}`);
    console.log(`The console with a runtime refusing every value:\n${refusals.join('\n')}`);
    console.log(`The console with a runtime whose start-up read throws:\n${throws.join('\n')}`);
    console.log(`The hit after the solution was read, as the runtime holds it:\n${JSON.stringify(readFirst, null, 2)}`);
    console.log(`scorm test passed: ${manifestName} ${wellFormed}, lists the page ${pageName} and all the zip holds; `
      + `${session.calls.length} calls accepted in the played session, ${tappedCalls} in the same session played by `
      + `taps on the keypad; ${refusals.length} refusals reported on the console `
      + 'while the lesson played to its end; a start-up read that threw reported, the session reported and finished; '
      + 'no console output without a runtime; the pop-up found its opener\'s runtime; the hit after the solution '
      + 'was read marked in its interaction, its angle and score as they are; the platform\'s language '
      + `uk-UA gave the page lang="${language.lang}", first said "${language.first}"`);
  } finally {
    await browser.close();
    if (server) server.close();
  }
}

runTest(main);
