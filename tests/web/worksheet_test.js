#!/usr/bin/env node
// The printable worksheet in a real Chromium: it opens from a file with no
// network, holds the lesson's texts exactly as its text table has them, embeds
// the headless run's pictures on paper at 4:3, and prints to PDF (Chromium's
// --print-to-pdf) on at most two A4 pages for the pupil's sheet, which shows no
// equation of the solution; the worked solution (--with-solution) and the
// answers (--answer-key) each start on a page of their own, the answers on one or
// two.
//
// Usage: node worksheet_test.js BALLISTIKA LESSON_TEXTS_H OUTPUT_DIR

'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const { chromiumPath, commandLineFlags, launchChromium } = require('./chromium');
const { readIndexedPng } = require('./indexed_png');
const { fail, runTest } = require('./test_failure');

const seedTime = '12:00:00.00';
const pictureKeys = '<Enter><Down><Enter><shot battlefield>33<Enter><shot hit>n<Down><Down><Enter><shot solution>';
// The solution's diagram in the 1280 x 960 picture: canvas columns 120 to 470,
// rows 0 to 98, from the first picture row that shows each.
const diagram = { left: 240, top: 0, right: 940, bottom: Math.ceil(98 * 960 / 350) };
const a4 = { width: 595, height: 842 };

function run(program, args, options = {}) {
  const result = childProcess.spawnSync(program, args, { encoding: 'utf8', ...options });
  if (result.error) fail(`cannot run ${program}: ${result.error.message}`);
  return result;
}

// ---- The text table ---------------------------------------------------------------

function unescapeLiteral(text) {
  return text.replace(/\\(["\\'])/g, '$1');
}

// "part.name" -> the texts of that table entry ("menu.items"), from the table's
// header itself: its members are written ".name = {" on a line of their own, or
// ".name = { ROW, COLUMN, "TEXT" }" for a single text.
function textTable(headerPath) {
  const tables = {};
  const path = [];
  const literal = '(?:u8)?"((?:[^"\\\\]|\\\\.)*)"';
  for (const line of fs.readFileSync(headerPath, 'utf8').split('\n')) {
    const opened = /^\s*\.(\w+) = \{\s*$/.exec(line);
    if (opened) {
      path.push(opened[1]);
      continue;
    }
    if (/^\s*\},?\s*$/.test(line)) {
      path.pop();
      continue;
    }
    const single = new RegExp(`^\\s*\\.(\\w+) = \\{ \\d+, \\d+, ${literal}`).exec(line);
    if (single) {
      tables[[...path, single[1]].join('.')] = [unescapeLiteral(single[2])];
      continue;
    }
    const placed = new RegExp(`PlacedText \\{ \\d+, \\d+, ${literal}`).exec(line);
    if (placed) (tables[path.join('.')] = tables[path.join('.')] || []).push(unescapeLiteral(placed[1]));
  }
  return tables;
}

function requiredTexts(tables) {
  const take = (name, count) => {
    if (!tables[name]) fail(`the text table has no ${name}`);
    return count === undefined ? tables[name] : tables[name].slice(0, count);
  };
  const pupil = [
    ...take('menu.items', 2),
    ...take('statement.lines'),
    ...take('statement.data_lines'),
    ...take('statement.sought_angle_line'),
    ...take('battlefield.instruction_line'),
  ];
  const equations = [...take('solution.formula_lines'), ...take('solution.captions')];
  const solution = [tables['menu.items'][2], ...equations];
  const answers = ['hit_message', 'oil_message', 'rings_message', 'miss_message']
    .flatMap((name) => take(`outcome.${name}`));
  // The answers work the angle with the solution's last formula.
  answers.push(tables['solution.formula_lines'].at(-1));
  return { pupil, solution, equations, answers, all: Object.values(tables).flat() };
}

// ---- Pictures ---------------------------------------------------------------------

function pictureFromDataUrl(url, file) {
  const prefix = 'data:image/png;base64,';
  if (!url.startsWith(prefix)) fail(`a picture is not embedded as a PNG data URL: ${url.slice(0, 40)}`);
  fs.writeFileSync(file, Buffer.from(url.slice(prefix.length), 'base64'));
  return readIndexedPng(file);
}

function part(picture, box) {
  const width = box.right - box.left;
  const attributes = Buffer.alloc(width * (box.bottom - box.top));
  for (let y = box.top; y < box.bottom; ++y)
    picture.attributes.copy(attributes, (y - box.top) * width, y * picture.width + box.left, y * picture.width + box.right);
  return { width, height: box.bottom - box.top, attributes, palette: picture.palette };
}

function expectSamePicture(what, embedded, expected) {
  if (embedded.width !== expected.width || embedded.height !== expected.height)
    fail(`${what} is ${embedded.width} x ${embedded.height}, not ${expected.width} x ${expected.height}`);
  if (!embedded.attributes.equals(expected.attributes)) fail(`${what}: its pixels differ from the headless picture's`);
  if (JSON.stringify(embedded.palette) !== JSON.stringify(expected.palette))
    fail(`${what}: its palette ${JSON.stringify(embedded.palette)} is not the headless ${JSON.stringify(expected.palette)}`);
  if (embedded.palette[0].join() !== '255,255,255') fail(`${what}: its background is not white paper`);
}

// ---- The page in the browser --------------------------------------------------------

async function readPage(browser, file) {
  const page = await browser.newPage();
  try {
    const fetched = [];
    page.on('request', (request) => fetched.push(request.url()));
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(`file://${file}`);
    const url = `file://${file}`;
    const elsewhere = fetched.filter((address) => address !== url && !address.startsWith('data:'));
    if (elsewhere.length) fail(`${file} fetched ${elsewhere.join(', ')}`);
    if (errors.length) fail(`${file} reported errors: ${errors.join('; ')}`);
    return await page.evaluate(() => ({
      language: document.documentElement.lang,
      charset: document.characterSet,
      parts: document.querySelectorAll('section.part').length,
      pupilText: document.querySelector('section.part.worksheet').innerText,
      texts: [...document.querySelectorAll('.lesson-text')].map((element) => element.textContent),
      pictures: [...document.images].map((image) => ({ src: image.src, shown: image.complete && image.naturalWidth > 0 })),
    }));
  } finally {
    await page.close();
  }
}

function checkTexts(file, shown, required, forbidden, all) {
  for (const text of required)
    if (!shown.texts.includes(text)) fail(`${file} does not hold the lesson's text "${text}" as the table has it`);
  for (const text of forbidden)
    if (shown.texts.includes(text)) fail(`${file} holds the solution's "${text}"`);
  for (const text of shown.texts)
    if (!all.includes(text)) fail(`${file} marks "${text}" as the lesson's, but the text table has no such text`);
}

// ---- Printing ---------------------------------------------------------------------------

function printedPages(file, pdf) {
  const printing = run(chromiumPath(), [...commandLineFlags(), '--no-pdf-header-footer', `--print-to-pdf=${pdf}`,
    `file://${file}`], { timeout: 60000 });
  if (!fs.existsSync(pdf)) fail(`Chromium printed no PDF of ${file}: ${printing.stderr.slice(-300)}`);
  const info = run('pdfinfo', [pdf]);
  if (info.status !== 0) fail(`pdfinfo could not read ${pdf}: ${info.stderr}`);
  const pages = Number(/^Pages:\s+(\d+)/m.exec(info.stdout)[1]);
  const size = /^Page size:\s+([\d.]+) x ([\d.]+) pts/m.exec(info.stdout);
  if (Math.abs(Number(size[1]) - a4.width) > 1 || Math.abs(Number(size[2]) - a4.height) > 1)
    fail(`${pdf}: the pages are ${size[1]} x ${size[2]} pts, not A4`);
  return pages;
}

function pageText(pdf, page) {
  return run('pdftotext', ['-f', String(page), '-l', String(page), '-layout', pdf, '-']).stdout;
}

async function main() {
  const [ballistika, textsHeader, outputDir] = process.argv.slice(2).map((argument) => path.resolve(argument));
  if (!outputDir) fail('usage: node worksheet_test.js BALLISTIKA LESSON_TEXTS_H OUTPUT_DIR');
  for (const tool of ['pdfinfo', 'pdftotext'])
    if (run('sh', ['-c', `command -v ${tool}`]).status !== 0) fail(`${tool} is missing: install poppler-utils (tools/setup.sh web)`);
  fs.rmSync(outputDir, { recursive: true, force: true });
  fs.mkdirSync(outputDir, { recursive: true });

  const sheets = {
    pupil: { file: path.join(outputDir, 'worksheet.html'), options: [] },
    solution: { file: path.join(outputDir, 'worksheet-solution.html'), options: ['--with-solution'] },
    answers: { file: path.join(outputDir, 'worksheet-answers.html'), options: ['--answer-key'] },
    teacher: { file: path.join(outputDir, 'worksheet-teacher.html'), options: ['--with-solution', '--answer-key'] },
  };
  for (const { file, options } of Object.values(sheets)) {
    const made = run(ballistika, ['--worksheet', file, ...options, '--clock', seedTime]);
    if (made.status !== 0) fail(`--worksheet ${options.join(' ')} ended with status ${made.status}: ${made.stderr}`);
  }
  const headless = run(ballistika, ['--headless', '--clock', seedTime, '--palette', 'paper', '--shape', '4:3',
    '--keys', pictureKeys, '--out', outputDir]);
  if (headless.status !== 3) fail(`the headless pictures ended with status ${headless.status}: ${headless.stderr}`);
  const expected = {
    battlefield: readIndexedPng(path.join(outputDir, 'battlefield.png')),
    diagram: part(readIndexedPng(path.join(outputDir, 'solution.png')), diagram),
    hit: readIndexedPng(path.join(outputDir, 'hit.png')),
  };

  const texts = requiredTexts(textTable(textsHeader));
  const browser = await launchChromium();
  try {
    const cases = [
      { ...sheets.pupil, parts: 1, required: texts.pupil, forbidden: texts.equations, pictures: ['battlefield'] },
      { ...sheets.solution, parts: 2, required: [...texts.pupil, ...texts.solution], forbidden: [],
        pictures: ['battlefield', 'diagram'] },
      { ...sheets.answers, parts: 2, required: [...texts.pupil, ...texts.answers], forbidden: [],
        pictures: ['battlefield', 'hit'] },
      { ...sheets.teacher, parts: 3, required: [...texts.pupil, ...texts.solution, ...texts.answers], forbidden: [],
        pictures: ['battlefield', 'diagram', 'hit'] },
    ];
    for (const c of cases) {
      const shown = await readPage(browser, c.file);
      if (shown.language !== 'ru' || shown.charset !== 'UTF-8') fail(`${c.file} is "${shown.language}" in ${shown.charset}`);
      if (shown.parts !== c.parts) fail(`${c.file} has ${shown.parts} parts, not ${c.parts}`);
      checkTexts(c.file, shown, c.required, c.forbidden, texts.all);
      // No equation of the solution on the pupil's sheet, whatever follows it.
      for (const mark of ['cos', 'sin', 'tg', 't^2'])
        if (shown.pupilText.includes(mark)) fail(`${c.file}: the pupil's sheet shows "${mark}"`);
      if (shown.pictures.length !== c.pictures.length) fail(`${c.file} has ${shown.pictures.length} pictures, not ${c.pictures.length}`);
      shown.pictures.forEach((picture, index) => {
        const name = c.pictures[index];
        if (!picture.shown) fail(`${c.file}: the ${name} picture does not show`);
        const embedded = pictureFromDataUrl(picture.src, path.join(outputDir, `embedded-${path.basename(c.file)}-${name}.png`));
        expectSamePicture(`${c.file}: the ${name} picture`, embedded, expected[name]);
      });
    }
  } finally {
    await browser.close();
  }

  // The pupil's sheet alone, then each part after it beginning a page of its own.
  const pdf = (name) => path.join(outputDir, `${path.basename(sheets[name].file, '.html')}.pdf`);
  const pages = Object.fromEntries(Object.keys(sheets).map((name) => [name, printedPages(sheets[name].file, pdf(name))]));
  if (pages.pupil > 2) fail(`the pupil's sheet prints on ${pages.pupil} pages, more than two`);
  const solutionPages = pages.solution - pages.pupil;
  const answerPages = pages.answers - pages.pupil;
  if (solutionPages !== 1) fail(`the solution prints on ${solutionPages} pages, not one`);
  if (answerPages < 1 || answerPages > 2) fail(`the answers print on ${answerPages} pages, not one or two`);
  if (pages.teacher !== pages.pupil + solutionPages + answerPages)
    fail(`the teacher's sheet prints on ${pages.teacher} pages, not ${pages.pupil} + ${solutionPages} + ${answerPages}`);
  const beginsAt = (name, heading, first) => {
    if (!pageText(pdf(name), first).includes(heading)) fail(`${name}: page ${first} does not begin with "${heading}"`);
    for (let page = 1; page < first; ++page)
      if (pageText(pdf(name), page).includes(heading)) fail(`${name}: "${heading}" is on page ${page}, before its own`);
  };
  beginsAt('answers', 'Ответы для учителя', pages.pupil + 1);
  beginsAt('teacher', 'Ответы для учителя', pages.pupil + solutionPages + 1);
  beginsAt('solution', 'Уравнения', pages.pupil + 1);
  beginsAt('teacher', 'Уравнения', pages.pupil + 1);
  console.log(`worksheet test passed: the pupil's sheet on ${pages.pupil} A4 pages, the solution on ${solutionPages}, `
    + `the answers on ${answerPages}`);
}

runTest(main);
