// Picture cards in the page: pictures fitted to their box, a solved question's reward picture in
// place of its picture, and "Cacher" folding solved cards away and bringing them back.
'use strict';

const assert = require('node:assert/strict');
const {after, before, describe, test} = require('node:test');
const {
  DESKTOP, PHONE, answer, launchBrowser, openPage, packQuiz, pngPicture, quizToml, screenshot, shownRewards,
  waitFor, waitVerdict, waitVerdicts,
} = require('./support');

const RED = [255, 0, 0];
const BLUE = [0, 0, 255];
const YELLOW = [255, 255, 0];
const NAMES = ['un', 'deux', 'trois', 'quatre'];
// [width, height] of each card's picture and its size fitted to touch the 260-pixel box.
const SIZES = [[130, 65, 260, 130], [520, 260, 260, 130], [100, 200, 130, 260], [260, 260, 260, 260]];

function rewardQuiz(reward) {
  const files = {};
  const questions = NAMES.map((name, index) => {
    const [width, height] = SIZES[index];
    files[`${name}.png`] = pngPicture(width, height, RED);
    files[`etoile-${name}.png`] = pngPicture(width, height, YELLOW);
    return {answer: name, picture: `${name}.png`, reward_picture: `etoile-${name}.png`, reward: `Bravo ${name}`};
  });
  return packQuiz(quizToml(questions, {layout: 'pictures', reward}), files);
}

// The colour drawn at the middle of each card's picture, as [r, g, b], and its shown size.
async function pictures(tab) {
  return tab.evaluate(() => Array.from(document.querySelectorAll('li.card img.picture'), (picture) => {
    const canvas = document.createElement('canvas');
    canvas.width = picture.naturalWidth;
    canvas.height = picture.naturalHeight;
    const drawing = canvas.getContext('2d');
    drawing.drawImage(picture, 0, 0);
    const middle = drawing.getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1).data;
    return {colour: [middle[0], middle[1], middle[2]], size: [picture.width, picture.height]};
  }));
}

async function waitPictures(tab, colours) {
  await waitFor(tab, `pictures ${JSON.stringify(colours)}`, (wanted) => {
    const shown = Array.from(document.querySelectorAll('li.card img.picture'));
    return shown.length === wanted.length && shown.every((picture) => picture.complete && picture.naturalWidth > 0);
  }, colours);
  assert.deepEqual((await pictures(tab)).map(({colour}) => colour), colours);
}

describe('picture cards', () => {
  let browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => browser && browser.close());

  async function opened(page, t, viewport = DESKTOP) {
    const shown = await openPage(browser, page, viewport);
    t.after(() => shown.context.close());
    return shown;
  }

  for (const reward of ['picture', 'text+picture']) {
    test(`a solved question's reward picture replaces its picture (${reward})`, async (t) => {
      const {tab, check} = await opened(rewardQuiz(reward), t);
      await waitPictures(tab, [RED, RED, RED, RED]);
      assert.deepEqual((await pictures(tab)).map(({size}) => size), SIZES.map(([, , width, height]) => [width, height]));

      await answer(tab, 1, 'un', 'Tab');
      await tab.keyboard.press('Tab');
      await tab.keyboard.type('trois');
      await tab.keyboard.press('Tab');
      await waitVerdicts(tab, ['BRAVO', '?', 'BRAVO', '?']);
      await waitPictures(tab, [YELLOW, RED, YELLOW, RED]);
      assert.deepEqual(await shownRewards(tab), reward === 'picture' ? [false, false, false, false]
                                                                     : [true, false, true, false]);
      await screenshot(tab, `rewards-${reward.replace('+', '-')}-desktop`);

      // The reward picture stays when the answer turns wrong again.
      await answer(tab, 1, 'une', 'Enter');
      await waitVerdict(tab, 1, 'FAUX');
      await waitPictures(tab, [YELLOW, RED, YELLOW, RED]);

      // And a restored right answer shows its reward picture from the start.
      await tab.reload();
      await tab.waitForSelector('body[data-ready="true"]');
      await waitPictures(tab, [RED, RED, YELLOW, RED]);
      check();
    });
  }

  test('pictures shrink with their card on a phone, and nothing runs off the side', async (t) => {
    const {tab, check} = await opened(rewardQuiz('picture'), t, PHONE);
    await waitPictures(tab, [RED, RED, RED, RED]);
    const widths = await tab.evaluate(() => [document.documentElement.scrollWidth,
      ...Array.from(document.querySelectorAll('li.card'), (card) => card.getBoundingClientRect().right)]);
    for (const right of widths) assert.ok(right <= PHONE.width, `${right} px wide on a ${PHONE.width} px screen`);
    check();
  });

  test('Cacher hides solved cards, folds a solved row and restores everything', async (t) => {
    const names = ['un', 'deux', 'trois', 'quatre', 'cinq', 'six'];
    const files = Object.fromEntries(names.map((name) => [`${name}.png`, pngPicture(260, 130, BLUE)]));
    const questions = names.map((name) => ({answer: name, picture: `${name}.png`, reward: `Bravo ${name}`}));
    const {tab, check} = await opened(packQuiz(quizToml(questions, {layout: 'pictures', reward: 'text'}), files), t);
    const tops = () => tab.evaluate(() => Array.from(document.querySelectorAll('li.card'), (card) =>
      Math.round(card.querySelector('input').getBoundingClientRect().top)));
    const hidden = () => tab.evaluate(() => Array.from(document.querySelectorAll('li.card'), (card) =>
      card.classList.contains('solved-hidden')));
    const pictureShown = (j) => tab.locator('li.card').nth(j - 1).locator('img.picture').isVisible();
    await waitPictures(tab, Array(6).fill(BLUE));
    const before = await tops();
    assert.equal(before[0], before[2]);
    assert.ok(before[3] > before[0], 'three cards a row on a desktop');

    await answer(tab, 2, 'deux', 'Enter');
    await waitVerdict(tab, 2, 'BRAVO');
    const shown = await tops();  // the first row now holds a reward text
    await tab.locator('#hide-solved').check();
    await waitFor(tab, 'card 2 hidden', () => document.querySelectorAll('li.card')[1].classList.contains('solved-hidden'));
    assert.deepEqual(await hidden(), [false, true, false, false, false, false]);
    assert.equal(await pictureShown(2), false);
    assert.deepEqual(await shownRewards(tab), [false, false, false, false, false, false]);
    assert.ok(await tab.locator('#field-2').isVisible() && await tab.locator('#verdict-2').isVisible());
    const oneHidden = await tops();
    assert.ok(oneHidden[1] < shown[1], 'the hidden card\'s field moves up');
    // The other cards of its row stay; the next row is where it was before any reward text showed.
    assert.deepEqual([oneHidden[0], oneHidden[2], oneHidden[3]], [before[0], before[2], before[3]]);

    // Solving the rest of the first row while the box is checked folds the row away.
    await answer(tab, 1, 'un', 'Tab');
    await answer(tab, 3, 'trois', 'Enter');
    await waitFor(tab, 'row 1 folded', () => document.querySelectorAll('li.card.solved-hidden').length === 3);
    const rowHidden = await tops();
    assert.ok(rowHidden[3] < shown[3], 'the second row moves up');
    assert.equal(await pictureShown(4), true);
    await screenshot(tab, 'cacher-desktop');

    await tab.locator('#hide-solved').uncheck();
    await waitFor(tab, 'cards back', () => document.querySelectorAll('li.card.solved-hidden').length === 0);
    assert.deepEqual(await tops(), shown);
    assert.deepEqual(await shownRewards(tab), [true, true, true, false, false, false]);
    check();
  });
});
