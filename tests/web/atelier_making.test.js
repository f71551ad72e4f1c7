// L'atelier as a teacher uses it, in Chromium: the capitales and couleurs examples made through
// its form (typing, choosing pictures from the disk, the camera and a drop, moving a question),
// the .zip it downloads meaning the example, and the .exe, page and packages it downloads being
// byte for byte what zorvi writes from that .zip; the draft found again; quizzes opened from an
// .exe, a .zip and a folder; zorvi check's messages at their fields, zorvi try's answers at their
// question; the preview played; axe on every screen, the keyboard alone, a phone's width.
'use strict';

const assert = require('node:assert/strict');
const {execFileSync, spawnSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {describe, test} = require('node:test');
const {quizMeaning, undated} = require('./atelier_support');
const {
  DESKTOP, atelierForTests, axeViolations, focusedId, kZorvi, openPage, screenshot, scratchFolder, waitFor,
  waitVerdict,
} = require('./support');

const kExamples = path.resolve(__dirname, '..', '..', 'examples');
const PHONE = {width: 390, height: 844};
const TABLET = {width: 820, height: 1180};
const kWait = 15000;

function example(name, file) {
  return path.join(kExamples, name, file);
}

// What zorvi prints, in French, run in `folder`: [exit code, stdout, stderr].
function zorvi(folder, args) {
  const run = spawnSync(kZorvi, args, {cwd: folder, encoding: 'utf8', timeout: 120000,
    env: {...process.env, LC_ALL: '', LANG: 'fr_FR.UTF-8', LANGUAGE: ''}});
  return [run.status, run.stdout, run.stderr];
}

// Over what the field held, with real keys; a textarea takes "\n" as Enter.
async function typeInto(tab, selector, text) {
  const field = tab.locator(selector);
  await field.click();
  await field.press('ControlOrMeta+a');
  await tab.keyboard.press('Backspace');
  if (text) await tab.keyboard.type(text);
}

// Once the draft holds the last change, the check and the messages are those of the form as it stands.
async function settled(tab) {
  await waitFor(tab, 'the draft kept', () => document.body.dataset.draft === 'kept');
}

async function giveFile(tab, selector, file) {
  await tab.setInputFiles(selector, file);
  await waitFileShown(tab, selector, path.basename(file));
}

async function waitFileShown(tab, selector, name) {
  await waitFor(tab, `${name} shown`, ([input, wanted]) => {
    const block = document.querySelector(input).closest('[data-block]');
    return block.querySelector('.file-name')?.textContent === wanted;
  }, [selector, name]);
}

// A drop of `file` on the field, as a file dragged from the desktop gives it.
async function dropFile(tab, field, file) {
  await tab.evaluate(({field: into, bytes, name}) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(bytes)], name));
    const target = document.querySelector(`[data-drop-for="${into}"]`);
    for (const type of ['dragenter', 'dragover', 'drop']) {
      target.dispatchEvent(new DragEvent(type, {dataTransfer: data, bubbles: true, cancelable: true}));
    }
  }, {field, bytes: [...fs.readFileSync(file)], name: path.basename(file)});
}

async function downloaded(tab, kind, folder) {
  const [download] = await Promise.all([tab.waitForEvent('download', {timeout: 60000}),
    tab.click(`button[data-download="${kind}"]`)]);
  const file = path.join(folder, download.suggestedFilename());
  await download.saveAs(file);
  return file;
}

// The folder of the quiz a .zip holds: the atelier's holds one, named after the quiz.
function unzipped(zip) {
  const folder = scratchFolder();
  execFileSync('python3', ['-m', 'zipfile', '-e', zip, folder]);
  const [inside, ...others] = fs.readdirSync(folder);
  return others.length === 0 && fs.statSync(path.join(folder, inside)).isDirectory() ? path.join(folder, inside) : folder;
}

function descriptionIn(folder) {
  const [description] = fs.readdirSync(folder).filter((name) => name.endsWith('.toml'));
  return description;
}

// The atelier's .exe, page and packages of the quiz, beside what zorvi writes from its .zip under
// the same names (a page is named after its file).
async function assertSameAsZorvi(tab, folder, stem, {page = true} = {}) {
  const description = descriptionIn(folder);
  const kinds = [['exe', `${stem}.exe`, ['build']]];
  if (page) {
    kinds.push(['page', `${stem}.html`, ['html']], ['scorm12', `${stem}-scorm-1.2.zip`, ['scorm', '--version', '1.2']],
               ['scorm2004', `${stem}-scorm-2004.zip`, ['scorm', '--version', '2004']]);
  }
  for (const [kind, name, command] of kinds) {
    const made = await downloaded(tab, kind, scratchFolder());
    assert.equal(path.basename(made), name);
    const written = path.join(scratchFolder(), name);
    assert.equal(zorvi(folder, [command[0], description, ...command.slice(1), '-o', written])[0], 0);
    const [mine, theirs] = [made, written].map((file) => fs.readFileSync(file));
    assert.ok(kind.startsWith('scorm') ? undated(mine).equals(undated(theirs)) : mine.equals(theirs),
              `${name} differs from what zorvi ${command.join(' ')} writes (SCORM: beyond its dates)`);
  }
}

async function addQuestion(tab, texts) {
  await tab.click('#add-question');
  const number = await tab.locator('#question-list > li').count();
  for (const [key, text] of Object.entries(texts)) await typeInto(tab, `#field-question-${number}-${key}`, text);
  return number;
}

async function questionTexts(tab, key) {
  return tab.evaluate((wanted) => Array.from(document.querySelectorAll(`[id^="field-question-"][id$="-${wanted}"]`),
    (field) => field.value), key);
}

// Makes examples/capitales from the list starter, Allemagne added last and moved up to its place.
async function makeCapitales(tab) {
  await tab.click('button[data-starter="list"]');
  await typeInto(tab, '#field-title', 'Capitales d\'Europe');
  await typeInto(tab, '#field-author', 'Camille');
  await typeInto(tab, '#field-explanation', 'Trouvez la capitale de chaque pays. Tab passe à la question suivante.');
  await tab.click('.more-settings summary');
  await typeInto(tab, '#field-codes', 'E\nEU\nEUR\nEURO\nEUROP\nEUROPE');
  assert.deepEqual(await questionTexts(tab, 'prompt'), ['France', 'Italie', 'Espagne']);
  await addQuestion(tab, {'prompt': 'Allemagne', 'answer-1': 'Berlin'});
  await tab.click('#move-up-4');
  assert.equal(await focusedId(tab), 'move-up-3', 'the focus follows the question');
  await addQuestion(tab, {'prompt': 'Portugal', 'answer-1': 'Lisbonne'});
  await addQuestion(tab, {'prompt': 'Pologne', 'answer-1': 'Varsovie'});
  assert.deepEqual(await questionTexts(tab, 'answer-1'), ['Paris', 'Rome', 'Berlin', 'Madrid', 'Lisbonne', 'Varsovie']);
  await settled(tab);
}

// Makes examples/couleurs from the pictures starter: pictures from the disk, the camera and a drop.
async function makeCouleurs(tab) {
  const couleurs = (file) => example('couleurs', file);
  await tab.click('button[data-starter="pictures"]');
  await typeInto(tab, '#field-author', 'Camille');
  await tab.selectOption('#field-reward', 'picture');
  await tab.click('.more-settings summary');
  await typeInto(tab, '#field-codes', 'B\nBR\nBRA\nBRAVO');
  await giveFile(tab, '#pick-question-1-picture', couleurs('rouge.png'));
  // "Prendre une photo" opens the phone's camera: a chooser that asks for one.
  const camera = tab.waitForEvent('filechooser');
  await tab.click('label:has(#camera-question-2-picture)');
  const chooser = await camera;
  assert.equal(await chooser.element().getAttribute('capture'), 'environment');
  await chooser.setFiles(couleurs('vert.jpg'));
  await waitFileShown(tab, '#camera-question-2-picture', 'vert.jpg');
  await dropFile(tab, 'question.3.picture', couleurs('bleu.gif'));
  await waitFileShown(tab, '#pick-question-3-picture', 'bleu.gif');
  await addQuestion(tab, {'answer-1': 'Jaune'});
  await giveFile(tab, '#pick-question-4-picture', couleurs('jaune.bmp'));
  for (const [number, file] of [[1, 'etoile-rouge.png'], [2, 'etoile-vert.jpg'], [3, 'etoile-bleu.gif'],
    [4, 'etoile-jaune.bmp']]) {
    await giveFile(tab, `#pick-question-${number}-reward_picture`, couleurs(file));
  }
  await settled(tab);
}

const atelier = atelierForTests();

describe('l\'atelier makes a quiz as zorvi does', () => {
  for (const [name, make, stem] of [['capitales', makeCapitales, 'capitales-d-europe'],
    ['couleurs', makeCouleurs, 'les-couleurs']]) {
    test(`${name}, made through the form: its .zip means the example, its downloads are zorvi's`, async () => {
      const {context, tab, check} = await openPage(atelier.browser, atelier.page, DESKTOP);
      await make(tab);
      await waitFor(tab, 'the preview', () => document.body.dataset.preview === 'shown');
      await screenshot(tab, `atelier-${name}-desktop`);
      const zip = await downloaded(tab, 'zip', scratchFolder());
      assert.equal(path.basename(zip), `${stem}.zip`);
      const folder = unzipped(zip);
      const description = descriptionIn(folder);
      assert.equal(description, `${stem}.toml`);
      const text = fs.readFileSync(path.join(folder, description), 'utf8');
      assert.deepEqual(quizMeaning(text), quizMeaning(fs.readFileSync(example(name, `${name}.toml`), 'utf8')));
      for (const file of fs.readdirSync(path.join(kExamples, name)).filter((file) => !file.endsWith('.toml'))) {
        assert.ok(fs.readFileSync(path.join(folder, file)).equals(fs.readFileSync(example(name, file))), file);
      }
      assert.equal(zorvi(folder, ['check', description])[0], 0, 'zorvi check finds an error in the .zip');
      await assertSameAsZorvi(tab, folder, stem);
      check();
      await context.close();
    });
  }

  test('the draft, pictures included, is found again when the page is opened again', async () => {
    const {context, tab, check} = await openPage(atelier.browser, atelier.page, DESKTOP);
    await makeCouleurs(tab);
    await tab.close();
    // Opened again twice: once as it was made, once more after a text changed and a picture went.
    const openedAgain = async () => {
      const again = await context.newPage();
      await again.goto(`file://${atelier.page}`);
      await again.waitForSelector('body[data-ready="true"]', {state: 'attached', timeout: kWait});
      assert.match(await again.textContent('#draft-status'), /^Brouillon retrouvé, tel qu'il était le /);
      await waitFor(again, 'the pictures drawn', () => Array.from(document.querySelectorAll('.file-shown img'))
        .every((picture) => picture.complete && picture.naturalWidth > 0));
      return again;
    };
    const fileNames = (shown) => shown.$$eval('.file-name', (names) => names.map((name) => name.textContent));
    const again = await openedAgain();
    assert.equal(await again.inputValue('#field-title'), 'Les couleurs');
    assert.deepEqual(await questionTexts(again, 'answer-1'), ['Rouge', 'Vert', 'Bleu', 'Jaune']);
    assert.equal(await again.inputValue('#field-reward'), 'picture');
    assert.deepEqual(await fileNames(again), ['rouge.png', 'etoile-rouge.png', 'vert.jpg', 'etoile-vert.jpg', 'bleu.gif',
      'etoile-bleu.gif', 'jaune.bmp', 'etoile-jaune.bmp']);
    await typeInto(again, '#field-title', 'Les couleurs du jardin');
    await again.click('button[data-action="remove-file"][data-field="question.3.reward_picture"]');
    await settled(again);
    await again.close();
    const third = await openedAgain();
    assert.equal(await third.inputValue('#field-title'), 'Les couleurs du jardin');
    assert.deepEqual(await fileNames(third), ['rouge.png', 'etoile-rouge.png', 'vert.jpg', 'etoile-vert.jpg', 'bleu.gif',
      'jaune.bmp', 'etoile-jaune.bmp']);
    check();
    await context.close();
  });
});

describe('l\'atelier opens a quiz', () => {
  async function opened(selector, file) {
    const {context, tab, check} = await openPage(atelier.browser, atelier.page, DESKTOP);
    await tab.setInputFiles(selector, file);
    await waitFor(tab, 'the quiz opened', () => !document.getElementById('editor').hidden);
    return {context, tab, check};
  }

  test('an .exe made by zorvi: its settings, questions and pictures', async () => {
    const out = scratchFolder();
    const exe = path.join(out, 'couleurs.exe');
    assert.equal(zorvi(path.join(kExamples, 'couleurs'), ['build', 'couleurs.toml', '-o', exe])[0], 0);
    const {context, tab, check} = await opened('#open-file', exe);
    assert.equal(await tab.inputValue('#field-title'), 'Les couleurs');
    assert.equal(await tab.inputValue('#field-layout'), 'pictures');
    assert.deepEqual(await questionTexts(tab, 'answer-1'), ['Rouge', 'Vert', 'Bleu', 'Jaune']);
    assert.equal(await tab.locator('.file-shown img').count(), 8);
    await settled(tab);
    check();
    await context.close();
  });

  test('a .zip: two answers per card, captions, a card that asks one only', async () => {
    const zip = path.join(scratchFolder(), 'formes.zip');
    execFileSync('python3', ['-m', 'zipfile', '-c', zip, ...fs.readdirSync(path.join(kExamples, 'formes'))],
                 {cwd: path.join(kExamples, 'formes')});
    const {context, tab, check} = await opened('#open-file', zip);
    assert.equal(await tab.inputValue('#field-answers'), '2');
    assert.deepEqual([await tab.inputValue('#field-captions-1'), await tab.inputValue('#field-captions-2')],
                     ['Forme', 'Couleur']);
    assert.deepEqual(await questionTexts(tab, 'answer-1'), ['Cercle', 'Carré', 'Triangle']);
    assert.equal(await tab.isChecked('#field-question-3-oneAnswerOnly'), true);
    await settled(tab);
    const zipAgain = await downloaded(tab, 'zip', scratchFolder());
    const folder = unzipped(zipAgain);
    assert.deepEqual(quizMeaning(fs.readFileSync(path.join(folder, descriptionIn(folder)), 'utf8')),
                     quizMeaning(fs.readFileSync(example('formes', 'formes.toml'), 'utf8')));
    check();
    await context.close();
  });

  test('a file that is no quiz: it says why, and the draft stays', async () => {
    const {context, tab, check} = await openPage(atelier.browser, atelier.page, DESKTOP);
    const notQuiz = path.join(scratchFolder(), 'photo.exe');
    fs.writeFileSync(notQuiz, fs.readFileSync(example('couleurs', 'rouge.png')));
    await tab.setInputFiles('#open-file', notQuiz);
    await waitFor(tab, 'the refusal', () => document.getElementById('open-status').textContent.includes('ne s\'ouvre pas'));
    assert.match(await tab.textContent('#open-status'), /^photo\.exe ne s'ouvre pas ici :\n\S/);
    assert.equal(await tab.isHidden('#editor'), true);
    check();
    await context.close();
  });

  test('a folder of videos the page cannot carry: the card says what to give instead, the .exe is zorvi\'s', async () => {
    const {context, tab, check} = await opened('#open-folder', path.join(kExamples, 'mouvements'));
    await settled(tab);
    const media = await tab.textContent('#messages-question-1-media');
    assert.match(media, /aucun convertisseur ne tourne dans un navigateur/);
    const folder = unzipped(await downloaded(tab, 'zip', scratchFolder()));
    await assertSameAsZorvi(tab, folder, 'mouvements', {page: false});
    await tab.click('button[data-download="page"]');
    assert.match(await tab.textContent('#download-status'), /ne peut pas encore être fait/);
    check();
    await context.close();
  });
});

describe('l\'atelier says what zorvi check and zorvi try say', () => {
  // [the field typed in, what is typed, where the message shows]
  const kMistakes = [
    ['#field-link', 'ftp://exemple.fr', 'messages-link'],
    ['#field-background', 'bleu', 'messages-background'],
    ['#field-mastery', '150', 'messages-mastery'],
    ['#field-codes', 'A\nB\nC\nD', 'messages-codes'],
    ['#field-question-1-prompt', 'Ω', 'messages-question-1-prompt'],
    ['#field-question-2-answer-1', ' Rome', 'messages-question-2-answer-1'],
  ];

  test('every message of zorvi check at its field', async () => {
    const {context, tab, check} = await openPage(atelier.browser, atelier.page, DESKTOP, {axe: true});
    tab.on('dialog', (dialog) => dialog.accept());
    await tab.click('button[data-starter="list"]');
    await tab.click('#remove-question-3');
    await tab.click('.more-settings summary');
    for (const [field, text] of kMistakes) await typeInto(tab, field, text);
    await tab.click('button[data-action="add-answer"][data-list="question.1.answer"]');
    await typeInto(tab, '#field-question-1-answer-2', 'paris');
    await settled(tab);
    const folder = unzipped(await downloaded(tab, 'zip', scratchFolder()));
    const [code, , printed] = zorvi(folder, ['check', descriptionIn(folder)]);
    assert.equal(code, 1);
    const said = printed.split('\n').map((line) => /^[^:]+:\d+:\d+: [^:]+ : (.*)$/.exec(line)).filter(Boolean)
      .map((found) => found[1]);
    assert.equal(said.length, kMistakes.length + 1);
    const shown = await tab.$$eval('.editor [data-messages-for] .message',
                                   (items) => items.map((item) => item.textContent));
    assert.deepEqual(shown.map((text) => text.replace(/^[^:]+ : /, '')).sort(), said.sort());
    for (const [, , list] of [...kMistakes, [null, null, 'messages-question-1-answer-2']]) {
      assert.equal(await tab.locator(`#${list} .message`).count(), 1, list);
    }
    assert.equal(await tab.getAttribute('#field-link', 'aria-invalid'), 'true');
    assert.match(await tab.textContent('.summary-count'),
                 /^6 erreurs et 1 remarque : le quiz ne peut pas encore être fait/);
    await tab.click('.summary-list a[href="#field-question-2-answer-1"]');
    assert.equal(await focusedId(tab), 'field-question-2-answer-1');
    assert.deepEqual(await axeViolations(tab), []);
    await screenshot(tab, 'atelier-messages-desktop');
    // Mended, a mistake's message goes.
    await tab.click('button[data-action="remove-answer"][data-field="question.1.answer.2"]');
    await typeInto(tab, '#field-link', 'https://ecole.fr');
    await settled(tab);
    assert.equal(await tab.locator('.editor [data-messages-for] .message').count(), kMistakes.length - 1);
    assert.equal(await tab.locator('#messages-link .message').count(), 0);
    assert.equal(await tab.getAttribute('#field-link', 'aria-invalid'), null);
    check();
    await context.close();
  });

  test('zorvi try\'s verdict and slips at the question', async () => {
    const {context, tab, check} = await openPage(atelier.browser, atelier.page, DESKTOP);
    await makeCapitales(tab);
    const folder = unzipped(await downloaded(tab, 'zip', scratchFolder()));
    await tab.click('details[data-try="5"] summary');
    await typeInto(tab, '#try-5-text', 'Lisbone');
    await tab.click('button[data-action="try"][data-question="5"]');
    const tried = (...args) => zorvi(folder, ['try', descriptionIn(folder), ...args])[1].trim();
    assert.equal(await tab.textContent('#try-5-result'), tried('5', 'Lisbone'));
    assert.match(await tab.textContent('#try-5-result'), /Quasiment/);
    await tab.click('button[data-action="slips"][data-question="5"]');
    assert.equal(await tab.textContent('#try-5-result'), tried('5'));
    check();
    await context.close();
  });

  test('the preview plays the quiz, at a phone\'s size and a desktop\'s', async () => {
    const {context, tab, check} = await openPage(atelier.browser, atelier.page, DESKTOP);
    await makeCapitales(tab);
    await waitFor(tab, 'the preview', () => document.body.dataset.preview === 'shown');
    for (const [size, width] of [['desktop', '1280px'], ['phone', '390px']]) {
      await tab.click(`button[data-size="${size}"]`);
      assert.equal(await tab.getAttribute(`button[data-size="${size}"]`, 'aria-pressed'), 'true');
      assert.equal(await tab.$eval('#preview iframe', (frame) => frame.style.width), width);
    }
    const preview = await (await tab.$('#preview iframe')).contentFrame();
    await preview.waitForSelector('body[data-ready="true"]', {state: 'attached', timeout: kWait});
    assert.equal(await preview.textContent('h1'), 'Capitales d\'Europe');
    await preview.locator('#field-3').pressSequentially('Berlin');
    await preview.locator('#field-3').press('Tab');
    await waitVerdict(preview, 3, 'BRAVO');
    await screenshot(tab, 'atelier-preview-desktop');
    check();
    await context.close();
  });
});

describe('l\'atelier for everyone', () => {
  for (const [size, viewport] of [['phone', PHONE], ['tablet', TABLET], ['desktop', DESKTOP]]) {
    // Each screen from a page of its own: a quiz started, then another screen reached from it.
    test(`axe finds nothing on any screen, and nothing is wider than a ${size}`, async () => {
      const screens = [
        ['start', null, []],
        ['list', 'list', []],
        ['pictures', 'pictures', [
          (tab) => tab.selectOption('#field-reward', 'text+picture'),
          (tab) => tab.selectOption('#field-answers', '2'),
          (tab) => tab.click('details[data-try="1"] summary'),
          (tab) => tab.click('button[data-action="slips"][data-question="1"]'),
        ]],
        ['audio', 'audio', []],
        ['back', 'video', [(tab) => tab.click('#other-quiz')]],
      ];
      for (const [screen, starter, steps] of screens) {
        const {context, tab, check} = await openPage(atelier.browser, atelier.page, viewport, {axe: true});
        if (starter) {
          await tab.click(`button[data-starter="${starter}"]`);
          await waitFor(tab, `the ${starter} starter`, () => document.body.dataset.screen === 'editor');
          await settled(tab);
        }
        for (const step of steps) await step(tab);
        if (starter) await settled(tab);
        assert.deepEqual(await axeViolations(tab), [], `on the screen ${screen}`);
        assert.ok(await tab.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth),
                  `the screen ${screen} is wider than the ${size}`);
        await screenshot(tab, `atelier-${screen}-${size}`);
        check();
        await context.close();
      }
    });
  }

  // Presses Tab (or Shift+Tab) until `selector` has the focus, each focused control showing that it has it.
  async function tabTo(tab, selector, key = 'Tab') {
    for (let presses = 0; presses < 80; ++presses) {
      await tab.keyboard.press(key);
      const {matches, ring} = await tab.evaluate((wanted) => {
        const focused = document.activeElement;
        if (focused.tagName === 'IFRAME') return {matches: false, ring: true};
        const shown = focused.type === 'file' ? focused.closest('label') : focused;
        const style = getComputedStyle(shown);
        return {matches: focused.matches(wanted), ring: style.outlineStyle !== 'none' && style.outlineWidth !== '0px'};
      }, selector);
      assert.ok(ring, `no visible focus on the way to ${selector}`);
      if (matches) return;
    }
    assert.fail(`Tab never reaches ${selector}`);
  }

  test('the keyboard alone makes, moves, gives a picture and downloads', async () => {
    const {context, tab, check} = await openPage(atelier.browser, atelier.page, PHONE);
    await tabTo(tab, 'button[data-starter="pictures"]');
    await tab.keyboard.press('Enter');
    await waitFor(tab, 'the title focused', () => document.activeElement.id === 'field-title');
    await tab.keyboard.type(' du jardin');
    await tabTo(tab, '#add-question');
    await tab.keyboard.press('Enter');
    assert.equal(await focusedId(tab), 'field-question-4-answer-1');
    await tab.keyboard.type('Jaune');
    // Waited for first: the browser hands the chooser over only once it is told it is awaited.
    const chooser = tab.waitForEvent('filechooser');
    await tabTo(tab, '#pick-question-4-picture');
    await tab.keyboard.press('Space');
    await (await chooser).setFiles(example('couleurs', 'jaune.bmp'));
    await waitFileShown(tab, '#pick-question-4-picture', 'jaune.bmp');
    await tabTo(tab, '#move-up-4', 'Shift+Tab');
    await tab.keyboard.press('Enter');
    await tab.keyboard.press('Enter');
    assert.deepEqual(await questionTexts(tab, 'answer-1'), ['Rouge', 'Jaune', 'Vert', 'Bleu']);
    await settled(tab);
    await tabTo(tab, 'button[data-download="zip"]');
    const [download] = await Promise.all([tab.waitForEvent('download'), tab.keyboard.press('Enter')]);
    const zip = path.join(scratchFolder(), download.suggestedFilename());
    await download.saveAs(zip);
    const folder = unzipped(zip);
    const meaning = quizMeaning(fs.readFileSync(path.join(folder, descriptionIn(folder)), 'utf8'));
    assert.equal(meaning.title, 'Les couleurs du jardin');
    assert.deepEqual(meaning.question.map((question) => question.picture),
                     ['rouge.png', 'jaune.bmp', 'vert.png', 'bleu.png']);
    await tabTo(tab, '#other-quiz', 'Shift+Tab');
    await tab.keyboard.press('Enter');
    assert.equal(await focusedId(tab), 'start-heading', 'the focus goes to the screen shown');
    await tabTo(tab, '#back-to-draft');
    await tab.keyboard.press('Enter');
    assert.equal(await focusedId(tab), 'settings-heading');
    await screenshot(tab, 'atelier-keyboard-phone');
    check();
    await context.close();
  });
});
