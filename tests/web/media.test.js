// Sound and video cards in the page: WAV as it is, MIDI rendered and AVI converted when the page
// was written, each playing in the browser (play() resolves and the time goes on), one at a time.
'use strict';

const assert = require('node:assert/strict');
const {after, before, describe, test} = require('node:test');
const {DESKTOP, examplePage, launchBrowser, openPage, screenshot, waitFor} = require('./support');

// example → [tag of each card's player, whether it shows a picture]
const MEDIA_EXAMPLES = {bips: ['audio', false], chansons: ['audio', false], mouvements: ['video', true]};

function players(tab) {
  return tab.evaluate(() => Array.from(document.querySelectorAll('li.card .media-box > *'), (media) => ({
    tag: media.localName, controls: media.controls, data: media.src.startsWith('data:'),
    picture: media.localName === 'video' && media.videoWidth > 0,
  })));
}

async function play(tab, index) {
  await tab.evaluate((n) => document.querySelectorAll('li.card .media-box > *')[n].play(), index);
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
      const {context, tab, check} = await openPage(browser, examplePage(name), DESKTOP);
      t.after(() => context.close());
      const count = await tab.locator('li.card').count();
      await waitFor(tab, 'every player ready', () =>
        Array.from(document.querySelectorAll('li.card .media-box > *')).every((media) => media.readyState >= 1));
      assert.deepEqual(await players(tab), Array(count).fill({tag, controls: true, data: true, picture}));

      for (let index = 0; index < count; ++index) {
        await play(tab, index);
        // Starting one stops the one before, as on Windows.
        const others = (await playing(tab)).filter((_, n) => n !== index);
        assert.deepEqual(others, Array(count - 1).fill(false));
      }
      if (picture) await screenshot(tab, `${name}-playing-desktop`);
      check();
    });
  }
});
