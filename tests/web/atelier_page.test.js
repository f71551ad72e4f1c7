// L'atelier's page as `zorvi atelier` writes it, in Chromium: it loads its module from itself
// and says it is ready, at a phone's size and a desktop's, making no request and reporting no
// error; and a quiz page it frames as a preview (blob:) plays there under both pages' policies.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const {describe, test} = require('node:test');
const {DESKTOP, PHONE, atelierForTests, examplePage, openPage, screenshot, waitVerdict} = require('./support');

describe('l\'atelier\'s page', () => {
  const atelier = atelierForTests();

  for (const [size, viewport] of [['phone', PHONE], ['desktop', DESKTOP]]) {
    test(`opens ready, in French, on a ${size}`, async () => {
      const {context, tab, check} = await openPage(atelier.browser, atelier.page, viewport);
      assert.equal(await tab.title(), 'Zorvi — l\'atelier');
      assert.equal(await tab.evaluate(() => document.documentElement.lang), 'fr');
      assert.equal(await tab.locator('h1').first().textContent(), 'L\'atelier');
      await screenshot(tab, `atelier-${size}`);
      check();
      await context.close();
    });
  }

  test('frames a quiz page it is given as a preview, which plays under both policies', async () => {
    const quiz = fs.readFileSync(examplePage('couleurs'), 'utf8');
    const {context, tab, check} = await openPage(atelier.browser, atelier.page, PHONE);
    await tab.evaluate((html) => {
      const frame = document.createElement('iframe');
      frame.id = 'framed-quiz';
      frame.title = 'Aperçu';
      frame.src = URL.createObjectURL(new Blob([html], {type: 'text/html'}));
      document.body.append(frame);
    }, quiz);
    const preview = await (await tab.waitForSelector('#framed-quiz')).contentFrame();
    assert.match(preview.url(), /^blob:/);
    await preview.waitForSelector('body[data-ready="true"]', {state: 'attached', timeout: 15000});
    await preview.locator('#field-1').pressSequentially('Rouge');
    await preview.locator('#field-1').press('Tab');
    await waitVerdict(preview, 1, 'BRAVO');
    // Its pictures (data:) are shown, as the pupil's page shows them.
    assert.ok(await preview.evaluate(() => document.querySelector('img.picture').naturalWidth > 0));
    await screenshot(tab, 'atelier-preview-phone');
    check();
    await context.close();
  });
});
