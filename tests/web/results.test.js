// The class report of `zorvi results` in Chromium, from answers files that the page's "Sauver"
// hands over and files damaged by hand: the figures the page showed, a page with no request and
// nothing for axe-core to find, sorting by name and score, a print on A4 that keeps every column
// of 30 pupils x 20 questions whole, and the workbook read back by openpyxl.
'use strict';

const assert = require('node:assert/strict');
const {execFileSync, spawnSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {after, before, describe, test} = require('node:test');
const {
  DESKTOP, answer, axeViolations, kScreenshots, kZorvi, launchBrowser, openPage, packQuiz, quizToml, scratchFolder,
  waitVerdicts,
} = require('./support');

const CAPITALS = [{prompt: 'France', answer: 'Paris'}, {prompt: 'Italie', answer: 'Rome'},
  {prompt: 'Espagne', answer: 'Madrid'}, {prompt: 'Allemagne', answer: 'Berlin'}];
const CODES = ['C', 'CA', 'CAP', 'CAPI'];

// [accepted, typed, verdict]: the widest verdicts a cell of the class table holds.
const WIDE = [
  ['Chien', 'Chine', 'Anagramme'], ['Cheval', 'Chevak', 'Quasiment'], ['Christophe Colomb', 'Cristophe Colon',
    'y a de l\'idée'], ['Constantinople', 'Constantin', 'Trop court'], ['Paris', 'Parisienne', 'Trop long'],
  ['Méditerranée', 'Mediterranee', 'Presque'], ['Marseille', 'Marse', 'FAUX'],
];

function results(description, paths, extra = []) {
  return spawnSync(kZorvi, ['results', description, ...paths, ...extra],
                   {encoding: 'utf8', timeout: 60000, env: {...process.env, LC_ALL: 'C', LANGUAGE: ''}});
}

function cp1252Lines(lines) {
  return Buffer.from(lines.map((line) => `${line}\r\n`).join(''), 'latin1');
}

// The workbook's sheets as openpyxl reads them: each cell's value and fill colour.
function readWorkbook(file) {
  const program = [
    'import json, sys, openpyxl',
    'book = openpyxl.load_workbook(sys.argv[1])',
    'print(json.dumps({sheet.title: [[[cell.value, cell.fill.fgColor.rgb if cell.fill.fill_type else None]',
    '  for cell in row] for row in sheet.iter_rows()] for sheet in book}))',
  ].join('\n');
  return JSON.parse(execFileSync('/usr/bin/python3', ['-c', program, file], {encoding: 'utf8'}));
}

// Plays the page as a pupil: types each text, names the pupil and saves with "Sauver" into
// `folder`; the name the page gave the file.
async function playAndSave(browser, t, page, typed, verdicts, pupil, folder) {
  const played = await openPage(browser, page, DESKTOP);
  t.after(() => played.context.close());
  for (const [index, text] of typed.entries()) await answer(played.tab, index + 1, text, 'Tab');
  await waitVerdicts(played.tab, verdicts);
  await played.tab.locator('#pupil-name').fill(pupil);
  const download = played.tab.waitForEvent('download');
  await played.tab.getByRole('button', {name: 'Sauver'}).click();
  const saved = await download;
  fs.mkdirSync(folder, {recursive: true});
  await saved.saveAs(path.join(folder, saved.suggestedFilename()));
  return saved.suggestedFilename();
}

describe('the class report', () => {
  let browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => browser && browser.close());

  async function opened(report, t, options = {}) {
    const shown = await openPage(browser, report, DESKTOP, {ready: 'table.class-table', ...options});
    t.after(() => shown.context.close());
    return shown;
  }

  test('answers saved by the page give the verdicts the page showed; damaged files are listed', async (t) => {
    const page = packQuiz(quizToml(CAPITALS, {layout: 'list', codes: CODES}), {}, 'capitales');
    const folder = path.dirname(page);
    const classFolder = path.join(folder, '6B');
    const saved = await playAndSave(browser, t, page, [' paris ', 'Rmoe', 'Barcelone'],
                                    ['BRAVO', 'Anagramme', 'FAUX', '?'], 'Camille', classFolder);
    assert.equal(saved, 'capitales - Camille.txt');
    fs.writeFileSync(path.join(classFolder, 'capitales - Léo.txt'), cp1252Lines(['Paris', 'Rome', 'Madrid', 'Berlni']));
    fs.writeFileSync(path.join(classFolder, 'capitales - Zoé.txt'), cp1252Lines(['Paris', 'rmoe', '', 'Berlni']));
    fs.writeFileSync(path.join(classFolder, 'capitales - Ana.txt'), Buffer.from('Paris\r\nR\u00f4me\r\n', 'utf8'));
    fs.writeFileSync(path.join(classFolder, 'capitales - Tom.txt'), Buffer.from([0x89, 0x50, 0x4e, 0x47, 0, 1]));
    fs.writeFileSync(path.join(classFolder, 'capitales - Max.txt'), cp1252Lines(['1', '2', '3', '4', '5']));

    const run = results(path.join(folder, 'capitales.toml'), [classFolder], ['--csv', path.join(folder, 'classe.csv')]);
    assert.equal(run.status, 0, run.stderr);
    const report = path.join(folder, 'capitales-resultats.html');
    const {tab, check} = await opened(report, t, {axe: true});
    const rows = await tab.evaluate(() => Array.from(document.querySelectorAll('.class-table tbody tr'), (row) =>
      Array.from(row.cells, (cell) => cell.textContent)));
    assert.deepEqual(rows, [
      ['Camille', '1 / 4', 'C', 'BRAVO', 'Anagramme', 'FAUX', '?'],
      ['Léo', '3 / 4', 'CAP', 'BRAVO', 'BRAVO', 'BRAVO', 'Anagramme'],
      ['Zoé', '1 / 4', 'C', 'BRAVO', 'Anagramme', '?', 'Anagramme'],
    ]);
    const colours = await tab.evaluate(() => Array.from(document.querySelectorAll('.class-table tbody tr:first-child .v'),
      (chip) => getComputedStyle(chip).backgroundColor));
    assert.deepEqual(colours, ['rgb(0, 255, 0)', 'rgb(255, 100, 0)', 'rgb(255, 0, 0)', 'rgb(255, 255, 255)']);
    const confusions = await tab.evaluate(() => Array.from(document.querySelectorAll('.confusions tbody tr'), (row) =>
      row.cells[2].textContent + ' | ' + row.cells[3].textContent));
    assert.deepEqual(confusions, ['3 / 3 | –', '1 / 3 | Rmoe × 2', '1 / 3 | Barcelone × 1', '0 / 3 | Berlni × 2']);
    const warnings = await tab.locator('.warnings li').allTextContents();
    assert.equal(warnings.length, 3);
    assert.match(warnings[0], /capitales - Ana\.txt : du texte, mais pas dans le jeu de caractères de Windows/);
    assert.match(warnings[1], /capitales - Max\.txt : plus de lignes que le quiz n'a de réponses/);
    assert.match(warnings[2], /capitales - Tom\.txt : pas un fichier texte \(binaire\)/);

    // Sorted by score from the best, then by name again.
    await tab.getByRole('button', {name: 'Score'}).click();
    const byScore = await tab.evaluate(() => Array.from(document.querySelectorAll('.class-table tbody th'),
      (th) => th.textContent));
    assert.deepEqual(byScore, ['Léo', 'Camille', 'Zoé']);
    assert.equal(await tab.locator('th:has(button[data-sort="score"])').getAttribute('aria-sort'), 'descending');
    const names = () => tab.evaluate(() => Array.from(document.querySelectorAll('.class-table tbody th'), (th) => th.textContent));
    await tab.getByRole('button', {name: 'Élève'}).click();
    assert.deepEqual(await names(), ['Camille', 'Léo', 'Zoé']);
    await tab.getByRole('button', {name: 'Élève'}).click();
    assert.deepEqual(await names(), ['Zoé', 'Léo', 'Camille']);
    assert.deepEqual(await axeViolations(tab), []);
    check();

    const csv = fs.readFileSync(path.join(folder, 'classe.csv'), 'utf8');
    assert.ok(csv.startsWith('\ufeffÉlève;Score;Questions;Code;Fichier;Q1;Q1 réponse (Paris);Q2;Q2 réponse (Rome);'));
    assert.match(csv, /\r\nCamille;1;4;C;[^;]*6B\/capitales - Camille\.txt;BRAVO; paris ;Anagramme;Rmoe;FAUX;Barcelone;\?;\r\n/);

    const book = readWorkbook(path.join(folder, 'capitales-resultats.xlsx'));
    assert.deepEqual(Object.keys(book), ['Classe', 'Réponses fausses']);
    const camille = book.Classe[1];
    assert.deepEqual(camille.slice(0, 4).map(([value]) => value), ['Camille', 1, 4, 'C']);
    assert.deepEqual(camille.slice(5).map(([value, fill]) => [value, fill]), [
      ['BRAVO', 'FF00FF00'], [' paris ', null], ['Anagramme', 'FFFF6400'], ['Rmoe', null], ['FAUX', 'FFFF0000'],
      ['Barcelone', null], ['?', 'FFFFFFFF'], [null, null]]);
    assert.deepEqual(book['Réponses fausses'].slice(1).map((row) => row.map(([value]) => value)), [
      ['Q1', 'France', 'Paris', 3, 0, null, null],
      ['Q2', 'Italie', 'Rome', 1, 0, 'Rmoe', 2],
      ['Q3', 'Espagne', 'Madrid', 1, 1, 'Barcelone', 1],
      ['Q4', 'Allemagne', 'Berlin', 0, 1, 'Berlni', 2],
    ]);
  });

  test('answers saved from a page handed out under another name are read by what they hold', async (t) => {
    const folder = scratchFolder();
    const description = path.join(folder, 'capitales.toml');
    fs.writeFileSync(description, quizToml(CAPITALS, {layout: 'list'}));
    const page = path.join(folder, 'Capitales 6B.html');
    execFileSync(kZorvi, ['html', description, '-o', page], {stdio: 'ignore', timeout: 120000});
    const classFolder = path.join(folder, '6B');
    const saved = await playAndSave(browser, t, page, ['Paris'], ['BRAVO', '?', '?', '?'], 'Inès', classFolder);
    assert.equal(saved, 'Capitales 6B - Inès.txt');
    fs.writeFileSync(path.join(classFolder, 'geographie - Tom.txt'), cp1252Lines(['Paris', 'Rome', 'Madrid', 'Berlin', 'Oslo']));

    const run = results(description, [classFolder]);
    assert.equal(run.status, 0, run.stderr);
    assert.match(run.stdout, /^1 pupil, 4 questions:\n  Inès: 1 \/ 4\nNot counted \(1 file\):\n  .*geographie - Tom\.txt: more lines than/);
  });

  test('every answer a question accepts shows in the page, the workbook and the CSV file', async (t) => {
    const questions = [{prompt: 'Portugal', answer: ['Lisbonne', 'Lisboa']}, {prompt: 'Italie', answer: 'Rome'}];
    const page = packQuiz(quizToml(questions, {layout: 'list'}), {}, 'capitales');
    const folder = path.dirname(page);
    const classFolder = path.join(folder, '6B');
    await playAndSave(browser, t, page, ['Lisboa', 'Roma'], ['BRAVO', 'Quasiment'], 'Léo', classFolder);
    const run = results(path.join(folder, 'capitales.toml'), [classFolder], ['--csv', path.join(folder, 'classe.csv')]);
    assert.equal(run.status, 0, run.stderr);

    const {tab, check} = await opened(path.join(folder, 'capitales-resultats.html'), t);
    const accepted = await tab.evaluate(() => Array.from(document.querySelectorAll('.confusions tbody tr'),
      (row) => row.cells[1].textContent));
    assert.deepEqual(accepted, ['Lisbonne / Lisboa', 'Rome']);
    check();
    const headings = 'Élève;Score;Questions;Code;Fichier;Q1;Q1 réponse (Lisbonne / Lisboa);Q2;Q2 réponse (Rome)';
    assert.ok(fs.readFileSync(path.join(folder, 'classe.csv'), 'utf8').startsWith(`\ufeff${headings}\r\n`));
    const book = readWorkbook(path.join(folder, 'capitales-resultats.xlsx'));
    assert.deepEqual(book.Classe[0].map(([value]) => value), headings.split(';'));
    assert.deepEqual(book['Réponses fausses'].slice(1).map((row) => row.slice(0, 3).map(([value]) => value)), [
      ['Q1', 'Portugal', 'Lisbonne / Lisboa'], ['Q2', 'Italie', 'Rome']]);
  });

  test('a folder without answers files of the quiz says so and writes nothing', () => {
    const page = packQuiz(quizToml(CAPITALS, {layout: 'list'}), {}, 'capitales');
    const folder = path.dirname(page);
    const empty = path.join(folder, 'vide');
    fs.mkdirSync(empty);
    fs.writeFileSync(path.join(empty, 'geographie - Camille.txt'), cp1252Lines(['Paris', 'Rome', 'Madrid', 'Berlin', 'Oslo']));
    const run = results(path.join(folder, 'capitales.toml'), [empty]);
    assert.equal(run.status, 1);
    assert.match(run.stderr, /vide: error: no answers file of capitales/);
    assert.match(run.stdout, /geographie - Camille\.txt: more lines than the quiz has answers/);
    assert.equal(fs.existsSync(path.join(folder, 'capitales-resultats.html')), false);
  });

  test('printed on A4, 30 pupils x 20 questions keep every column whole', async (t) => {
    const questions = Array.from({length: 20}, (_, index) => ({prompt: `Question ${index + 1}`,
      answer: WIDE[index % WIDE.length][0]}));
    const folder = scratchFolder();
    const description = path.join(folder, 'revision.toml');
    fs.writeFileSync(description, quizToml(questions, {layout: 'list', title: 'Révisions de fin d\'année'}));
    const names = ['Camille', 'Léo', 'Zoé', 'Ana', 'Jean-Baptiste', 'Marie-Françoise', 'Tom', 'Inès', 'Noé', 'Lou'];
    for (let pupil = 0; pupil < 30; ++pupil) {
      const lines = questions.map((question, index) => ((pupil + index) % 3 === 0 ? question.answer
                                                                                   : WIDE[index % WIDE.length][1]));
      fs.writeFileSync(path.join(folder, `revision - ${names[pupil % names.length]} ${pupil + 1}.txt`),
                       Buffer.from(lines.map((line) => `${line}\r\n`).join(''), 'latin1'));
    }
    const run = results(description, [folder]);
    assert.equal(run.status, 0, run.stderr);
    const {tab, check} = await opened(path.join(folder, 'revision-resultats.html'), t);
    // A class list's order: numbers by their value, accents aside ("Inès" among the I), also once sorted by score.
    const classList = [
      'Ana 4', 'Ana 14', 'Ana 24', 'Camille 1', 'Camille 11', 'Camille 21', 'Inès 8', 'Inès 18', 'Inès 28',
      'Jean-Baptiste 5', 'Jean-Baptiste 15', 'Jean-Baptiste 25', 'Léo 2', 'Léo 12', 'Léo 22', 'Lou 10', 'Lou 20',
      'Lou 30', 'Marie-Françoise 6', 'Marie-Françoise 16', 'Marie-Françoise 26', 'Noé 9', 'Noé 19', 'Noé 29',
      'Tom 7', 'Tom 17', 'Tom 27', 'Zoé 3', 'Zoé 13', 'Zoé 23',
    ];
    const shownNames = () => tab.evaluate(() => Array.from(document.querySelectorAll('.class-table tbody th'),
      (th) => th.textContent));
    assert.deepEqual(await shownNames(), classList);
    await tab.getByRole('button', {name: 'Score'}).click();
    await tab.getByRole('button', {name: 'Élève'}).click();
    assert.deepEqual(await shownNames(), classList);
    await tab.emulateMedia({media: 'print'});
    // A4 landscape less the page's margins of 8 mm, in CSS pixels.
    const printable = Math.floor(((297 - 16) * 96) / 25.4);
    await tab.setViewportSize({width: printable, height: 700});
    const layout = await tab.evaluate(() => {
      const table = document.querySelector('.class-table');
      const cut = [];
      for (const cell of table.querySelectorAll('th, td, .v')) {
        if (cell.scrollWidth > cell.clientWidth + 1) cut.push(`${cell.tagName} ${cell.textContent}`);
      }
      // A one-word verdict on two lines would be a word cut in two.
      const range = document.createRange();
      for (const chip of table.querySelectorAll('.v')) {
        range.selectNodeContents(chip);
        const lines = new Set(Array.from(range.getClientRects(), (rect) => Math.round(rect.top))).size;
        if (lines > chip.textContent.split(' ').length) cut.push(`split ${chip.textContent}`);
      }
      return {width: table.getBoundingClientRect().width, rows: table.tBodies[0].rows.length,
              columns: table.tHead.rows[0].cells.length, cut};
    });
    assert.ok(layout.width <= printable, `the table is ${layout.width} px wide, the page ${printable}`);
    assert.deepEqual([layout.rows, layout.columns, layout.cut], [30, 23, []]);
    fs.mkdirSync(kScreenshots, {recursive: true});
    await tab.screenshot({path: path.join(kScreenshots, 'results-print.png'), fullPage: true});
    await tab.pdf({path: path.join(kScreenshots, 'results.pdf'), preferCSSPageSize: true, printBackground: true});
    await tab.emulateMedia({media: 'screen'});
    await tab.setViewportSize(DESKTOP);
    await tab.screenshot({path: path.join(kScreenshots, 'results.png'), fullPage: true});
    check();
  });
});
