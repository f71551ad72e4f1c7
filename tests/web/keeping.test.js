// What the page keeps on a shared tablet: progress under the page's own address (two copies
// apart, a corrected prompt kept), text typed and not yet judged across a reload, "Recommencer",
// and a browser that keeps nothing (storage switched off or full) said once.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {after, before, describe, test} = require('node:test');
const {
  answer, axeViolations, fieldTexts, header, launchBrowser, openPage, packQuiz, quizToml, scratchFolder, verdicts,
  waitVerdict, waitVerdicts,
} = require('./support');

const CAPITALS = [{prompt: 'France', answer: 'Paris'}, {prompt: 'Italie', answer: 'Rome'},
  {prompt: 'Espagne', answer: 'Madrid'}];

const STORAGE = {
  // As a browser with storage switched off: even reading localStorage throws.
  off: () => Object.defineProperty(window, 'localStorage', {
    get() {
      throw new DOMException('The storage is switched off.', 'SecurityError');
    },
  }),
  full: () => {
    Storage.prototype.setItem = () => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  },
};

async function reloaded(tab) {
  await tab.reload();
  await tab.waitForSelector('body[data-ready="true"]');
}

async function notices(tab) {
  return tab.evaluate(() => Array.from(document.querySelectorAll('.notice'), (notice) =>
    (notice.hidden ? '' : notice.textContent)));
}

describe('progress on a shared tablet', () => {
  let browser;
  let capitals;
  before(async () => {
    browser = await launchBrowser();
    capitals = packQuiz(quizToml(CAPITALS, {layout: 'list'}));
  });
  after(async () => browser && browser.close());

  async function opened(page, t, options = {}) {
    const shown = await openPage(browser, page, undefined, {axe: true, ...options});
    t.after(() => shown.context.close());
    return shown;
  }

  test('text typed and not yet judged comes back after a reload, judged', async (t) => {
    const {tab, check} = await opened(capitals, t);
    await answer(tab, 1, 'Paris', 'Tab');
    await answer(tab, 2, 'Rome', null);
    await reloaded(tab);
    assert.deepEqual(await fieldTexts(tab, 3), ['Paris', 'Rome', '']);
    await waitVerdicts(tab, ['BRAVO', 'BRAVO', '?']);
    check();
  });

  test('two copies of a page in two folders keep two progresses; a corrected prompt keeps it', async (t) => {
    const copies = [scratchFolder(), scratchFolder()].map((folder) => {
      const copy = path.join(folder, 'quiz.html');
      fs.copyFileSync(capitals, copy);
      return copy;
    });
    const first = await opened(copies[0], t);
    await answer(first.tab, 1, 'Paris', 'Enter');
    await waitVerdict(first.tab, 1, 'BRAVO');
    // The same browser, the other copy: nothing typed there yet.
    const second = await first.context.newPage();
    await second.goto(`file://${copies[1]}`);
    await second.waitForSelector('body[data-ready="true"]');
    assert.deepEqual(await fieldTexts(second, 3), ['', '', '']);
    await answer(second, 2, 'Rome', 'Enter');
    await waitVerdict(second, 2, 'BRAVO');

    // The teacher corrects a prompt and the title and writes the page again over the first copy.
    const corrected = quizToml([{...CAPITALS[0], prompt: 'La France'}, ...CAPITALS.slice(1)],
                               {layout: 'list', title: 'Les capitales'});
    fs.copyFileSync(packQuiz(corrected), copies[0]);
    await reloaded(first.tab);
    assert.equal(await first.tab.title(), 'Les capitales');
    assert.deepEqual(await fieldTexts(first.tab, 3), ['Paris', '', '']);
    assert.deepEqual(await header(first.tab), [' 1 / 3', '']);
    assert.deepEqual(await axeViolations(first.tab), []);
    first.check();
  });

  test('another quiz written at the same address does not take up answers that cannot be its own', async (t) => {
    const folder = scratchFolder();
    const address = path.join(folder, 'quiz.html');
    fs.copyFileSync(capitals, address);
    const {tab, check} = await opened(address, t);
    await answer(tab, 3, 'Madrid', 'Enter');
    await waitVerdict(tab, 3, 'BRAVO');
    fs.copyFileSync(packQuiz(quizToml([{prompt: 'Couleur du ciel', answer: 'bleu'}], {layout: 'list'})), address);
    await reloaded(tab);
    assert.deepEqual(await fieldTexts(tab, 1), ['']);
    assert.deepEqual(await header(tab), [' 0 / 1', '']);
    check();
  });

  test('"Recommencer" asks, then clears the fields and what the browser keeps', async (t) => {
    const {tab, check} = await opened(capitals, t);
    await answer(tab, 1, 'Paris', 'Tab');
    await answer(tab, 2, 'Roma', 'Enter');
    await waitVerdicts(tab, ['BRAVO', 'Quasiment']);
    const questions = [];
    tab.on('dialog', (dialog) => {
      questions.push(dialog.message());
      return questions.length === 1 ? dialog.dismiss() : dialog.accept();
    });
    const restart = tab.getByRole('button', {name: 'Recommencer'});
    await restart.click();
    assert.deepEqual(await fieldTexts(tab, 3), ['Paris', 'Roma', ''], 'declined: nothing changes');
    await restart.click();
    await waitVerdicts(tab, ['?', '?', '?']);
    assert.deepEqual(questions, Array(2).fill('Effacer toutes vos réponses et recommencer ?'));
    assert.deepEqual(await fieldTexts(tab, 3), ['', '', '']);
    assert.deepEqual(await header(tab), [' 0 / 3', '']);
    await reloaded(tab);
    assert.deepEqual(await fieldTexts(tab, 3), ['', '', '']);
    assert.deepEqual(await axeViolations(tab), []);
    check();
  });

  for (const [kind, init] of Object.entries(STORAGE)) {
    test(`storage ${kind}: said once, in French, pointing to "Sauver"; the quiz plays on`, async (t) => {
      const {tab, check} = await opened(capitals, t, {init});
      const said = await notices(tab);
      assert.equal(said.length, 1);
      assert.match(said[0], /^Ce navigateur ne peut pas garder vos réponses .*« Sauver »/);
      await answer(tab, 1, 'Paris', 'Tab');
      await answer(tab, 2, 'Rome', 'Enter');
      await waitVerdicts(tab, ['BRAVO', 'BRAVO']);
      assert.deepEqual(await notices(tab), said);
      assert.deepEqual((await verdicts(tab, 3)).map(([text]) => text), ['BRAVO', 'BRAVO', '?']);
      assert.deepEqual(await axeViolations(tab), []);
      check();
    });
  }
});
