// Answers as a pupil gives them in the page: typed with real keys, judged on leaving the field
// and on Enter, the score and code in the header, the rewards of each reward mode, and two
// answers a card.
'use strict';

const assert = require('node:assert/strict');
const {after, before, describe, test} = require('node:test');
const {
  COLOURS, DESKTOP, answer, fieldTexts, focusedId, header, launchBrowser, openPage, packQuiz, quizToml,
  screenshot, shownRewards, verdictCases, verdicts, waitVerdict, waitVerdicts,
} = require('./support');

const CAPITALS = [{prompt: 'France', answer: 'Paris'}, {prompt: 'Italie', answer: 'Rome'},
  {prompt: 'Espagne', answer: 'Madrid'}];
const CODES = ['Un', 'Deux', 'Trois'];

// The colour each verdict is shown on.
const VERDICT_COLOURS = {'BRAVO': 'green', 'FAUX': 'red', '?': 'systemDefault', 'Anagramme': 'orange'};

function cardQuiz(reward, questions = CAPITALS) {
  const rewarded = questions.map((question) => ({...question, reward: `Bravo pour ${question.prompt}`}));
  return packQuiz(quizToml(rewarded, {layout: 'pictures', reward, codes: CODES}));
}

describe('answers in the page', () => {
  let browser;
  let capitals;
  before(async () => {
    browser = await launchBrowser();
    capitals = packQuiz(quizToml(CAPITALS, {layout: 'list', codes: CODES}));
  });
  after(async () => browser && browser.close());

  async function opened(page, t, viewport = DESKTOP) {
    const shown = await openPage(browser, page, viewport);
    t.after(() => shown.context.close());
    return shown;
  }

  test('Tab and Enter judge the field and the header follows the score', async (t) => {
    const {tab, check} = await opened(capitals, t);
    assert.deepEqual(await header(tab), [' 0 / 3', '']);

    await answer(tab, 1, ' paris ', 'Tab');
    await waitVerdict(tab, 1, 'BRAVO');
    assert.equal(await focusedId(tab), 'field-2');
    assert.deepEqual(await header(tab), [' 1 / 3', 'Un']);

    // Enter judges the field where it stands: no character goes in and the focus stays.
    await tab.keyboard.type('Rmoe');
    await tab.keyboard.press('Enter');
    await waitVerdict(tab, 2, 'Anagramme');
    assert.equal(await focusedId(tab), 'field-2');
    assert.deepEqual(await fieldTexts(tab, 2), [' paris ', 'Rmoe']);

    // A field that loses its right answer takes the score and the code back with it.
    await answer(tab, 1, 'Pari', 'Enter');
    await waitVerdict(tab, 1, 'Quasiment');
    assert.equal((await header(tab))[0], ' 0 / 3');

    // Text typed and not yet left keeps its old verdict.
    await answer(tab, 3, 'Madrid', null);
    assert.equal((await verdicts(tab, 3))[2][0], '?');
    await tab.keyboard.press('Enter');
    await waitVerdict(tab, 3, 'BRAVO');
    assert.deepEqual(await header(tab), [' 1 / 3', 'Un']);

    // A field reached with the keyboard has its whole text selected, ready to be typed over.
    await tab.keyboard.press('Shift+Tab');
    assert.equal(await focusedId(tab), 'field-2');
    assert.deepEqual(await tab.evaluate(() => [document.activeElement.selectionStart, document.activeElement.selectionEnd]),
                     [0, 'Rmoe'.length]);
    check();
  });

  // Every hint, accented letters included; then a French keyboard's œ, æ and apostrophe.
  for (const group of ['answers', 'french']) {
    test(`every verdict of typed answers, on its colour: the table's "${group}" cases`, async (t) => {
      const cases = verdictCases(group);
      const questions = cases.map(([accepted], n) => ({prompt: `Question ${n + 1}`, answer: accepted}));
      const {tab, check} = await opened(packQuiz(quizToml(questions, {layout: 'list'})), t);
      await tab.locator('#field-1').click();
      for (const [, typed] of cases) {
        await tab.keyboard.type(typed);
        await tab.keyboard.press('Tab');
      }
      await waitVerdicts(tab, cases.map(([, , verdict]) => verdict));
      assert.deepEqual(await verdicts(tab, cases.length),
                       cases.map(([, , verdict]) => [verdict, COLOURS[VERDICT_COLOURS[verdict] || 'gold']]));
      const right = cases.filter(([, , verdict]) => verdict === 'BRAVO').length;
      assert.equal((await header(tab))[0], ` ${right} / ${cases.length}`);
      if (group === 'answers') await screenshot(tab, 'verdicts-desktop');
      check();
    });
  }

  test('text rewards show with a right answer and hide with a wrong one', async (t) => {
    const {tab, check} = await opened(cardQuiz('text'), t);
    assert.deepEqual(await shownRewards(tab), [false, false, false]);

    await answer(tab, 2, 'rome', 'Enter');
    await waitVerdict(tab, 2, 'BRAVO');
    assert.deepEqual(await shownRewards(tab), [false, true, false]);
    assert.equal(await tab.locator('li.card').nth(1).locator('p.reward').textContent(), 'Bravo pour Italie');
    assert.deepEqual(await header(tab), [' 1 / 3', 'Un']);

    await answer(tab, 2, 'romes', 'Enter');
    await waitVerdict(tab, 2, 'Quasiment');
    assert.deepEqual(await shownRewards(tab), [false, false, false]);
    assert.equal((await header(tab))[0], ' 0 / 3');
    check();
  });

  test('the all-solved reward shows every text once all are right', async (t) => {
    const {tab, check} = await opened(cardQuiz('all-solved'), t);
    await answer(tab, 1, 'Paris', 'Tab');
    await waitVerdict(tab, 1, 'BRAVO');
    await answer(tab, 2, 'Rome', 'Tab');
    await waitVerdict(tab, 2, 'BRAVO');
    assert.deepEqual(await shownRewards(tab), [false, false, false]);

    await answer(tab, 3, 'Madrid', 'Enter');
    await waitVerdict(tab, 3, 'BRAVO');
    assert.deepEqual(await shownRewards(tab), [true, true, true]);
    assert.deepEqual(await header(tab), [' 3 / 3', 'Trois']);

    // A later wrong answer takes back its own text only.
    await answer(tab, 1, 'Lyon', 'Enter');
    await waitVerdict(tab, 1, 'FAUX');
    assert.deepEqual(await shownRewards(tab), [false, true, true]);
    check();
  });

  test('word-count hints are shown from the start and stay', async (t) => {
    const questions = [{prompt: 'Un légume', answer: 'pomme de terre'}, {prompt: 'Un animal', answer: 'chat'},
      {prompt: 'Ce jour', answer: 'aujourd\'hui'}];
    const {tab, check} = await opened(cardQuiz('word-count', questions), t);
    assert.deepEqual(await tab.locator('li.card p.reward').allTextContents(), ['en 3 mots', 'en 1 mot', 'en 2 mots']);
    assert.deepEqual(await shownRewards(tab), [true, true, true]);

    await answer(tab, 2, 'chien', 'Enter');
    await waitVerdict(tab, 2, 'FAUX');
    await answer(tab, 3, 'aujourd\'hui', 'Enter');
    await waitVerdict(tab, 3, 'BRAVO');
    assert.deepEqual(await shownRewards(tab), [true, true, true]);
    check();
  });

  test('author texts are shown as text and never run', async (t) => {
    const hostile = '</script><script>alert(1)</script> & <b onmouseover="alert(2)">co</b>';
    const page = packQuiz(quizToml([{prompt: hostile, answer: 'Paris', reward: hostile}],
                                   {title: hostile, explanation: hostile, author: hostile, layout: 'list'}));
    const {tab, faults, check} = await opened(page, t);
    tab.on('dialog', (dialog) => {
      faults.push(`dialog: ${dialog.message()}`);
      return dialog.dismiss();
    });
    assert.deepEqual(await tab.evaluate(() => [document.title, document.querySelector('h1').textContent,
      document.querySelector('.explanation').textContent, document.querySelector('.prompt').textContent,
      document.querySelectorAll('b, main script, header script').length]),
    [hostile, hostile, hostile, hostile, 0]);
    assert.equal(await tab.locator('.author').textContent(), `Par : ${hostile}`);
    await answer(tab, 1, 'Paris', 'Enter');
    await waitVerdict(tab, 1, 'BRAVO');
    check();
  });

  test('two answers a card, one question of a single answer', async (t) => {
    const questions = [{prompt: 'Q1', answer: 'Paris', answer2: 'France', reward: 'Bien vu'},
      {prompt: 'Q2', answer: 'Rome', answer2: '-', reward: 'Et de deux'}];
    const page = packQuiz(quizToml(questions, {layout: 'pictures', answers: 2, reward: 'text',
      captions: ['Ville', 'Pays'], codes: ['Un', 'Deux']}));
    const {tab, check} = await opened(page, t);
    assert.deepEqual(await tab.locator('li.card').first().locator('.caption').allTextContents(), ['Ville', 'Pays']);
    assert.equal(await tab.locator('#field-4').isVisible(), false);
    assert.equal(await tab.locator('#verdict-4').isVisible(), false);
    // Nor is its caption left alone without a field.
    assert.deepEqual(await tab.locator('li.card').nth(1).locator('.caption:visible').allTextContents(), ['Ville']);

    // [field, typed, key, score, rewards shown]: Tab goes on to the card's second answer, then
    // past the hidden one to the next card.
    const steps = [[1, 'paris', 'Tab', ' 0 / 2', [false, false]], [2, 'France', 'Tab', ' 1 / 2', [true, false]],
      [3, 'Rome', 'Enter', ' 2 / 2', [true, true]]];
    await tab.locator('#field-1').click();
    for (const [f, typed, key, score, rewards] of steps) {
      assert.equal(await focusedId(tab), `field-${f}`);
      await tab.keyboard.type(typed);
      await tab.keyboard.press(key);
      await waitVerdict(tab, f, 'BRAVO');
      assert.equal((await header(tab))[0], score);
      assert.deepEqual(await shownRewards(tab), rewards);
    }
    assert.deepEqual(await header(tab), [' 2 / 2', 'Deux']);
    check();
  });

  test('any accepted answer of a list is right, and the closest gives the hint', async (t) => {
    const countries = [{answer: ['le Portugal', 'Portugal'], answer2: ['Lisbonne', 'Lisboa'], reward: 'Bravo !'},
      {answer: 'Espagne', answer2: 'Madrid', reward: 'Olé !'}];
    const page = packQuiz(quizToml(countries, {layout: 'pictures', answers: 2, reward: 'text',
      captions: ['Pays', 'Capitale'], codes: ['A', 'B']}));
    const {tab, check} = await opened(page, t);
    // One letter from "Portugal", four from "le Portugal": the closest answer gives the hint.
    await answer(tab, 1, 'portugl', 'Enter');
    await waitVerdict(tab, 1, 'Quasiment');
    await answer(tab, 1, 'portugal', 'Enter');
    await waitVerdict(tab, 1, 'BRAVO');
    await answer(tab, 2, 'Lisboa', 'Enter');
    await waitVerdict(tab, 2, 'BRAVO');
    assert.deepEqual(await shownRewards(tab), [true, false]);
    assert.deepEqual(await header(tab), [' 1 / 2', 'A']);
    await answer(tab, 2, 'Lisbonne', 'Enter');
    assert.deepEqual(await fieldTexts(tab, 2), ['portugal', 'Lisbonne']);
    assert.deepEqual((await verdicts(tab, 2)).map(([text]) => text), ['BRAVO', 'BRAVO']);
    await screenshot(tab, 'page-accepted-answers');
    check();
  });

  test('F1 puts the field\'s text only where it is right; every other field keeps its text and verdict', async (t) => {
    const questions = [...CAPITALS.slice(0, 2), {prompt: 'Capitale de la France', answer: 'Paris'},
      {prompt: 'Ville des Papes', answer: 'Avignon'}];
    const {tab, check} = await opened(packQuiz(quizToml(questions, {layout: 'list'})), t);
    await answer(tab, 2, 'Rom', 'Tab');
    await answer(tab, 4, 'Lyon', 'Tab');
    await waitVerdicts(tab, ['?', 'Quasiment', '?', 'FAUX']);
    await answer(tab, 1, 'Paris', 'F1');
    await waitVerdicts(tab, ['BRAVO', 'Quasiment', 'BRAVO', 'FAUX']);
    assert.deepEqual(await fieldTexts(tab, 4), ['Paris', 'Rom', 'Paris', 'Lyon']);
    assert.equal(await focusedId(tab), 'field-1');
    assert.equal((await header(tab))[0], ' 2 / 4');
    check();
  });
});
