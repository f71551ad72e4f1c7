// Every example quiz as a page, on a phone and on a desktop: it opens with a row or a card for
// each question, an axe-core scan finds no violation (before and after answers are judged, so
// that verdict colours are scanned too), it plays to the end with the right answers, and leaves
// screenshots to look at. The policy stops any request a script would make.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {after, before, describe, test} = require('node:test');
const {
  DESKTOP, PHONE, answer, axeViolations, examplePage, exampleNames, header, launchBrowser, openPage, scratchFolder, screenshot, waitFor,
  waitVerdict,
} = require('./support');

const kExamples = path.resolve(__dirname, '..', '..', 'examples');

// Each question's answers, in field order ("-": a second answer the card does not have).
function exampleAnswers(name) {
  const text = fs.readFileSync(path.join(kExamples, name, `${name}.toml`), 'utf8');
  const value = (block, key) => {
    const found = block.match(new RegExp(`^${key}\\s*=\\s*"((?:[^"\\\\]|\\\\.)*)"`, 'm'));
    return found ? JSON.parse(`"${found[1]}"`) : null;
  };
  const two = /^answers\s*=\s*2/m.test(text);
  return text.split(/^\[\[question\]\]/m).slice(1).map((block) =>
    two ? [value(block, 'answer'), value(block, 'answer2')] : [value(block, 'answer')]);
}

describe('the examples as pages', () => {
  let browser;
  const pages = {};
  before(async () => {
    browser = await launchBrowser();
    for (const name of exampleNames()) pages[name] = examplePage(name);
  });
  after(async () => browser && browser.close());

  test('every example is there', () => {
    assert.ok(Object.keys(pages).length >= 6, `examples: ${Object.keys(pages)}`);
  });

  for (const name of exampleNames()) {
    for (const [size, viewport] of [['phone', PHONE], ['desktop', DESKTOP]]) {
      test(`${name} on a ${size}: laid out, accessible, played to the end`, async (t) => {
        const {context, tab, check} = await openPage(browser, pages[name], viewport, {axe: true});
        t.after(() => context.close());
        const answers = exampleAnswers(name);
        const items = await tab.locator('li.card, li.row').count();
        assert.equal(items, answers.length);
        assert.ok(await tab.evaluate(() => document.documentElement.scrollWidth) <= viewport.width,
                  'nothing runs off the side of the screen');
        await tab.evaluate(() => Promise.all(Array.from(document.images, (picture) => picture.decode())));
        await waitFor(tab, 'every video\'s first picture', () =>
          Array.from(document.querySelectorAll('video')).every((video) => video.readyState >= 2));
        await screenshot(tab, `${name}-${size}`);
        assert.deepEqual(await axeViolations(tab), []);

        // The first field wrong, every other right: both colours on screen for the scan.
        const fields = answers.flatMap((texts, j) => texts.map((text, k) => [texts.length * j + k + 1, text]))
          .filter(([, text]) => text !== '-');
        await answer(tab, 1, 'zzz', 'Enter');
        await waitVerdict(tab, 1, 'FAUX');
        for (const [f, text] of fields.slice(1)) {
          await answer(tab, f, text, 'Enter');
          await waitVerdict(tab, f, 'BRAVO');
        }
        assert.deepEqual(await axeViolations(tab), []);
        await screenshot(tab, `${name}-${size}-answered`);

        await answer(tab, 1, fields[0][1], 'Enter');
        await waitVerdict(tab, 1, 'BRAVO');
        const score = ` ${answers.length} / ${answers.length}`;
        assert.equal((await header(tab))[0], score);
        await screenshot(tab, `${name}-${size}-solved`);
        check();
      });
    }
  }

  test('the policy refuses every request a script makes', async (t) => {
    const {context, tab, faults} = await openPage(browser, pages.couleurs);
    t.after(() => context.close());
    const outcomes = await tab.evaluate(async () => {
      const tried = async (attempt) => {
        try {
          await attempt();
          return 'made';
        } catch (refused) {
          return 'refused';
        }
      };
      const picture = new Image();
      const loaded = new Promise((resolve, reject) => {
        picture.onload = resolve;
        picture.onerror = reject;
      });
      picture.src = 'http://127.0.0.1:9/spy.png';
      return [await tried(() => fetch('http://127.0.0.1:9/spy')), await tried(() => loaded),
        await tried(() => fetch('https://example.org/'))];
    });
    assert.deepEqual(outcomes, ['refused', 'refused', 'refused']);
    // None of them left the page: the browser reports each refusal, and nothing else.
    assert.ok(faults.length > 0);
    for (const fault of faults) assert.match(fault, /^console error: .*Content Security Policy/);
  });
});

describe('the page\'s script', () => {
  test('is one module that leaves no name in the window', async (t) => {
    const browser = await launchBrowser();
    t.after(() => browser.close());
    const blankPage = path.join(scratchFolder(), 'blank.html');
    fs.writeFileSync(blankPage, '<!DOCTYPE html><title>blank</title>');
    const blank = await browser.newPage();
    await blank.goto(`file://${blankPage}`);
    const own = new Set(await blank.evaluate(() => Object.getOwnPropertyNames(window)));
    const {context, tab, check} = await openPage(browser, examplePage(exampleNames()[0]));
    t.after(() => context.close());
    const added = (await tab.evaluate(() => Object.getOwnPropertyNames(window))).filter((name) => !own.has(name));
    assert.deepEqual(added, []);
    assert.deepEqual(await tab.evaluate(() => Array.from(document.scripts, (script) => script.type)),
                     ['application/json', 'application/wasm', 'module']);
    check();
  });
});
