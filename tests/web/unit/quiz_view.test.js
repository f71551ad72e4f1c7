// The page's view on its own, in jsdom, over the markup the build's zorvi html writes and a
// stand-in game whose state each test sets: what it takes over of the page, what it shows of a
// state, which calls it makes for a pupil's keys, and how "Ouvrir" trades one game for the next.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {before, describe, test} = require('node:test');
const {File} = require('node:buffer');
const {JSDOM} = require('jsdom');
const {packQuiz, pngPicture, quizToml} = require('../support');

let QuizView;
before(async () => {
  ({QuizView} = await import(pathToFileURL(path.resolve(__dirname, '..', '..', '..', 'src', 'web', 'view.js'))));
});

// A quiz description: `settings` are its keys, `files` the files it names.
function quizOf(layout, questions, settings = {}, files = {}) {
  return {toml: quizToml(questions, {title: 'Quiz d\'essai', footer: 'Pied', layout, ...settings}), files};
}

// A game that answers with the state the test gives it and logs every call it receives.
class StandInGame {
  // `written`: [field, question] of each field the page was written with.
  constructor(written, questionCount, log, name = 'game') {
    this.log = log;
    this.name = name;
    this.fields = written.map(([field, question]) => ({field, question, text: '', verdict: '?', colour: 'default',
      shown: true}));
    this.questions = Array.from({length: questionCount}, (_, index) => ({question: index + 1, solved: false,
      rewardLabel: null, rewardLabelShown: false, rewardPicture: false, card: 0}));
    this.score = ' 0 / 1';
    this.code = '';
  }

  start(file) { this.log.push([this.name, 'start', file === null ? null : Array.from(file)]); }
  startProgress(text) { this.log.push([this.name, 'start progress', text]); }
  refusal(file) { return file[0] === 0 ? 'Ce fichier n\'est pas un fichier de réponses.' : ''; }
  edit(f, text) { this.log.push([this.name, 'edit', f, text]); }
  judge(f) { this.log.push([this.name, 'judge', f]); }
  tryInUnsolvedFields(f, text) { this.log.push([this.name, 'F1', f, text]); }
  setHideSolved(checked) { this.log.push([this.name, 'hide', checked]); }
  free() { this.log.push([this.name, 'free']); }
  answersFile() { return new Uint8Array([0x0d, 0x0a]); }
  state() {
    return {fields: this.fields, questions: this.questions, score: this.score, code: this.code};
  }
  fittedPicture(width, height) { return {width: width * 2, height: height * 2}; }
}

// A learning platform's session as the view sees it: the pupil's name, what it kept, and the
// games it was told about.
class StandInPlatform {
  constructor(learner, kept = null) {
    this.learner = learner;
    this.kept = kept;
    this.reported = [];
  }

  keptProgress() { return this.kept; }
  report(game) { this.reported.push(game.name); }
}

// The page zorvi html writes of the quiz, in jsdom, its scripts not run: its markup, and the data
// its script reads.
function writtenPage({toml, files}) {
  const html = fs.readFileSync(packQuiz(toml, files), 'utf8');
  const dom = new JSDOM(html);
  const quiz = JSON.parse(dom.window.document.getElementById('zorvi-quiz').textContent);
  return {dom, quiz, markup: dom.window.document.getElementById('zorvi').innerHTML};
}

// `storage`: what the stand-in storage does ('kept', or 'refused' as a full or switched-off one).
// `game`: what the first game's state says besides the stand-in's own. `name`: the first name the
// storage kept; `platform`: a learning platform's session.
function shownView(written, {storage = 'kept', confirmed = true, game: gameState = {}, name = '', platform = null,
                             typedFirst = {}} = {}) {
  const {dom, quiz, markup} = writtenPage(written);
  const document = dom.window.document;
  // What a pupil types into the written page before its script has run: id → text.
  for (const [id, text] of Object.entries(typedFirst)) document.getElementById(id).value = text;
  const asked = [];
  dom.window.confirm = (question) => asked.push(question) > 0 && confirmed;
  const log = [];
  const saved = [];
  const kept = storage === 'kept';
  const progress = {
    name,
    load: () => ({bytes: null, kept}),
    loadName: () => progress.name,
    saveName: (typed) => {
      progress.name = typed;
      return kept;
    },
    save: (bytes) => kept && saved.push(Array.from(bytes)) > 0,
    clear: () => kept && saved.push('cleared') > 0,
  };
  const fieldsWritten = Array.from(document.querySelectorAll('input[data-field]'), (input) =>
    [Number(input.dataset.field), Number(input.closest('li').querySelector('.number').textContent.slice(0, -1))]);
  const questionCount = document.querySelectorAll('main li').length;
  const games = [];
  const newGame = () => {
    const game = new StandInGame(fieldsWritten, questionCount, log, `game ${games.length + 2}`);
    games.push(game);
    return game;
  };
  const game = Object.assign(new StandInGame(fieldsWritten, questionCount, log, 'game 1'), gameState);
  const view = new QuizView(quiz, document.getElementById('zorvi'),
                            {game, progress, newGame, platform});
  view.adopt();
  view.start();
  const field = (f) => document.getElementById(`field-${f}`);
  const verdict = (f) => document.getElementById(`verdict-${f}`);
  const key = (f, name) => field(f).dispatchEvent(new dom.window.KeyboardEvent('keydown', {key: name, bubbles: true,
                                                                                        cancelable: true}));
  const type = (f, text) => {
    field(f).value = text;
    field(f).dispatchEvent(new dom.window.Event('input', {bubbles: true}));
  };
  const open = async (bytes) => {
    Object.defineProperty(view.opener, 'files', {value: [new File([new Uint8Array(bytes)], 'quiz.txt')],
                                                 configurable: true});
    await view.openFile();
  };
  return {dom, document, quiz, markup, log, saved, asked, progress, game, games, view, field, verdict, key, type,
    open};
}

const CAPITALS = [{prompt: 'France', answer: 'Paris'}, {prompt: 'Italie', answer: 'Rome'},
  {prompt: '<b>Espagne</b>', answer: 'Madrid'}];

describe('the view of a quiz', () => {
  test('takes over a numbered, named field for each answer, with the author\'s texts as text', () => {
    const {document} = shownView(quizOf('list', CAPITALS));
    assert.deepEqual(Array.from(document.querySelectorAll('main input[type="text"]'), (input) =>
      [input.id, input.getAttribute('aria-label'), input.maxLength]), [
      ['field-1', 'Question 1 : France', 55], ['field-2', 'Question 2 : Italie', 55],
      ['field-3', 'Question 3 : <b>Espagne</b>', 55]]);
    assert.equal(document.getElementById('prompt-3').textContent, '<b>Espagne</b>');
    assert.equal(document.querySelector('b'), null);
  });

  test('gives a card the fields the game numbers for it, each under its caption', () => {
    const questions = CAPITALS.map((question) => ({...question, answer2: 'Europe'}));
    const {document} = shownView(quizOf('pictures', questions, {answers: 2, captions: ['Pays', 'Capitale']}));
    assert.deepEqual(Array.from(document.querySelectorAll('li.card input'), (input) =>
      [input.id, input.getAttribute('aria-label')]), [
      ['field-1', 'Carte 1, Pays'], ['field-2', 'Carte 1, Capitale'], ['field-3', 'Carte 2, Pays'],
      ['field-4', 'Carte 2, Capitale'], ['field-5', 'Carte 3, Pays'], ['field-6', 'Carte 3, Capitale']]);
  });

  // The first screen is the page's own: the view finds every card and field the page was written
  // with, once, and a game as it starts changes nothing of them.
  for (const layout of ['list', 'pictures', 'audio']) {
    test(`takes over the written ${layout} page without adding, removing or changing an element`, () => {
      const questions = CAPITALS.map((question) => ({...question, answer2: 'Europe'}));
      const shown = shownView(quizOf(layout, questions, {answers: layout === 'list' ? 1 : 2, captions: ['Pays', 'Ville']}),
                              {game: {score: ' 0 / 3'}});
      const root = shown.document.getElementById('zorvi');
      assert.equal(root.innerHTML, shown.markup);
      assert.equal(shown.document.querySelectorAll('main li').length, 3);
      assert.deepEqual([...shown.view.fields.keys()], layout === 'list' ? [1, 2, 3] : [1, 2, 3, 4, 5, 6]);
      for (const [f, {input, verdict}] of shown.view.fields) {
        assert.equal(input, shown.field(f));
        assert.equal(verdict, shown.verdict(f));
      }
      assert.equal(shown.view.cards.size, layout === 'list' ? 0 : 3);
    });
  }

  test('the page is written with the text colour its background takes, and its link opens', () => {
    const colours = (document) => [document.body.getAttribute('bgcolor'), document.body.getAttribute('text')];
    const {document} = shownView(quizOf('list', CAPITALS, {link: 'https://example.org', background: '#008080'}));
    assert.deepEqual(colours(document), ['#008080', '#FFFFFF']);
    assert.equal(document.querySelector('a.link').href, 'https://example.org/');
    assert.deepEqual(colours(shownView(quizOf('list', CAPITALS, {background: '#FFFF80'})).document),
                     ['#FFFF80', '#000000']);
  });

  test('typing tells the game the text; Enter and leaving the field have it judged, then kept', () => {
    const {dom, log, saved, type, key, field} = shownView(quizOf('list', CAPITALS));
    log.length = 0;
    type(2, 'Rmoe');
    assert.deepEqual(log, [['game 1', 'edit', 2, 'Rmoe']]);
    key(2, 'a');
    assert.equal(log.length, 1, 'a key other than Enter judges nothing');
    key(2, 'Enter');
    assert.deepEqual(log.slice(1), [['game 1', 'edit', 2, 'Rmoe'], ['game 1', 'judge', 2]]);
    field(3).value = 'Madrid';
    field(3).dispatchEvent(new dom.window.Event('change', {bubbles: true}));
    assert.deepEqual(log.slice(3), [['game 1', 'edit', 3, 'Madrid'], ['game 1', 'judge', 3]]);
    assert.equal(saved.length, 4, 'the start, the text typed and each judged field are kept');
  });

  test('shows each field\'s text, verdict and colour, the score and the code as the game gives them', () => {
    const shown = shownView(quizOf('list', CAPITALS));
    Object.assign(shown.game.fields[0], {text: 'Paris', verdict: 'BRAVO', colour: 'green'});
    Object.assign(shown.game.fields[1], {text: 'Rmoe', verdict: 'Anagramme', colour: 'orange'});
    shown.game.score = ' 1 / 3';
    shown.game.code = 'Un  ';
    shown.key(3, 'Enter');
    assert.deepEqual([1, 2, 3].map((f) => [shown.field(f).value, shown.verdict(f).textContent,
      shown.verdict(f).dataset.colour]), [['Paris', 'BRAVO', 'green'], ['Rmoe', 'Anagramme', 'orange'],
      ['', '?', 'default']]);
    assert.equal(shown.document.querySelector('.score').textContent, ' 1 / 3');
    assert.equal(shown.document.querySelector('.code').textContent, 'Un');
  });

  test('leaves the field being typed in and every unchanged verdict as they are', () => {
    const shown = shownView(quizOf('list', CAPITALS));
    const changed = [];
    new shown.dom.window.MutationObserver((records) => {
      for (const record of records) changed.push(record.target.id || record.target.parentNode.id);
    }).observe(shown.document.querySelector('main'), {childList: true, characterData: true, subtree: true});
    shown.field(1).focus();
    shown.field(1).value = 'Par';
    Object.assign(shown.game.fields[0], {text: 'Paris', verdict: 'Quasiment', colour: 'gold'});
    shown.key(1, 'Enter');
    assert.equal(shown.field(1).value, 'Par');
    return Promise.resolve().then(() => assert.deepEqual(changed, ['verdict-1']));
  });

  test('hides a second answer that is not asked, with its caption', () => {
    const questions = CAPITALS.map((question) => ({...question, answer2: 'Europe'}));
    const shown = shownView(quizOf('pictures', questions, {answers: 2, captions: ['Pays', 'Capitale']}));
    shown.game.fields[3].shown = false;
    shown.key(1, 'Enter');
    assert.equal(shown.field(4).closest('.answer').hidden, true);
    assert.equal(shown.verdict(4).hidden, true);
    assert.equal(shown.field(3).closest('.answer').hidden, false);
  });

  test('shows a reward picture and label where the game says, a hidden card without them, and the picture back', () => {
    const files = {};
    const questions = CAPITALS.map((question, index) => {
      files[`carte-${index}.png`] = pngPicture(4, 3, [60 + index * 60, 0, 0]);
      files[`bravo-${index}.png`] = pngPicture(4, 3, [0, 60 + index * 60, 0]);
      return {...question, picture: `carte-${index}.png`, reward_picture: `bravo-${index}.png`};
    });
    const shown = shownView(quizOf('pictures', questions, {reward: 'text+picture'}, files));
    const cards = shown.document.querySelectorAll('li.card');
    const shownPictures = () => Array.from(cards, (card) => card.querySelector('img').getAttribute('src'));
    const written = shownPictures();
    assert.ok(written.every((address) => address.startsWith('data:image/png;base64,')));
    Object.assign(shown.game.questions[0], {rewardPicture: true, rewardLabel: 'Bravo', rewardLabelShown: true});
    Object.assign(shown.game.questions[1], {card: 1, rewardLabel: 'Caché', rewardLabelShown: true});
    shown.key(1, 'Enter');
    assert.deepEqual(shownPictures(), [shown.quiz.rewardPictures[0], written[1], written[2]]);
    assert.notEqual(shown.quiz.rewardPictures[0], written[0]);
    assert.deepEqual(Array.from(cards, (card) => [card.querySelector('.reward').hidden,
      card.classList.contains('solved-hidden')]), [[false, false], [true, true], [true, false]]);
    assert.equal(cards[0].querySelector('.reward').textContent, 'Bravo');
    shown.game.questions[0].rewardPicture = false;  // a new game, "Recommencer"
    shown.key(1, 'Enter');
    assert.deepEqual(shownPictures(), written);
  });

  test('"Cacher" is handed to the game and shown at once', () => {
    const shown = shownView(quizOf('pictures', CAPITALS));
    shown.log.length = 0;
    const box = shown.document.getElementById('hide-solved');
    box.click();
    assert.deepEqual(shown.log, [['game 1', 'hide', true]]);
  });

  test('"Ouvrir" starts a new game with the file before it lets the one in use go', async () => {
    const shown = shownView(quizOf('list', CAPITALS));
    shown.log.length = 0;
    const file = new File([new Uint8Array([0x50, 0x0d, 0x0a])], 'quiz.txt');
    Object.defineProperty(shown.view.opener, 'files', {value: [file], configurable: true});
    await shown.view.openFile();
    assert.deepEqual(shown.log, [['game 2', 'start', [0x50, 0x0d, 0x0a]], ['game 1', 'free']]);
    assert.equal(shown.games.length, 1);
    shown.type(1, 'Paris');
    assert.deepEqual(shown.log.at(-1), ['game 2', 'edit', 1, 'Paris']);
  });

  test('Enter while an input method composes judges nothing; a decomposed accent is judged composed', () => {
    const {dom, log, field, type, key} = shownView(quizOf('list', CAPITALS));
    log.length = 0;
    field(1).dispatchEvent(new dom.window.KeyboardEvent('keydown', {key: 'Enter', isComposing: true, bubbles: true}));
    assert.deepEqual(log, []);
    field(1).focus();
    type(1, 'Pe\u0301rou');
    key(1, 'Enter');
    assert.deepEqual(log, [['game 1', 'edit', 1, 'P\u00e9rou'], ['game 1', 'edit', 1, 'P\u00e9rou'],
      ['game 1', 'judge', 1]]);
    assert.equal(field(1).value, 'P\u00e9rou');
  });

  test('a storage that keeps nothing is said once, pointing to "Sauver"', () => {
    const {document, type, key} = shownView(quizOf('list', CAPITALS), {storage: 'refused'});
    const notice = document.querySelector('.notice');
    assert.equal(notice.hidden, false);
    assert.match(notice.textContent, /« Sauver »/);
    let said = 0;
    new notice.ownerDocument.defaultView.MutationObserver(() => ++said).observe(notice, {childList: true,
                                                                                      characterData: true});
    type(1, 'Paris');
    key(1, 'Enter');
    return Promise.resolve().then(() => assert.equal(said, 0));
  });

  test('the score and a changed verdict are announced in one message; an unchanged one is not', () => {
    const shown = shownView(quizOf('list', CAPITALS));
    const announcer = shown.document.querySelector('[role="status"]');
    assert.deepEqual(Array.from(shown.document.querySelectorAll('[aria-live]:not([aria-live="off"]), [role="status"]'),
                                (live) => live.className), ['announcer']);
    Object.assign(shown.game.fields[0], {verdict: 'BRAVO', colour: 'green'});
    shown.game.score = ' 1 / 3';
    shown.key(1, 'Enter');
    assert.equal(announcer.textContent, 'BRAVO. Score : 1 / 3');
    Object.assign(shown.game.fields[1], {verdict: 'FAUX', colour: 'red'});
    shown.key(2, 'Enter');
    assert.equal(announcer.textContent, 'FAUX');
    announcer.textContent = '';
    shown.key(2, 'Enter');
    assert.equal(announcer.textContent, '');
  });

  test('"Recommencer" asks first, then starts a game with no answers and clears what is kept', () => {
    const declined = shownView(quizOf('list', CAPITALS), {confirmed: false});
    declined.log.length = 0;
    declined.document.querySelector('[data-action="restart"]').click();
    assert.deepEqual(declined.log, []);

    const shown = shownView(quizOf('list', CAPITALS));
    shown.log.length = 0;
    shown.saved.length = 0;
    shown.document.querySelector('[data-action="restart"]').click();
    assert.deepEqual(shown.log, [['game 2', 'start', null], ['game 1', 'free']]);
    assert.equal(shown.saved.at(-1), 'cleared');
  });

  test('what is typed while a file loads stays typed, in the new game', async () => {
    const shown = shownView(quizOf('list', CAPITALS));
    let loaded;
    const file = {arrayBuffer: () => new Promise((resolve) => {
      loaded = () => resolve(new Uint8Array([0x50, 0x0d, 0x0a]).buffer);
    })};
    Object.defineProperty(shown.view.opener, 'files', {value: [file], configurable: true});
    const opening = shown.view.openFile();
    shown.field(2).focus();
    shown.type(2, 'Rom');
    loaded();
    await opening;
    assert.deepEqual(shown.log.slice(-4), [['game 1', 'edit', 2, 'Rom'], ['game 2', 'start', [0x50, 0x0d, 0x0a]],
      ['game 1', 'free'], ['game 2', 'edit', 2, 'Rom']]);
    assert.equal(shown.field(2).value, 'Rom');
  });

  test('what is typed before the script runs is handed to the game and kept, before a kept name', () => {
    const shown = shownView(quizOf('list', CAPITALS), {name: 'Léo', typedFirst: {'field-2': 'Rom', 'pupil-name': 'Zoé'}});
    assert.deepEqual(shown.log, [['game 1', 'start', null], ['game 1', 'edit', 2, 'Rom']]);
    assert.equal(shown.saved.length, 1);
    assert.equal(shown.document.getElementById('pupil-name').value, 'Zoé');
    assert.equal(shown.progress.name, 'Zoé');
    const untouched = shownView(quizOf('list', CAPITALS), {name: 'Léo'});
    assert.deepEqual(untouched.log, [['game 1', 'start', null]]);
    assert.equal(untouched.document.getElementById('pupil-name').value, 'Léo');
  });

  test('"Ouvrir" refuses what the game says is no answers file, and replaces nothing', async () => {
    const shown = shownView(quizOf('list', CAPITALS));
    shown.log.length = 0;
    await shown.open([0, 0x50]);
    assert.deepEqual(shown.log, []);
    assert.deepEqual(shown.asked, []);
    const notice = shown.document.querySelector('.notice');
    assert.deepEqual([notice.hidden, notice.textContent], [false, 'Ce fichier n\'est pas un fichier de réponses.']);
    await shown.open([0x50]);
    assert.equal(notice.hidden, true, 'a file that opens takes the refusal away');
  });

  test('"Ouvrir" asks before it replaces answers, and only when there are some', async () => {
    const declined = shownView(quizOf('list', CAPITALS), {confirmed: false});
    await declined.open([0x50]);
    assert.deepEqual(declined.asked, [], 'nothing typed: nothing to ask');
    declined.view.game.fields[1].text = 'Rome';
    declined.log.length = 0;
    await declined.open([0x50]);
    assert.deepEqual(declined.asked, ['Remplacer vos réponses par celles de ce fichier ?']);
    assert.deepEqual(declined.log, []);
  });

  test('F1 hands the field\'s text to the game to try in the fields not yet right, and shows what it says', () => {
    const shown = shownView(quizOf('list', CAPITALS));
    shown.log.length = 0;
    shown.field(1).focus();
    shown.type(1, 'Paris');
    Object.assign(shown.game.fields[2], {text: 'Paris', verdict: 'BRAVO', colour: 'green'});
    shown.game.score = ' 1 / 3';
    const pressed = new shown.dom.window.KeyboardEvent('keydown', {key: 'F1', bubbles: true, cancelable: true});
    shown.field(1).dispatchEvent(pressed);
    assert.equal(pressed.defaultPrevented, true, 'not the browser\'s help');
    assert.deepEqual(shown.log, [['game 1', 'edit', 1, 'Paris'], ['game 1', 'F1', 1, 'Paris']]);
    assert.deepEqual([shown.field(3).value, shown.verdict(3).textContent], ['Paris', 'BRAVO']);
    assert.equal(shown.document.querySelector('.announcer').textContent, 'Score : 1 / 3');
  });

  // The name of the file "Sauver" hands over, as the view asks the browser to download it.
  function savedFileName(shown) {
    let name = null;
    shown.dom.window.URL.createObjectURL = () => 'blob:answers';
    shown.dom.window.URL.revokeObjectURL = () => {};
    shown.dom.window.HTMLAnchorElement.prototype.click = function click() { name = this.download; };
    shown.document.querySelector('[data-action="save"]').click();
    return name;
  }

  test('the first name typed is kept, comes back, and names the file "Sauver" hands over', () => {
    const shown = shownView(quizOf('list', CAPITALS), {name: 'Léo'});
    const field = shown.document.getElementById('pupil-name');
    assert.equal(field.value, 'Léo');
    assert.equal(savedFileName(shown), 'quiz - Léo.txt');
    field.value = ' Zoé: 6/B ';
    field.dispatchEvent(new shown.dom.window.Event('input', {bubbles: true}));
    assert.equal(shown.progress.name, ' Zoé: 6/B ');
    assert.equal(savedFileName(shown), 'quiz - Zoé 6B.txt');  // what Windows refuses in a name left out
    field.value = '';
    field.dispatchEvent(new shown.dom.window.Event('input', {bubbles: true}));
    assert.equal(savedFileName(shown), 'quiz.txt');
  });

  test('inside a platform the name is the platform\'s, its progress comes first, and each judged answer is told', () => {
    const platform = new StandInPlatform('Camille Martin', 'Paris\nRoma');
    const shown = shownView(quizOf('list', CAPITALS), {platform});
    assert.equal(shown.document.getElementById('pupil-name'), null);
    assert.equal(shown.document.querySelector('header .pupil').textContent, 'Élève : Camille Martin');
    assert.deepEqual(shown.log.filter(([, call]) => call.startsWith('start')), [['game 1', 'start progress', 'Paris\nRoma']]);
    assert.equal(savedFileName(shown), 'quiz - Camille Martin.txt');
    platform.reported.length = 0;
    shown.type(1, 'Paris');
    assert.deepEqual(platform.reported, []);  // typed, not judged yet
    shown.key(1, 'Enter');
    assert.deepEqual(platform.reported, ['game 1']);

    const fresh = shownView(quizOf('list', CAPITALS), {platform: new StandInPlatform('Léo', null)});
    assert.deepEqual(fresh.log.filter(([, call]) => call.startsWith('start')), [['game 1', 'start', null]]);
  });
});
