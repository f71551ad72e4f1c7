// What the page keeps: progress in the browser across a reload, the answers file "Sauver" hands
// over (code page 1252, CR LF, as the Windows player writes it) and the one "Ouvrir" takes back.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const {after, before, describe, test} = require('node:test');
const {
  answer, axeViolations, fieldTexts, header, launchBrowser, openPage, packQuiz, quizToml, screenshot, shownRewards,
  verdicts, waitFor, waitVerdict, waitVerdicts,
} = require('./support');

const CAPITALS = [{prompt: 'France', answer: 'Paris'}, {prompt: 'Italie', answer: 'Rome'},
  {prompt: 'Espagne', answer: 'Madrid'}];
const CODES = ['Un', 'Deux', 'Trois'];

// [what the file holds, the three fields' texts once it is opened, what is saved back if it is
// not the fields' texts in CR LF lines]. An LF with no CR before it ends a line, as CR LF does.
const DAMAGED_FILES = {
  'lf-only': ['Paris\nRome\nMadrid\n', ['Paris', 'Rome', 'Madrid']],
  'cr-only': ['Paris\rRome\rMadrid\r', ['Paris', '', '']],
  'junk-between-cr-and-lf': ['Paris\rRome\nMadrid\r\n', ['Paris', 'Madrid', '']],
  'long-line': [`Paris${'x'.repeat(60)}\r\nRome\r\n`, [`Paris${'x'.repeat(50)}`, 'Rome', '']],
  'no-last-line-end': ['Paris\r\nRome', ['Paris', 'Rome', '']],
  'empty': ['', ['', '', '']],
};

// Files that are no answers file of a quiz of three questions, as latin1 text.
const REFUSED_FILES = {
  'a picture': '\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01',
  'a UTF-16 text': 'P\0a\0r\0i\0s\0\r\0\n\0',
  'a text with control bytes': 'Paris\x1b[0m\r\n',
  'a file of more lines than the quiz has answers': 'Paris\r\nRome\r\nMadrid\r\nLyon\r\n',
  'a file larger than any answers file': 'x'.repeat(200000),
};

async function saved(tab) {
  const [download] = await Promise.all([tab.waitForEvent('download'),
    tab.getByRole('button', {name: 'Sauver'}).click()]);
  return {name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path())};
}

async function opened(tab, bytes) {
  const [chooser] = await Promise.all([tab.waitForEvent('filechooser'),
    tab.getByRole('button', {name: 'Ouvrir'}).click()]);
  await chooser.setFiles({name: 'quiz.txt', mimeType: 'text/plain', buffer: Buffer.from(bytes, 'latin1')});
}

// The page's questions reach the test as events of their own.
async function waitQuestions(questions, count) {
  for (const start = Date.now(); questions.length < count; await new Promise((resolve) => setTimeout(resolve, 20))) {
    if (Date.now() - start > 15000) throw new Error(`waited for question ${count}: ${JSON.stringify(questions)}`);
  }
}

async function waitFields(tab, texts) {
  await waitFor(tab, `fields ${JSON.stringify(texts)}`, (wanted) =>
    wanted.every((text, index) => document.getElementById(`field-${index + 1}`).value === text), texts);
}

describe('progress and the answers file', () => {
  let browser;
  let capitals;
  let rewarded;
  before(async () => {
    browser = await launchBrowser();
    capitals = packQuiz(quizToml(CAPITALS, {layout: 'list', codes: CODES}));
    rewarded = packQuiz(quizToml(CAPITALS.map((q) => ({...q, reward: `Bravo pour ${q.prompt}`})),
                                 {layout: 'pictures', reward: 'text', codes: CODES}));
  });
  after(async () => browser && browser.close());

  // Every question the page asks is kept in `questions` and answered with `accepting`.
  async function page(file, t, options = {}) {
    const shown = await openPage(browser, file, undefined, options);
    t.after(() => shown.context.close());
    shown.questions = [];
    shown.accepting = true;
    shown.tab.on('dialog', (dialog) => {
      shown.questions.push(dialog.message());
      return shown.accepting ? dialog.accept() : dialog.dismiss();
    });
    return shown;
  }

  test('Sauver hands over every field as typed, in code page 1252 with CR LF', async (t) => {
    const {tab, check} = await page(capitals, t);
    await answer(tab, 1, ' Paris ', 'Tab');
    assert.deepEqual(await saved(tab), {name: 'quiz.txt', bytes: Buffer.from(' Paris \r\n\r\n\r\n', 'latin1')});

    // Typed and not yet judged is saved too; œ is 0x9C in 1252, not in Latin-1.
    await answer(tab, 2, 'Rôme', 'Tab');
    await answer(tab, 3, 'cœur', null);
    assert.deepEqual((await saved(tab)).bytes, Buffer.from([...Buffer.from(' Paris \r\nR\xf4me\r\nc', 'latin1'),
      0x9c, ...Buffer.from('ur\r\n', 'latin1')]));
    check();
  });

  test('from the keyboard alone: Tab reaches Sauver and Ouvrir, Enter presses them', async (t) => {
    const {tab, check} = await page(capitals, t);
    // Playwright turns on the interception of file choosers when the first listener comes, without
    // waiting: one added just before the key would race the key.
    tab.on('filechooser', () => {});
    await answer(tab, 1, 'Paris', 'Enter');
    await waitVerdict(tab, 1, 'BRAVO');
    // Back from the first field through the header: the link, then Ouvrir, then Sauver.
    const reached = [];
    while (reached.length < 6 && reached[reached.length - 1] !== 'Sauver') {
      await tab.keyboard.press('Shift+Tab');
      reached.push(await tab.evaluate(() => document.activeElement.textContent || document.activeElement.id));
    }
    assert.deepEqual(reached.slice(-2), ['Ouvrir', 'Sauver']);
    const [download] = await Promise.all([tab.waitForEvent('download'), tab.keyboard.press('Enter')]);
    assert.deepEqual(fs.readFileSync(await download.path()), Buffer.from('Paris\r\n\r\n\r\n', 'latin1'));
    await tab.keyboard.press('Tab');
    await Promise.all([tab.waitForEvent('filechooser'), tab.keyboard.press('Enter')]);
    check();
  });

  test('progress is kept across a reload, judged and rewarded again', async (t) => {
    const {tab, check} = await page(rewarded, t);
    await answer(tab, 1, 'Paris', 'Tab');
    await answer(tab, 2, 'Roma', 'Enter');
    await waitVerdicts(tab, ['BRAVO', 'Quasiment']);
    await tab.reload();
    await tab.waitForSelector('body[data-ready="true"]');
    assert.deepEqual(await fieldTexts(tab, 3), ['Paris', 'Roma', '']);
    assert.deepEqual((await verdicts(tab, 2)).map(([text]) => text), ['BRAVO', 'Quasiment']);
    assert.deepEqual(await shownRewards(tab), [true, false, false]);
    assert.deepEqual(await header(tab), [' 1 / 3', 'Un']);
    check();
  });

  // Counts the modules made, whichever way the loader makes them.
  function countCompiles() {
    window.compiles = 0;
    for (const name of ['compile', 'instantiate', 'compileStreaming', 'instantiateStreaming']) {
      const made = WebAssembly[name];
      WebAssembly[name] = (...inputs) => {
        window.compiles += 1;
        return made.apply(WebAssembly, inputs);
      };
    }
  }

  test('a file opened with Ouvrir replaces the answers, judged and rewarded, in the module loaded', async (t) => {
    const {tab, check} = await page(rewarded, t, {init: countCompiles});
    await answer(tab, 3, 'Lyon', 'Enter');
    await waitVerdict(tab, 3, 'FAUX');
    await opened(tab, 'Paris\r\nRoma\r\n  madrid\r\n');
    await waitVerdicts(tab, ['BRAVO', 'Quasiment', 'BRAVO']);
    assert.deepEqual(await fieldTexts(tab, 3), ['Paris', 'Roma', '  madrid']);
    assert.deepEqual(await shownRewards(tab), [true, false, true]);
    assert.deepEqual(await header(tab), [' 2 / 3', 'Deux']);
    assert.equal(await tab.evaluate(() => window.compiles), 1, 'the module is loaded once');

    // What was opened is the progress from now on.
    await tab.reload();
    await tab.waitForSelector('body[data-ready="true"]');
    assert.deepEqual(await fieldTexts(tab, 3), ['Paris', 'Roma', '  madrid']);
    check();
  });

  test('a saved file opens again as it was, accents included', async (t) => {
    const {tab, check} = await page(capitals, t);
    await answer(tab, 1, 'Pâris', 'Tab');
    await answer(tab, 2, 'Rome', 'Enter');
    await waitVerdict(tab, 2, 'BRAVO');
    const shown = await verdicts(tab, 3);
    const {bytes} = await saved(tab);
    const fresh = await page(capitals, t);  // a context of its own: no progress kept
    assert.deepEqual(await fieldTexts(fresh.tab, 3), ['', '', '']);
    await opened(fresh.tab, bytes.toString('latin1'));
    await waitFields(fresh.tab, ['Pâris', 'Rome', '']);
    await waitVerdicts(fresh.tab, shown.map(([text]) => text));
    assert.deepEqual(await verdicts(fresh.tab, 3), shown);
    check();
    fresh.check();
  });

  for (const [name, [contents, expected, written]] of Object.entries(DAMAGED_FILES)) {
    test(`an answers file ${name} opens as its lines say and saves back what the game holds`, async (t) => {
      const {tab, check} = await page(capitals, t);
      await answer(tab, 1, 'Lyon', 'Enter');
      await waitVerdict(tab, 1, 'FAUX');
      await opened(tab, contents);
      await waitFields(tab, expected);
      const lines = written || expected.map((text) => `${text}\r\n`).join('');
      assert.deepEqual((await saved(tab)).bytes, Buffer.from(lines, 'latin1'));
      check();
    });
  }

  for (const [name, contents] of Object.entries(REFUSED_FILES)) {
    test(`Ouvrir refuses ${name}, says why, and keeps every answer`, async (t) => {
      const {tab, check, questions} = await page(capitals, t, {axe: true});
      await answer(tab, 1, 'Lyon', 'Enter');
      await waitVerdict(tab, 1, 'FAUX');
      await opened(tab, contents);
      await waitFor(tab, 'the refusal', () => !document.querySelector('.notice').hidden);
      assert.match(await tab.locator('.notice').textContent(),
                   /^Ce fichier (n'est pas un fichier de réponses|est trop grand)/);
      assert.deepEqual(questions, []);
      assert.deepEqual(await fieldTexts(tab, 3), ['Lyon', '', '']);
      assert.deepEqual(await axeViolations(tab), []);
      if (name === 'a picture') await screenshot(tab, 'refused-file-desktop');
      await tab.reload();
      await tab.waitForSelector('body[data-ready="true"]');
      assert.deepEqual(await fieldTexts(tab, 3), ['Lyon', '', '']);
      check();
    });
  }

  test('Ouvrir asks before it replaces answers, and only then', async (t) => {
    const shown = await page(capitals, t);
    const {tab, check, questions} = shown;
    await opened(tab, 'Paris\r\n\r\n\r\n');
    await waitVerdict(tab, 1, 'BRAVO');
    assert.deepEqual(questions, [], 'nothing typed: nothing to ask');
    await answer(tab, 2, 'Rome', 'Enter');
    await waitVerdict(tab, 2, 'BRAVO');
    shown.accepting = false;
    await opened(tab, '\r\n\r\nMadrid\r\n');
    await waitQuestions(questions, 1);
    assert.deepEqual(questions, ['Remplacer vos réponses par celles de ce fichier ?']);
    assert.deepEqual(await fieldTexts(tab, 3), ['Paris', 'Rome', '']);
    shown.accepting = true;
    await opened(tab, '\r\n\r\nMadrid\r\n');
    await waitFields(tab, ['', '', 'Madrid']);
    await waitQuestions(questions, 2);
    check();
  });

  // A file that takes its time to read: it is read once the test calls window.releaseFile().
  function slowFiles() {
    const read = File.prototype.arrayBuffer;
    File.prototype.arrayBuffer = function slowly() {
      return new Promise((resolve) => {
        window.releaseFile = () => resolve(read.call(this));
      });
    };
  }

  test('keys typed while a file loads are kept, in the game that takes over', async (t) => {
    const {tab, check} = await page(capitals, t, {init: slowFiles});
    await opened(tab, 'Paris\r\n\r\n\r\n');
    await waitFor(tab, 'the file being read', () => typeof window.releaseFile === 'function');
    await answer(tab, 2, 'Rome', null);
    await tab.evaluate(() => window.releaseFile());
    await waitVerdict(tab, 1, 'BRAVO');
    assert.deepEqual(await fieldTexts(tab, 3), ['Paris', 'Rome', '']);
    // Kept as the new game holds it, before the field is even left.
    const kept = await tab.evaluate(() => atob(localStorage.getItem(Object.keys(localStorage)[0])));
    assert.equal(kept, 'Paris\r\nRome\r\n\r\n');
    await tab.keyboard.press('Tab');
    await waitVerdict(tab, 2, 'BRAVO');
    check();
  });
});
