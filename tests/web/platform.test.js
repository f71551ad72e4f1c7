// The quiz as a learning platform's activity: the package `zorvi scorm` writes, unpacked and served
// over http://127.0.0.1, opened in a test platform (platform/host.html) whose API is scorm-again's
// runtime, for SCORM 1.2 and 2004. A pupil plays; the platform's data then holds the score, the
// status, one interaction per question and the progress, and no call left an error code. Opened
// again as a resumed attempt, the progress comes back from the platform, before the browser's own
// copy. Opened with no platform, it plays as the plain page; a platform that fails is said once.
'use strict';

const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const {after, before, describe, test} = require('node:test');
const {DESKTOP, answer, kScreenshots, kZorvi, launchBrowser, quizToml, scratchFolder} = require('./support');

const CAPITALS = [{prompt: 'France', answer: 'Paris'}, {prompt: 'Italie', answer: 'Rome'},
  {prompt: 'Espagne', answer: 'Madrid'}, {prompt: 'Allemagne', answer: 'Berlin'}, {prompt: 'Grèce', answer: 'Athènes'}];
const kWait = 15000;
const kTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.xml': 'application/xml',
  '.xsd': 'application/xml'};

// The package of each version, unpacked with Python's own ZIP reader.
function unpackedPackages(folder) {
  const description = path.join(folder, 'capitales.toml');
  fs.writeFileSync(description, quizToml(CAPITALS, {layout: 'list', title: 'Capitales', mastery: 80}));
  for (const version of ['1.2', '2004']) {
    const zip = path.join(folder, `capitales-${version}.zip`);
    execFileSync(kZorvi, ['scorm', description, '--version', version, '-o', zip], {stdio: 'ignore'});
    execFileSync('/usr/bin/python3', ['-m', 'zipfile', '-e', zip, path.join(folder, version)]);
  }
}

// Serves the packages under /1.2/ and /2004/, the test platform and scorm-again, on 127.0.0.1 only.
function serve(folder) {
  const files = {
    '/host.html': path.join(__dirname, 'platform', 'host.html'),
    '/host.js': path.join(__dirname, 'platform', 'host.js'),
    '/scorm-again.js': path.join(__dirname, 'node_modules', 'scorm-again', 'dist', 'scorm-again.min.js'),
  };
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, 'http://127.0.0.1').pathname;
    const file = files[address] || path.join(folder, path.normalize(decodeURIComponent(address)));
    if (!file.startsWith(folder) && !Object.values(files).includes(file) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

describe('the quiz on a learning platform', () => {
  let browser;
  let server;
  let origin;
  before(async () => {
    browser = await launchBrowser();
    const folder = scratchFolder();
    unpackedPackages(folder);
    server = await serve(folder);
    origin = `http://127.0.0.1:${server.address().port}`;
  });
  after(async () => {
    if (browser) await browser.close();
    if (server) server.close();
  });

  // A context of its own (its storage), watched: no request leaves 127.0.0.1, the page reports no error.
  async function opened(t, context = null) {
    const own = context || await browser.newContext({viewport: DESKTOP});
    if (!context) t.after(() => own.close());
    const tab = await own.newPage();
    const faults = [];
    tab.on('pageerror', (error) => faults.push(`page error: ${error.message}`));
    tab.on('console', (message) => {
      if (message.type() === 'error') faults.push(`console error: ${message.text()}`);
    });
    await own.route('**/*', (route) => {
      const url = route.request().url();
      if (url.startsWith(origin) || /^(data|blob):/.test(url)) return route.continue();
      faults.push(`request to ${url}`);
      return route.abort();
    });
    return {context: own, tab, faults};
  }

  async function onPlatform(tab, version, data, extra = '') {
    const launch = `/${version}/capitales.html`;
    await tab.goto(`${origin}/host.html?version=${version}&launch=${encodeURIComponent(launch)}` +
                   `&data=${encodeURIComponent(JSON.stringify(data))}${extra}`);
    const frame = await (await tab.waitForSelector('#activity')).contentFrame();
    await frame.waitForSelector('body[data-ready="true"]', {timeout: kWait, state: 'attached'});
    return frame;
  }

  // Types into field f of the page in the frame with real keys, then Tab.
  async function typeIn(frame, f, text) {
    const field = frame.locator(`#field-${f}`);
    await field.click();
    await field.press('ControlOrMeta+a');
    await field.press('Backspace');
    await field.pressSequentially(text);
    await field.press('Tab');
  }

  async function verdicts(frame) {
    return frame.evaluate(() => Array.from(document.querySelectorAll('.verdict'), (verdict) => verdict.textContent));
  }

  // The page is left as a platform closes an activity: its frame goes elsewhere.
  async function leave(tab) {
    await tab.evaluate(() => {
      document.getElementById('activity').src = 'about:blank';
    });
    await tab.waitForFunction(() => window.platformCalls.some(([name]) => name === 'LMSFinish' || name === 'Terminate'),
                              null, {timeout: kWait});
  }

  const VERSIONS = {
    '1.2': {
      // The platform's mastery score, 60, wins over the quiz's 80.
      data: () => ({cmi: {core: {student_name: 'Martin, Camille', entry: 'ab-initio'},
                          student_data: {mastery_score: '60'}}}),
      resume: (suspend) => ({cmi: {core: {student_name: 'Martin, Camille', entry: 'resume'},
                                   student_data: {mastery_score: '60'}, suspend_data: suspend}}),
      read: (cmi) => ({raw: cmi.core.score.raw, min: cmi.core.score.min, max: cmi.core.score.max,
                       status: [cmi.core.lesson_status], suspend: cmi.suspend_data, time: cmi.core.session_time,
                       exit: cmi.core.exit,
                       interactions: Object.values(cmi.interactions.childArray || cmi.interactions).map((item) =>
                         [item.id, item.type, item.student_response, item.result])}),
      wrong: 'wrong',
      finish: 'LMSFinish',
    },
    '2004': {
      data: () => ({cmi: {learner_name: 'Camille Martin', entry: 'ab-initio', scaled_passing_score: '0.6'}}),
      resume: (suspend) => ({cmi: {learner_name: 'Camille Martin', entry: 'resume', scaled_passing_score: '0.6',
                                   suspend_data: suspend}}),
      read: (cmi) => ({raw: cmi.score.raw, min: cmi.score.min, max: cmi.score.max,
                       status: [cmi.completion_status, cmi.success_status], suspend: cmi.suspend_data,
                       time: cmi.session_time, exit: cmi.exit,
                       interactions: Object.values(cmi.interactions.childArray || cmi.interactions).map((item) =>
                         [item.id, item.type, item.learner_response, item.result])}),
      wrong: 'incorrect',
      finish: 'Terminate',
    },
  };

  for (const [version, words] of Object.entries(VERSIONS)) {
    test(`SCORM ${version}: the platform gets the score, the status and each answer, and gives the progress back`,
         async (t) => {
      const {context, tab, faults} = await opened(t);
      const frame = await onPlatform(tab, version, words.data());
      assert.equal(await frame.locator('header .pupil').textContent(), 'Élève : Camille Martin');
      assert.equal(await frame.locator('#pupil-name').count(), 0);
      await typeIn(frame, 1, 'Paris');
      await typeIn(frame, 2, 'Rmoe');
      await typeIn(frame, 3, 'madrid');
      await frame.waitForFunction(() => document.getElementById('verdict-3').textContent === 'BRAVO', null,
                                  {timeout: kWait});
      fs.mkdirSync(kScreenshots, {recursive: true});
      await tab.screenshot({path: path.join(kScreenshots, `scorm-${version}.png`)});

      const playing = words.read(await tab.evaluate(() => window.platformData()));
      assert.deepEqual([playing.raw, playing.min, playing.max], ['2', '0', '5']);
      // 2 of 5 is below the mastery of 60 %: not yet passed while the pupil plays.
      assert.deepEqual(playing.status, version === '1.2' ? ['incomplete'] : ['incomplete', 'unknown']);
      assert.deepEqual(playing.interactions, [
        ['question-1', 'fill-in', 'Paris', 'correct'], ['question-2', 'fill-in', 'Rmoe', words.wrong],
        ['question-3', 'fill-in', 'madrid', 'correct'], ['question-4', 'fill-in', '', words.wrong],
        ['question-5', 'fill-in', '', words.wrong]]);
      assert.equal(playing.suspend, 'Paris\nRmoe\nmadrid');

      await typeIn(frame, 4, 'Berlin');
      await frame.waitForFunction(() => document.getElementById('verdict-4').textContent === 'BRAVO', null,
                                  {timeout: kWait});
      await leave(tab);
      const left = words.read(await tab.evaluate(() => window.platformData()));
      // 3 of 5 reaches 60 %.
      assert.deepEqual(left.status, version === '1.2' ? ['passed'] : ['incomplete', 'passed']);
      assert.equal(left.raw, '3');
      assert.equal(left.exit, 'suspend');
      assert.match(left.time, version === '1.2' ? /^00:00:\d\d(\.\d{1,2})?$/ : /^PT\d+(\.\d{1,2})?S$/);
      assert.notEqual(left.time, version === '1.2' ? '00:00:00.00' : 'PT0.00S');
      const calls = await tab.evaluate(() => window.platformCalls);
      assert.deepEqual(calls.filter(([, , code]) => code !== '0'), [], 'a call left an error code');
      assert.deepEqual(calls.at(-1).slice(0, 1), [words.finish]);
      assert.deepEqual(faults, []);

      // The same pupil in the same browser, without the platform, types another answer: the
      // browser's copy now differs from the platform's, which wins on the resumed attempt.
      const plain = await context.newPage();
      await plain.goto(`${origin}/${version}/capitales.html`);
      await plain.waitForSelector('body[data-ready="true"]', {timeout: kWait, state: 'attached'});
      await answer(plain, 5, 'Sparte', 'Tab');
      await plain.waitForFunction(() => document.getElementById('verdict-5').textContent === 'FAUX', null,
                                  {timeout: kWait});
      await plain.close();
      const resumed = await onPlatform(tab, version, words.resume(left.suspend));
      assert.deepEqual(await verdicts(resumed), ['BRAVO', 'Anagramme', 'BRAVO', 'BRAVO', '?']);
      assert.equal(await resumed.locator('#field-2').inputValue(), 'Rmoe');
      assert.equal((await resumed.locator('.score').textContent()).trim(), '3 / 5');
      const again = await tab.evaluate(() => window.platformCalls);
      assert.deepEqual(again.filter(([, , code]) => code !== '0'), []);
      assert.deepEqual(faults, []);
    });
  }

  for (const [version, words] of Object.entries(VERSIONS)) {
    test(`SCORM ${version}: without the platform's mastery score, the quiz's own is the bar`, async (t) => {
      const {tab, faults} = await opened(t);
      const data = version === '1.2' ? {cmi: {core: {student_name: 'Martin, Camille', entry: 'ab-initio'}}}
                                     : {cmi: {learner_name: 'Camille Martin', entry: 'ab-initio'}};
      const frame = await onPlatform(tab, version, data);
      for (const [f, text] of [[1, 'Paris'], [2, 'Rome'], [3, 'Madrid']]) await typeIn(frame, f, text);
      await frame.waitForFunction(() => document.getElementById('verdict-3').textContent === 'BRAVO', null,
                                  {timeout: kWait});
      assert.equal(await frame.locator('.notice').isHidden(), true, 'no failure to tell');
      await leave(tab);
      // 3 of 5 is below the quiz's mastery = 80: failed once the pupil leaves.
      const left = words.read(await tab.evaluate(() => window.platformData()));
      assert.deepEqual(left.status, version === '1.2' ? ['failed'] : ['incomplete', 'failed']);
      const calls = await tab.evaluate(() => window.platformCalls);
      // SCORM 2004 answers "not initialized" when asked for a passing score the platform never set.
      assert.deepEqual(calls.filter(([, element, code]) => code !== '0' &&
                                    !(element === 'cmi.scaled_passing_score' && code === '403')), []);
      assert.deepEqual(faults, []);
    });
  }

  test('with no platform the package\'s page plays as the plain page, the first name typed naming its file',
       async (t) => {
    const {tab, faults} = await opened(t);
    await tab.goto(`${origin}/1.2/capitales.html`);
    await tab.waitForSelector('body[data-ready="true"]', {timeout: kWait, state: 'attached'});
    await tab.locator('#pupil-name').fill('Léo');
    await answer(tab, 1, 'Paris', 'Tab');
    await tab.waitForFunction(() => document.getElementById('verdict-1').textContent === 'BRAVO', null,
                              {timeout: kWait});
    assert.equal(await tab.locator('.notice').isHidden(), true);
    const download = tab.waitForEvent('download');
    await tab.getByRole('button', {name: 'Sauver'}).click();
    assert.equal((await download).suggestedFilename(), 'capitales - Léo.txt');
    await tab.reload();
    await tab.waitForSelector('body[data-ready="true"]', {timeout: kWait, state: 'attached'});
    assert.equal(await tab.locator('#pupil-name').inputValue(), 'Léo');
    assert.deepEqual(faults, []);
  });

  test('a platform that refuses what it is given is said once, in French, and the answers stay', async (t) => {
    const {tab, faults} = await opened(t);
    const frame = await onPlatform(tab, '1.2', VERSIONS['1.2'].data(), '&broken');
    await typeIn(frame, 1, 'Paris');
    await typeIn(frame, 2, 'Rome');
    await frame.waitForFunction(() => document.getElementById('verdict-2').textContent === 'BRAVO', null,
                                {timeout: kWait});
    const notices = await frame.locator('.notice').allTextContents();
    assert.equal(notices.length, 1);
    assert.match(notices[0], /^La plateforme n'a pas enregistré vos réponses \(erreur 101/);
    assert.match(notices[0], /Elles restent gardées dans ce navigateur/);
    assert.deepEqual(faults, []);
  });
});
