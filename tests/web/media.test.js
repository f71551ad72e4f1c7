// Sound and video cards in the page: WAV as it is, MIDI rendered and AVI converted when the page
// was written, each playing in the browser (the time goes on) from its card's one play and stop
// button, one at a time.
'use strict';

const assert = require('node:assert/strict');
const {after, before, describe, test} = require('node:test');
const {
  DESKTOP, axeViolations, examplePage, focusedId, launchBrowser, openPage, screenshot, waitFor,
} = require('./support');

// example → [tag of each card's player, whether it shows a picture]
const MEDIA_EXAMPLES = {bips: ['audio', false], chansons: ['audio', false], mouvements: ['video', true]};

function players(tab) {
  return tab.evaluate(() => Array.from(document.querySelectorAll('li.card .media-box > *'), (media) => ({
    tag: media.localName, controls: media.controls, data: media.src.startsWith('data:'),
    picture: media.localName === 'video' && media.videoWidth > 0,
  })));
}

async function play(tab, index) {
  await tab.locator('li.card button.play').nth(index).click();
  await waitFor(tab, `card ${index + 1} playing on`, (n) => {
    const media = document.querySelectorAll('li.card .media-box > *')[n];
    return media.currentTime > Math.min(0.3, media.duration / 2);  // a bip may be over already
  }, index);
}

function playing(tab) {
  return tab.evaluate(() => Array.from(document.querySelectorAll('li.card .media-box > *'), (media) => !media.paused));
}

describe('sound and video cards', () => {
  let browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => browser && browser.close());

  for (const [name, [tag, picture]] of Object.entries(MEDIA_EXAMPLES)) {
    test(`${name}: every card's ${tag} plays, one at a time`, async (t) => {
      const {context, tab, check} = await openPage(browser, examplePage(name), DESKTOP, {axe: true});
      t.after(() => context.close());
      const count = await tab.locator('li.card').count();
      await waitFor(tab, 'every player ready', () =>
        Array.from(document.querySelectorAll('li.card .media-box > *')).every((media) => media.readyState >= 1));
      assert.deepEqual(await players(tab), Array(count).fill({tag, controls: false, data: true, picture}));
      assert.deepEqual(await axeViolations(tab), []);

      for (let index = 0; index < count; ++index) {
        await play(tab, index);
        // Starting one stops the one before, as on Windows.
        const others = (await playing(tab)).filter((_, n) => n !== index);
        assert.deepEqual(others, Array(count - 1).fill(false));
      }
      if (picture) await screenshot(tab, `${name}-playing-desktop`);

      // The button says what it does next. A sound may be over before it is looked at (a bip lasts
      // under a second): its button is then back to Lecture. The video, still playing, is stopped by
      // its button and goes back to the start.
      const last = count - 1;
      await waitFor(tab, 'the last card playing or over, and its button saying so', (n) => {
        const media = document.querySelectorAll('li.card .media-box > *')[n];
        const button = document.querySelectorAll('li.card button.play')[n];
        return media.ended ? button.textContent === '▶ Lecture' && button.getAttribute('aria-pressed') === 'false'
                           : !media.paused && button.textContent === '■ Arrêt' && button.getAttribute('aria-pressed') === 'true';
      }, last);
      if (tag === 'video') {
        const button = tab.locator('li.card button.play').nth(last);
        await button.press('Enter');
        await waitFor(tab, 'the last card stopped', () => {
          const media = Array.from(document.querySelectorAll('li.card .media-box > *')).at(-1);
          const shown = Array.from(document.querySelectorAll('li.card button.play')).at(-1);
          return media.paused && media.currentTime === 0 && shown.getAttribute('aria-pressed') === 'false';
        });
        assert.deepEqual([await button.textContent(), await button.getAttribute('aria-pressed')], ['▶ Lecture', 'false']);
      }
      check();
    });
  }

  test('a media card is two Tab stops: its play and stop button, then its field', async (t) => {
    const {context, tab, check} = await openPage(browser, examplePage('bips'), DESKTOP);
    t.after(() => context.close());
    await tab.locator('#field-1').focus();
    const reached = [];
    for (let press = 0; press < 4; ++press) {
      await tab.keyboard.press('Tab');
      reached.push(await tab.evaluate(() => document.activeElement.id || document.activeElement.className));
    }
    assert.deepEqual(reached, ['play', 'field-2', 'play', 'field-3']);
    assert.equal(await focusedId(tab), 'field-3');
    check();
  });
});
