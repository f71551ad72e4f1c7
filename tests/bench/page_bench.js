// The page zorvi html writes against a plain page, in one headless Chromium: the time to the
// first screen (and the first contentful paint) of a 96-card picture quiz and of a static page
// showing the same 96 pictures, on a desktop and on a phone whose CPU is slowed 4 times, and the
// time to judge one answer. Runs alternate between the two pages, each in a fresh context,
// so that load elsewhere on the machine touches both alike; the fastest run of each and the
// medians are printed with their ratios.
// Usage: node tests/bench/page_bench.js BUILD_FOLDER WORK_FOLDER
'use strict';

const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const [build, workGiven] = process.argv.slice(2);
const work = workGiven && path.resolve(workGiven);  // file:// addresses are absolute
if (require.main === module && (!build || !work)) {
  console.error('usage: page_bench.js BUILD_FOLDER WORK_FOLDER');
  process.exit(2);
}
if (require.main === module) process.env.ZORVI_BUILD_DIR = path.resolve(build);
const {DESKTOP, launchBrowser, quizToml} = require('../web/support');

// [viewport, CPU slowed by, goal]: a phone as issue figures give it, and a desktop.
const kScreens = {
  'phone 390 x 844, CPU / 4': [{width: 390, height: 844}, 4, 1.5],
  'desktop 1280 x 900': [DESKTOP, 1, 1.2],
};

const kCards = 96;
const kRuns = 15;
const kJudgements = 300;
const kConvert = '/usr/bin/convert';  // ImageMagick itself

// 96 different photographs, 640 x 480 JPEG, made once.
function makePictures(folder) {
  fs.mkdirSync(folder, {recursive: true});
  const names = [];
  for (let j = 1; j <= kCards; ++j) {
    const name = `photo-${j}.jpg`;
    const file = path.join(folder, name);
    if (!fs.existsSync(file)) {
      execFileSync(kConvert, ['-seed', String(j), '-size', '640x480', 'plasma:fractal', '-blur', '0x1',
        '-quality', '85', file]);
    }
    names.push(name);
  }
  return names;
}

function writeQuizPage(folder, names) {
  const questions = names.map((name, index) => ({answer: `carte ${index + 1}`, picture: name}));
  fs.writeFileSync(path.join(folder, 'quiz.toml'), quizToml(questions, {layout: 'pictures', title: 'Banc d\'essai'}));
  const page = path.join(folder, 'quiz.html');
  execFileSync(path.join(build, 'src', 'authoring', 'zorvi'), ['html', path.join(folder, 'quiz.toml'), '-o', page],
               {stdio: ['ignore', 'ignore', 'inherit']});
  return page;
}

// The same pictures the quiz page carries (fitted, as data addresses), on a page of nothing else.
function writeStaticPage(folder, quizPage) {
  const html = fs.readFileSync(quizPage, 'utf8');
  const addresses = Array.from(html.matchAll(/<img class="picture"[^>]* src="(data:[^"]*)"/g), (found) => found[1]);
  if (addresses.length !== kCards) throw new Error(`the quiz page has ${addresses.length} pictures, not ${kCards}`);
  const pictures = addresses.map((address) => `<li><img src="${address}" alt=""></li>`);
  const page = path.join(folder, 'static.html');
  fs.writeFileSync(page, '<!DOCTYPE html>\n<html lang="fr"><head><meta charset="utf-8">' +
    '<meta name="viewport" content="width=device-width, initial-scale=1"><title>Images</title>' +
    '<style>ol{display:grid;grid-template-columns:repeat(3,260px);gap:1rem;list-style:none}' +
    'img{max-width:260px;max-height:260px}</style></head>\n' +
    `<body><ol>${pictures.join('\n')}</ol></body></html>\n`);
  return {page, pictureBytes: addresses.reduce((sum, address) => sum + address.length, 0)};
}

// Milliseconds from the start of navigation to the first frame painted once the page is loaded,
// the quiz's game runs (body[data-ready]) and every picture is decoded: the first screen as a
// pupil sees it, pictures and all.
const firstScreenScript = `
  window.__firstScreen = new Promise((resolve) => {
    const ready = () => document.readyState === 'complete' &&
      (!document.getElementById('zorvi') || document.body.dataset.ready === 'true');
    const painted = () => requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now())));
    const decoded = () => Promise.all(Array.from(document.images, (picture) => picture.decode())).then(painted);
    const watch = () => (ready() ? decoded() : setTimeout(watch, 1));
    watch();
  });`;

// {screen, paint}: the first screen as above and the first contentful paint, in ms.
async function firstScreen(browser, page, [viewport, slowdown]) {
  const context = await browser.newContext({viewport});
  await context.addInitScript(firstScreenScript);
  const tab = await context.newPage();
  if (slowdown > 1) await (await context.newCDPSession(tab)).send('Emulation.setCPUThrottlingRate', {rate: slowdown});
  await tab.goto(`file://${page}`);
  const screen = await tab.evaluate(() => window.__firstScreen);
  const paint = await tab.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0].startTime);
  await context.close();
  return {screen, paint};
}

// The time the page takes to judge one answer and show the result: the change event's handler,
// the game's judging, the new state shown and kept in the browser.
async function judging(browser, page) {
  const context = await browser.newContext({viewport: DESKTOP});
  const tab = await context.newPage();
  await tab.goto(`file://${page}`);
  await tab.waitForSelector('body[data-ready="true"]');
  const judged = await tab.evaluate(async (count) => {
    const field = document.getElementById('field-48');
    const times = [];
    for (let i = 0; i < count; ++i) {
      field.value = i % 2 ? 'carte 48' : 'carte 84';
      const start = performance.now();
      field.dispatchEvent(new Event('change', {bubbles: true}));  // as a browser's own, to the root's listener
      times.push(performance.now() - start);
      await new Promise((resolve) => requestAnimationFrame(resolve));
    }
    return {times, verdict: document.getElementById('verdict-48').textContent};
  }, kJudgements);
  await context.close();
  return judged;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  fs.mkdirSync(work, {recursive: true});
  const quizPage = writeQuizPage(work, makePictures(work));
  const {page: staticPage, pictureBytes} = writeStaticPage(work, quizPage);
  const browser = await launchBrowser();
  try {
    const row = (what, quiz, plain) => console.log(`  ${what.padEnd(32)} quiz ${quiz.toFixed(1).padStart(7)} ms` +
      `   static ${plain.toFixed(1).padStart(7)} ms   ratio ${(quiz / plain).toFixed(2)}`);
    console.log(`page: ${kCards} picture cards, ${kRuns} runs of each page in Chromium ${await browser.version()}`);
    for (const [name, screen] of Object.entries(kScreens)) {
      const quizRuns = [];
      const staticRuns = [];
      await firstScreen(browser, quizPage, screen);  // the first run of each warms the browser's own caches
      await firstScreen(browser, staticPage, screen);
      for (let run = 0; run < kRuns; ++run) {
        quizRuns.push(await firstScreen(browser, quizPage, screen));
        staticRuns.push(await firstScreen(browser, staticPage, screen));
      }
      console.log(`  first screen, ${name} (goal: ratio <= ${screen[2]})`);
      for (const [what, of] of [['', 'screen'], ['first contentful paint, ', 'paint']]) {
        const quiz = quizRuns.map((run) => run[of]);
        const plain = staticRuns.map((run) => run[of]);
        row(`${what}fastest`, Math.min(...quiz), Math.min(...plain));
        row(`${what}median`, median(quiz), median(plain));
      }
    }
    const {times, verdict} = await judging(browser, quizPage);
    const pageBytes = fs.statSync(quizPage).size;
    console.log(`  judging one answer               ${median(times).toFixed(2).padStart(7)} ms` +
                `   (median of ${kJudgements}, the last "${verdict}")`);
    console.log(`  page weight                      ${(pageBytes / 1024).toFixed(0).padStart(7)} KB` +
                `   (pictures in base64 ${(pictureBytes / 1024).toFixed(0)} KB: ` +
                `${((pageBytes - pictureBytes) / 1024).toFixed(0)} KB more; goal <= 200 KB more)`);
  } finally {
    await browser.close();
  }
}

module.exports = {firstScreenScript, kScreens};

if (require.main === module) {
  main().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}
