// What the browser tests share: the zorvi of the build packs a quiz into a page, the system's
// Chromium opens it under a watch that fails on any request leaving the page or any console
// error, and small helpers type answers with real keys and read what the page shows.
'use strict';

const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const {chromium} = require('playwright-core');

const kRoot = path.resolve(__dirname, '..', '..');
const kBuild = process.env.ZORVI_BUILD_DIR || path.join(kRoot, 'build');
const kZorvi = path.join(kBuild, 'src', 'authoring', 'zorvi');
const kExamples = path.join(kRoot, 'examples');
const kScreenshots = path.join(kBuild, 'screenshots', 'web');
const kWait = 15000;  // ms: the longest any shown change may take

const PHONE = {width: 360, height: 740};
const DESKTOP = {width: 1280, height: 900};

// The verdict backgrounds, as the page computes them.
const COLOURS = {
  systemDefault: 'rgb(255, 255, 255)',
  green: 'rgb(0, 255, 0)',
  red: 'rgb(255, 0, 0)',
  orange: 'rgb(255, 100, 0)',
  gold: 'rgb(255, 203, 38)',
};

// ZORVI_CHROMIUM names the browser; else the first Chromium on the PATH.
function chromiumPath() {
  if (process.env.ZORVI_CHROMIUM) return process.env.ZORVI_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    for (const folder of (process.env.PATH || '').split(path.delimiter)) {
      const candidate = path.join(folder, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (absent) {
        // the next one
      }
    }
  }
  throw new Error('no Chromium found: install Debian\'s chromium or name one in ZORVI_CHROMIUM');
}

// Chromium's sandbox refuses to run as root.
async function launchBrowser() {
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  return chromium.launch({
    executablePath: chromiumPath(),
    args: [...(root ? ['--no-sandbox'] : []), '--autoplay-policy=no-user-gesture-required', '--mute-audio'],
  });
}

function tomlString(text) {
  const escaped = text.replace(/\\/g, '\\\\').replace(/"/g, '\\"');
  return `"${escaped.replace(/\n/g, '\\n').replace(/\r/g, '\\r').replace(/\t/g, '\\t')}"`;
}

function tomlValue(value) {
  if (typeof value === 'boolean' || typeof value === 'number') return String(value);
  if (Array.isArray(value)) return `[${value.map(tomlValue).join(', ')}]`;
  return tomlString(String(value));
}

// A quiz description: `settings` are the quiz's keys, each question an object of its keys.
function quizToml(questions, settings = {}) {
  const lines = [`title = ${tomlString(settings.title || 'Quiz d\'essai')}`];
  for (const [key, value] of Object.entries(settings)) if (key !== 'title') lines.push(`${key} = ${tomlValue(value)}`);
  for (const question of questions) {
    lines.push('[[question]]');
    for (const [key, value] of Object.entries(question)) lines.push(`${key} = ${tomlValue(value)}`);
  }
  return `${lines.join('\n')}\n`;
}

// [accepted, typed, verdict] of the lines of the shared verdict table that the players' tests
// type in `group`.
function verdictCases(group) {
  return fs.readFileSync(path.join(kRoot, 'tests', 'data', 'verdict_cases.tsv'), 'utf8').split('\n')
    .filter((line) => !line.startsWith('#')).map((line) => line.split('\t'))
    .filter((columns) => columns[3] === group).map((columns) => columns.slice(0, 3));
}

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let bit = 0; bit < 8; ++bit) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

function pngChunk(kind, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(kind, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}

// An 8-bit RGB PNG of one colour ([r, g, b]).
function pngPicture(width, height, colour) {
  const row = Buffer.concat([Buffer.from([0]), Buffer.from(Array(width).fill(colour).flat())]);
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), pngChunk('IHDR', header),
                        pngChunk('IDAT', zlib.deflateSync(Buffer.concat(Array(height).fill(row)))),
                        pngChunk('IEND', Buffer.alloc(0))]);
}

function scratchFolder() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'zorvi-web-'));
}

// Writes the page of a quiz description with `zorvi html`; `files` are written beside it.
function packQuiz(toml, files = {}, name = 'quiz') {
  const folder = scratchFolder();
  for (const [file, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, file), bytes);
  const description = path.join(folder, `${name}.toml`);
  fs.writeFileSync(description, toml);
  return packDescription(description, path.join(folder, `${name}.html`));
}

function packDescription(description, page) {
  execFileSync(kZorvi, ['html', description, '-o', page], {stdio: ['ignore', 'ignore', 'inherit'], timeout: 120000});
  return page;
}

function examplePage(name) {
  return packDescription(path.join(kExamples, name, `${name}.toml`), path.join(scratchFolder(), `${name}.html`));
}

// The page `zorvi atelier` writes in its working folder, under its own name.
function atelierPage() {
  const folder = scratchFolder();
  execFileSync(kZorvi, ['atelier'], {cwd: folder, stdio: ['ignore', 'ignore', 'inherit'], timeout: 120000});
  return path.join(folder, 'zorvi-atelier.html');
}

// A browser and l'atelier's page for the tests of a file: before them it starts the one and writes
// the other, after them it closes the browser. Returns {browser, page}, filled then.
function atelierForTests() {
  const {after, before} = require('node:test');
  const opened = {browser: null, page: null};
  before(async () => {
    opened.browser = await launchBrowser();
    opened.page = atelierPage();
  });
  after(async () => opened.browser.close());
  return opened;
}

function exampleNames() {
  return fs.readdirSync(kExamples).filter((name) => fs.existsSync(path.join(kExamples, name, `${name}.toml`))).sort();
}

// Only the page itself and its own data may be read: anything else is a request leaving it.
function ownAddress(url) {
  return /^(data|blob|file):/.test(url);
}

// A page of its own context (storage, downloads), watched from the first request on. `faults`
// gathers what the page must never do; check() asserts there were none.
// With `axe`, axe-core is there before the page's own scripts: a script tag added later would be
// refused by the page's policy; `init`, a function, runs there too, before them. `ready` is what
// shows that the page has done building itself.
async function openPage(browser, page, viewport = DESKTOP,
                        {axe = false, init = null, ready = 'body[data-ready="true"]'} = {}) {
  const context = await browser.newContext({viewport, acceptDownloads: true});
  if (axe) await context.addInitScript({path: require.resolve('axe-core')});
  if (init) await context.addInitScript(init);
  const faults = [];
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (ownAddress(url)) return route.continue();
    faults.push(`request to ${url}`);
    return route.abort();
  });
  // Routing sees every request that would go out; one the policy stops never gets this far
  // (Playwright still reports it as a request, failed with "csp").
  const tab = await context.newPage();
  tab.on('console', (message) => {
    if (message.type() === 'error') faults.push(`console error: ${message.text()}`);
  });
  tab.on('pageerror', (error) => faults.push(`page error: ${error.message}`));
  await tab.goto(`file://${page}`);
  await tab.waitForSelector(ready, {timeout: kWait, state: 'attached'});
  const check = () => assert.deepEqual(faults, [], 'the page reached out or reported an error');
  return {context, tab, faults, check};
}

// What axe-core finds wrong in the page as it stands (openPage's `axe` put it there).
async function axeViolations(tab) {
  const found = await tab.evaluate(async () => (await axe.run()).violations);
  return found.map(({id, nodes}) => `${id}: ${nodes.map((node) => node.target.join(' ')).join(', ')}`);
}

async function screenshot(tab, name) {
  fs.mkdirSync(kScreenshots, {recursive: true});
  await tab.screenshot({path: path.join(kScreenshots, `${name}.png`), fullPage: true});
}

// Types `text` into field f with real keys over what it held, then presses `key` (none: left as typed).
async function answer(tab, f, text, key = 'Tab') {
  const field = tab.locator(`#field-${f}`);
  await field.click();
  await field.press('ControlOrMeta+a');
  await tab.keyboard.press('Backspace');
  if (text) await tab.keyboard.type(text);
  if (key) await tab.keyboard.press(key);
}

async function waitFor(tab, what, condition, argument) {
  try {
    await tab.waitForFunction(condition, argument, {timeout: kWait, polling: 50});
  } catch (timedOut) {
    throw new Error(`waited ${kWait} ms for ${what}: ${timedOut.message.split('\n')[0]}`);
  }
}

async function waitVerdict(tab, f, text) {
  await waitFor(tab, `verdict ${f} "${text}"`, ([field, wanted]) =>
    document.getElementById(`verdict-${field}`).textContent === wanted, [f, text]);
}

async function waitVerdicts(tab, texts) {
  await waitFor(tab, `verdicts ${JSON.stringify(texts)}`, (wanted) =>
    wanted.every((text, index) => document.getElementById(`verdict-${index + 1}`).textContent === text), texts);
}

// [text, computed background] of each verdict from 1 to count.
async function verdicts(tab, count) {
  return tab.evaluate((n) => Array.from({length: n}, (_, index) => {
    const verdict = document.getElementById(`verdict-${index + 1}`);
    return [verdict.textContent, getComputedStyle(verdict).backgroundColor];
  }), count);
}

async function header(tab) {
  return tab.evaluate(() => [document.querySelector('.score').textContent, document.querySelector('.code').textContent]);
}

// Which cards show their reward text.
async function shownRewards(tab) {
  return tab.evaluate(() => Array.from(document.querySelectorAll('li.card p.reward'), (label) =>
    !label.hidden && label.offsetParent !== null));
}

async function fieldTexts(tab, count) {
  return tab.evaluate((n) => Array.from({length: n}, (_, index) =>
    document.getElementById(`field-${index + 1}`).value), count);
}

async function focusedId(tab) {
  return tab.evaluate(() => document.activeElement && document.activeElement.id);
}

module.exports = {
  COLOURS, DESKTOP, PHONE, answer, atelierForTests, axeViolations, examplePage, exampleNames, fieldTexts, focusedId, header,
  kScreenshots, kZorvi, launchBrowser, openPage, packQuiz, pngPicture, quizToml, screenshot, scratchFolder,
  shownRewards, verdictCases, verdicts, waitFor, waitVerdict, waitVerdicts,
};
