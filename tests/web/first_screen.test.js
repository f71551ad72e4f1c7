// The first screen comes from the page itself: zorvi html writes the cards, the browser shows them
// before the script runs (and without it, with a note in French), and the script takes over the
// cards it finds: it builds none a second time, and what it shows of a game as it starts is what
// the page was written with.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const {after, before, describe, test} = require('node:test');
const {
  DESKTOP, PHONE, answer, axeViolations, examplePage, exampleNames, fieldTexts, launchBrowser, openPage, packQuiz,
  pngPicture, quizToml, screenshot, waitVerdicts,
} = require('./support');

// Records every element a script adds to the page once the page is read: the parser's own
// insertions are those told while it reads and those still untold when it has done.
function watchAddedElements() {
  window.__added = [];
  const observer = new MutationObserver((records) => {
    if (document.readyState === 'loading') return;
    for (const record of records) {
      for (const node of record.addedNodes) if (node.nodeType === 1) window.__added.push(node.outerHTML.slice(0, 80));
    }
  });
  observer.observe(document, {childList: true, subtree: true});
  document.addEventListener('readystatechange', () => {
    if (document.readyState === 'interactive') observer.takeRecords();
  });
}

// The #zorvi element as the page was written, read by the browser's parser from the file itself.
async function writtenMarkup(tab, page) {
  return tab.evaluate((html) => new DOMParser().parseFromString(html, 'text/html').getElementById('zorvi').innerHTML,
                      fs.readFileSync(page, 'utf8'));
}

// (x, y) → [r, g, b] of a screenshot, read in a blank page of the same browser.
async function pixelsOf(context, png) {
  const blank = await context.newPage();
  const {width, data} = await blank.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const drawing = canvas.getContext('2d');
    drawing.drawImage(image, 0, 0);
    return {width: image.width, data: Array.from(drawing.getImageData(0, 0, image.width, image.height).data)};
  }, png.toString('base64'));
  await blank.close();
  return (x, y) => data.slice((y * width + x) * 4, (y * width + x) * 4 + 3);
}

async function shownMarkup(tab) {
  return tab.evaluate(() => document.getElementById('zorvi').innerHTML);
}

describe('the first screen', () => {
  let browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => browser && browser.close());

  for (const name of exampleNames()) {
    test(`${name}: the script adds no card and a game as it starts changes nothing of the page`, async (t) => {
      const page = examplePage(name);
      const {context, tab, check} = await openPage(browser, page, DESKTOP, {init: watchAddedElements});
      t.after(() => context.close());
      assert.equal(await shownMarkup(tab), await writtenMarkup(tab, page));
      assert.deepEqual(await tab.evaluate(() => window.__added), []);
      check();
    });
  }

  test('answers kept are restored into the fields the page was written with, and "Recommencer" gives the page back',
       async (t) => {
         const page = examplePage('formes');
         const {context, tab, check} = await openPage(browser, page, DESKTOP, {init: watchAddedElements});
         t.after(() => context.close());
         await answer(tab, 1, 'Cercle');
         await answer(tab, 2, 'Rouge');
         await answer(tab, 3, 'Carre');
         await waitVerdicts(tab, ['BRAVO', 'BRAVO', 'Quasiment']);
         await tab.reload();
         await tab.waitForSelector('body[data-ready="true"]');
         await waitVerdicts(tab, ['BRAVO', 'BRAVO', 'Quasiment']);
         assert.deepEqual(await fieldTexts(tab, 3), ['Cercle', 'Rouge', 'Carre']);
         assert.equal(await tab.locator('li.card').count(), 3);
         assert.equal(await tab.locator('input[data-field]').count(), 6);
         assert.deepEqual(await tab.evaluate(() => window.__added), [], 'no element made by the script');
         tab.once('dialog', (dialog) => dialog.accept());
         await tab.click('[data-action="restart"]');
         await waitVerdicts(tab, ['?', '?', '?']);
         await tab.locator('#field-1').blur();
         // Only what the announcer said of it remains.
         assert.equal(await tab.evaluate(() => document.querySelector('.announcer').textContent),
                      'Réponses effacées. Score : 0 / 3');
         await tab.evaluate(() => { document.querySelector('.announcer').textContent = ''; });
         assert.equal(await shownMarkup(tab), await writtenMarkup(tab, page));
         check();
       });

  for (const [screen, viewport] of [['phone', PHONE], ['desktop', DESKTOP]]) {
    test(`without scripts the page shows its cards, and says in French what it cannot do (${screen})`, async (t) => {
      const context = await browser.newContext({viewport, javaScriptEnabled: false});
      t.after(() => context.close());
      const tab = await context.newPage();
      await tab.goto(`file://${examplePage('formes')}`);
      assert.equal(await tab.locator('li.card').count(), 3);
      assert.equal(await tab.locator('img.picture').count(), 3);
      const note = tab.locator('.no-script');
      assert.equal(await note.isVisible(), true);
      assert.match(await note.textContent(), /^Sans JavaScript, ce quiz ne juge pas les réponses/);
      // The quiz's colours are the page's own, scripts or none: formes is white on #3C6E71.
      assert.deepEqual(await tab.evaluate(() => [getComputedStyle(document.body).backgroundColor,
        getComputedStyle(document.querySelector('main')).color]), ['rgb(60, 110, 113)', 'rgb(255, 255, 255)']);
      await screenshot(tab, `formes-no-script-${screen}`);
    });
  }

  // Cards and rows after the first screen's are kept apart from the page's layout, and clip what
  // they paint at their edge: a field's focus ring, outside the field, must still be whole.
  test('the focus ring of a field on a card far down the page is whole', async (t) => {
    const files = {};
    const questions = Array.from({length: 20}, (_, index) => {
      files[`carte-${index}.png`] = pngPicture(40, 30, [200, 100 + index, 0]);
      return {answer: `carte ${index + 1}`, picture: `carte-${index}.png`};
    });
    const page = packQuiz(quizToml(questions, {layout: 'pictures'}), files);
    const {context, tab, check} = await openPage(browser, page, PHONE);
    t.after(() => context.close());
    await tab.focus('#field-20');
    // The cards it passes on its way down are laid out as it comes to them: the page settles first.
    await tab.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const box = await tab.locator('#field-20').boundingBox();
    const shot = await tab.screenshot({clip: {x: box.x - 8, y: box.y - 8, width: box.width + 16, height: box.height + 16}});
    const pixel = await pixelsOf(context, shot);
    // The ring, black, 3 pixels left of the field and 3 below it.
    assert.deepEqual(pixel(8 - 3, Math.round(8 + box.height / 2)), [0, 0, 0]);
    assert.deepEqual(pixel(Math.round(8 + box.width / 2), Math.round(8 + box.height) + 2), [0, 0, 0]);
    check();
  });

  // 60 rows on a phone: those far down wait, the page's height is about right from the start, and
  // a field reached from the keyboard comes into view.
  for (const [layout, count] of [['list', 60], ['pictures', 30]]) {
    test(`${layout}: what is out of view waits to be laid out, the scroll bar is about right, Tab reaches the last`,
         async (t) => {
           const files = {};
           const questions = Array.from({length: count}, (_, index) => {
             files[`carte-${index}.png`] = pngPicture(64, 48, [10 + index, 120, 200]);
             return layout === 'list' ? {prompt: `Pays ${index + 1}`, answer: `ville ${index + 1}`}
                                      : {answer: `carte ${index + 1}`, picture: `carte-${index}.png`};
           });
           const page = packQuiz(quizToml(questions, {layout}), layout === 'list' ? {} : files);
           const {context, tab, check} = await openPage(browser, page, PHONE, {axe: true});
           t.after(() => context.close());
           assert.deepEqual(await axeViolations(tab), []);
           const shown = (f) => tab.evaluate((n) => document.getElementById(`field-${n}`)
             .checkVisibility({contentVisibilityAuto: true}), f);
           assert.equal(await shown(1), true);
           assert.equal(await shown(count), false, 'the last field is not laid out before it comes near');
           const height = () => tab.evaluate(() => document.documentElement.scrollHeight);
           const estimated = await height();
           await tab.focus(`#field-${count - 1}`);
           await tab.keyboard.press('Tab');
           assert.equal(await tab.evaluate(() => document.activeElement.id), `field-${count}`);
           await tab.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
           assert.equal(await shown(count), true);
           assert.equal(await tab.evaluate((n) => {
             const box = document.getElementById(`field-${n}`).getBoundingClientRect();
             return box.top >= 0 && box.bottom <= innerHeight;
           }, count), true, 'the field reached by Tab is in view');
           // Every card shown once, the page has its real height: the first was within 3 % of it.
           await tab.evaluate(async () => {
             for (let y = 0; y < document.documentElement.scrollHeight; y += innerHeight / 2) {
               scrollTo(0, y);
               await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
             }
           });
           const real = await height();
           assert.ok(Math.abs(estimated - real) <= real * 0.03, `estimated ${estimated} px, real ${real} px`);
           check();
         });
  }
});
