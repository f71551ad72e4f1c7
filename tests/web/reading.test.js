// The page as every pupil reads and types it: the author's line breaks, the pupil's own text
// spacing and font size, an input method's composition, pasted accents, and what a screen reader
// is told (the score when it changes, one message for an opened file).
'use strict';

const assert = require('node:assert/strict');
const {after, before, describe, test} = require('node:test');
const {
  PHONE, answer, axeViolations, fieldTexts, header, launchBrowser, openPage, packQuiz, quizToml, screenshot,
  waitVerdict, waitVerdicts,
} = require('./support');

const CAPITALS = [{prompt: 'France', answer: 'Paris'}, {prompt: 'Italie', answer: 'Rome'},
  {prompt: 'Pérou', answer: 'Lima'}];

// WCAG 1.4.12's override, set through the page's style objects (its policy refuses a style sheet).
function spaceText() {
  for (const element of document.querySelectorAll('*')) {
    element.style.lineHeight = '1.5';
    element.style.letterSpacing = '0.12em';
    element.style.wordSpacing = '0.16em';
  }
  for (const paragraph of document.querySelectorAll('p')) paragraph.style.marginBottom = '2em';
}

// Counts every change to what a screen reader would announce: any live region's text.
function watchAnnouncements() {
  window.announcements = [];
  new MutationObserver((records) => {
    for (const record of records) {
      const region = (record.target.nodeType === Node.ELEMENT_NODE ? record.target : record.target.parentElement)
        .closest('[role="status"], [role="alert"], [aria-live]:not([aria-live="off"])');
      if (region && !region.hidden) window.announcements.push(region.textContent);
    }
  }).observe(document.body, {childList: true, characterData: true, subtree: true});
}

describe('reading and typing the page', () => {
  let browser;
  let capitals;
  before(async () => {
    browser = await launchBrowser();
    capitals = packQuiz(quizToml(CAPITALS, {layout: 'list', codes: ['Un', 'Deux', 'Trois']}));
  });
  after(async () => browser && browser.close());

  async function opened(page, t, viewport = undefined) {
    const shown = await openPage(browser, page, viewport, {axe: true});
    t.after(() => shown.context.close());
    return shown;
  }

  test('the explanation and a reward text keep their line breaks', async (t) => {
    const quiz = packQuiz(quizToml([{prompt: 'France', answer: 'Paris', reward: 'Bravo !\nParis est la capitale.'}],
                                   {layout: 'pictures', reward: 'text', explanation: 'Première ligne\nDeuxième ligne'}));
    const {tab, check} = await opened(quiz, t);
    await answer(tab, 1, 'Paris', 'Enter');
    await waitVerdict(tab, 1, 'BRAVO');
    assert.deepEqual(await tab.evaluate(() => [document.querySelector('.explanation').innerText,
      document.querySelector('.reward').innerText]), ['Première ligne\nDeuxième ligne',
      'Bravo !\nParis est la capitale.']);
    assert.deepEqual(await axeViolations(tab), []);
    check();
  });

  test('under the text-spacing override every verdict wraps whole instead of being cut', async (t) => {
    const questions = [{prompt: 'Christophe Colomb', answer: 'Christophe Colomb'},
      {prompt: 'Constantinople', answer: 'Constantinople'}];
    const {tab, check} = await opened(packQuiz(quizToml(questions, {layout: 'list'})), t, PHONE);
    await answer(tab, 1, 'Cristophe Colon', 'Tab');
    await answer(tab, 2, 'Constantin', 'Tab');
    await waitVerdicts(tab, ['y a de l\'idée', 'Trop court']);
    await tab.evaluate(spaceText);
    const cut = await tab.evaluate(() => Array.from(document.querySelectorAll('.verdict'), (verdict) =>
      verdict.scrollWidth > verdict.clientWidth || verdict.scrollHeight > verdict.clientHeight));
    assert.deepEqual(cut, [false, false]);
    await screenshot(tab, 'text-spacing-phone');
    assert.deepEqual(await axeViolations(tab), []);
    check();
  });

  test('the root font size follows the browser\'s setting', async (t) => {
    const {context, tab, check} = await opened(capitals, t);
    const usual = await tab.evaluate(() => getComputedStyle(document.documentElement).fontSize);
    const devtools = await context.newCDPSession(tab);
    await devtools.send('Page.setFontSizes', {fontSizes: {standard: 24, fixed: 20}});
    await tab.reload();
    await tab.waitForSelector('body[data-ready="true"]');
    assert.deepEqual([usual, await tab.evaluate(() => getComputedStyle(document.documentElement).fontSize)],
                     ['15px', '22.5px']);
    check();
  });

  test('Enter while an input method composes does not judge the unfinished text', async (t) => {
    const {context, tab, check} = await opened(capitals, t);
    await tab.locator('#field-1').click();
    const devtools = await context.newCDPSession(tab);
    await devtools.send('Input.imeSetComposition', {text: 'Pari', selectionStart: 4, selectionEnd: 4});
    // Keys pressed during a composition reach the page as key code 229.
    await devtools.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', key: 'Enter', code: 'Enter',
      windowsVirtualKeyCode: 229});
    assert.equal(await tab.evaluate(() => document.getElementById('verdict-1').textContent), '?');
    await devtools.send('Input.insertText', {text: 'Paris'});
    await tab.keyboard.press('Enter');
    await waitVerdict(tab, 1, 'BRAVO');
    check();
  });

  test('a pasted decomposed accent is judged as the letter a keyboard types', async (t) => {
    const questions = [{prompt: 'Pays', answer: 'Pérou'}, {prompt: 'Ville', answer: 'Orléans'}];
    const {tab, check} = await opened(packQuiz(quizToml(questions, {layout: 'list'})), t);
    await tab.locator('#field-1').click();
    await tab.keyboard.insertText('Pe\u0301rou');
    await tab.keyboard.press('Tab');
    await tab.keyboard.insertText('Orle\u0301ans');
    await tab.keyboard.press('Enter');
    await waitVerdicts(tab, ['BRAVO', 'BRAVO']);
    assert.deepEqual(await fieldTexts(tab, 2), ['P\u00e9rou', 'Orl\u00e9ans']);
    check();
  });

  test('the score is announced when it changes; an opened file is one announcement', async (t) => {
    const {tab, check} = await opened(capitals, t);
    await tab.evaluate(watchAnnouncements);
    await answer(tab, 1, 'Paris', 'Tab');
    await waitVerdict(tab, 1, 'BRAVO');
    await answer(tab, 2, 'Roma', 'Tab');
    await waitVerdict(tab, 2, 'Quasiment');
    assert.deepEqual(await tab.evaluate(() => window.announcements), ['BRAVO. Score : 1 / 3', 'Quasiment']);

    await tab.evaluate(() => {
      window.announcements = [];
    });
    tab.on('dialog', (dialog) => dialog.accept());  // "Remplacer vos réponses … ?"
    const [chooser] = await Promise.all([tab.waitForEvent('filechooser'),
      tab.getByRole('button', {name: 'Ouvrir'}).click()]);
    await chooser.setFiles({name: 'quiz.txt', mimeType: 'text/plain',
      buffer: Buffer.from('Paris\r\nRome\r\nLima\r\n', 'latin1')});
    await waitVerdicts(tab, ['BRAVO', 'BRAVO', 'BRAVO']);
    assert.deepEqual(await header(tab), [' 3 / 3', 'Trois']);
    assert.deepEqual(await tab.evaluate(() => window.announcements), ['Réponses ouvertes. Score : 3 / 3']);
    assert.deepEqual(await axeViolations(tab), []);
    check();
  });
});
