// L'atelier's form and its messages in jsdom, over its own markup: which fields each layout and
// reward offer (and that a field holding something stays), what typing, moving, removing and
// dropping a file change and where the focus goes, and where zorvi check's messages are shown.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {before, describe, test} = require('node:test');
const {File} = require('node:buffer');
const {JSDOM} = require('jsdom');

const kAtelier = path.resolve(__dirname, '..', '..', '..', 'src', 'web', 'atelier');
let form;
let FormView;
let showMessages;
before(async () => {
  const atelier = (name) => import(pathToFileURL(path.join(kAtelier, name)));
  form = await atelier('quiz_form.js');
  ({FormView} = await atelier('form_view.js'));
  ({showMessages} = await atelier('messages_view.js'));
});

// The form of `quiz` on l'atelier's own markup; `answers` are the teacher's answers to its questions.
function shownForm(quiz, answers = []) {
  const dom = new JSDOM(`<!DOCTYPE html><html><body>${fs.readFileSync(path.join(kAtelier, 'atelier.html'), 'utf8')}` +
                        '</body></html>');
  const document = dom.window.document;
  const asked = [];
  const changes = [];
  const addresses = {of: (name) => `blob:${name}`, keepOnly() {}};
  const view = new FormView(document.getElementById('editor'), quiz, {addresses, changed: (change) => changes.push(change),
    ask: (question) => asked.push(question) > 0 && answers.shift()});
  view.show(quiz);
  return {window: dom.window, document, view, asked, changes};
}

function listQuiz() {
  const quiz = form.emptyForm();
  quiz.settings.title = 'Capitales';
  quiz.questions = [['France', 'Paris'], ['Italie', 'Rome'], ['', '']].map(([prompt, answer]) =>
    ({...form.emptyQuestion(), prompt, answer: [answer]}));
  return quiz;
}

function change(shown, selector, value, type = 'change') {
  const control = shown.document.querySelector(selector);
  if (control.type === 'checkbox') control.checked = value;
  else control.value = value;
  control.dispatchEvent(new shown.window.Event(type, {bubbles: true}));
}

const has = (shown, selector) => shown.document.querySelector(selector) !== null;

describe('the fields the form offers', () => {
  test('by layout and reward, and any field that holds something', () => {
    const shown = shownForm(listQuiz());
    assert.ok(has(shown, '#field-question-1-prompt'));
    assert.ok(!has(shown, '#pick-question-1-picture'));
    assert.ok(!has(shown, '#field-answers'), 'a list has one answer per question');
    assert.ok(!has(shown, '#field-reward'), 'a list shows no reward');
    change(shown, '#field-layout', 'pictures');
    assert.ok(has(shown, '#pick-question-1-picture'));
    assert.ok(has(shown, '#camera-question-1-picture'), 'a phone\'s camera gives a picture');
    assert.ok(has(shown, '#field-question-1-prompt'), 'a prompt that holds a text stays');
    assert.ok(!has(shown, '#field-question-3-prompt'), 'an empty prompt goes: cards show none');
    assert.ok(!has(shown, '#pick-question-1-reward_picture'));
    change(shown, '#field-reward', 'text+picture');
    assert.ok(has(shown, '#pick-question-1-reward_picture'));
    assert.ok(has(shown, '#field-question-1-reward'));
    change(shown, '#field-answers', '2');
    assert.ok(has(shown, '#field-captions-1') && has(shown, '#field-question-1-answer2-1'));
    change(shown, '#field-question-2-oneAnswerOnly', true);
    assert.ok(shown.document.querySelector('#field-question-2-answer2-1').closest('[hidden]'), 'its second field is hidden');
    assert.equal(shown.view.form.questions[1].oneAnswerOnly, true);
    change(shown, '#field-layout', 'audio');
    assert.ok(has(shown, '#pick-question-1-media') && !has(shown, '#camera-question-1-media'));
    change(shown, '#field-layout', 'list');
    assert.ok(has(shown, '#field-reward') && has(shown, '#field-answers'), 'choices other than the default stay');
  });
});

describe('what the teacher does', () => {
  test('typing changes the form and says it changed', () => {
    const shown = shownForm(listQuiz());
    change(shown, '#field-title', 'Capitales d\'Europe', 'input');
    change(shown, '#field-question-2-answer-1', 'Roma', 'input');
    change(shown, '#field-background', '#102030', 'input');
    assert.equal(shown.view.form.settings.title, 'Capitales d\'Europe');
    assert.equal(shown.view.form.questions[1].answer[0], 'Roma');
    assert.equal(shown.document.querySelector('.colour-picker').value, '#102030', 'the picker follows the text');
    assert.deepEqual(shown.changes, [{moved: false}, {moved: false}, {moved: false}]);
  });

  test('a question moved keeps the focus; one with content is removed only once the teacher agrees', () => {
    const shown = shownForm(listQuiz(), [false, true]);
    shown.document.getElementById('move-down-1').click();
    assert.deepEqual(shown.view.form.questions.map((question) => question.prompt), ['Italie', 'France', '']);
    assert.equal(shown.document.activeElement.id, 'move-down-2');
    shown.document.getElementById('move-down-2').click();
    assert.equal(shown.document.activeElement.id, 'move-up-3', 'at the end, the focus takes the other move');
    shown.document.getElementById('remove-question-1').click();
    assert.equal(shown.view.form.questions.length, 3, 'the teacher said no');
    shown.document.getElementById('remove-question-1').click();
    assert.deepEqual(shown.asked, ['Supprimer la question 1 et ce qu\'elle contient ?',
      'Supprimer la question 1 et ce qu\'elle contient ?']);
    assert.deepEqual(shown.view.form.questions.map((question) => question.prompt), ['', 'France']);
    shown.document.getElementById('remove-question-1').click();
    assert.equal(shown.asked.length, 2, 'an empty question goes without a question');
    assert.ok(shown.changes.every((change) => change.moved));
  });

  test('accepted answers added up to ten, and removed', () => {
    const shown = shownForm(listQuiz());
    const add = () => shown.document.querySelector('button[data-list="question.1.answer"]');
    for (let more = 0; more < 9; ++more) add().click();
    assert.equal(shown.document.activeElement.id, 'field-question-1-answer-10');
    assert.equal(add().disabled, true);
    shown.document.querySelector('button[data-field="question.1.answer.1"]').click();
    assert.equal(shown.view.form.questions[0].answer.length, 9);
    assert.equal(shown.view.form.questions[0].answer[0], '', 'the next became the first');
  });

  test('a file dropped on a field becomes its picture', async () => {
    const quiz = listQuiz();
    quiz.settings.layout = 'pictures';
    const shown = shownForm(quiz);
    const drop = new shown.window.Event('drop', {bubbles: true, cancelable: true});
    drop.dataTransfer = {files: [new File([Uint8Array.from([0x89, 0x50, 0x4e, 0x47])], 'C:\\Images\\chat.png',
      {type: 'image/png'})]};
    shown.document.querySelector('[data-drop-for="question.2.picture"] .hint').dispatchEvent(drop);
    assert.equal(drop.defaultPrevented, true, 'the browser does not open the file itself');
    await new Promise((resolve) => setTimeout(resolve, 20));
    assert.equal(shown.view.form.questions[1].picture, 'chat.png');
    assert.deepEqual([...shown.view.form.files.get('chat.png').bytes], [0x89, 0x50, 0x4e, 0x47]);
    const picture = shown.document.querySelector('[data-block="question.2.picture"] img');
    assert.equal(picture.getAttribute('src'), 'blob:chat.png');
    assert.equal(picture.getAttribute('alt'), 'Image de la question 2 : chat.png');
    assert.equal(shown.document.activeElement.id, 'pick-question-2-picture');
  });
});

describe('zorvi check\'s messages', () => {
  test('at their field, else at the block that holds it, else at the quiz; marked, and linked from the summary', () => {
    const shown = shownForm(listQuiz());
    const message = (severity, text) => ({severity, message: text});
    const placed = new Map([
      ['title', [message('error', 'titre trop long')]],
      ['question.2.answer.3', [message('warning', 'réponse en double')]],
      ['question.9.prompt', [message('error', 'plus de question 9')]],
      ['quiz', [message('warning', 'le fichier')]],
    ]);
    const found = [...placed.values()].flat();
    showMessages(shown.document.getElementById('editor'), placed, found, shown.document.getElementById('check'));
    const texts = (id) => Array.from(shown.document.querySelectorAll(`#${id} .message`), (item) => item.textContent);
    assert.deepEqual(texts('messages-title'), ['Erreur : titre trop long']);
    assert.deepEqual(texts('messages-question-2-answer'), ['Remarque : réponse en double']);
    assert.deepEqual(texts('messages-quiz'), ['Erreur : plus de question 9', 'Remarque : le fichier']);
    assert.equal(shown.document.getElementById('field-title').getAttribute('aria-invalid'), 'true');
    assert.equal(shown.document.querySelector('.summary-count').textContent,
                 '2 erreurs et 2 remarques : le quiz ne peut pas encore être fait. Chacune est écrite à son champ :');
    assert.deepEqual(Array.from(shown.document.querySelectorAll('.summary-list a'), (link) => link.getAttribute('href')),
      ['#field-title', '#messages-question-2-answer', '#messages-quiz', '#messages-quiz']);
    assert.equal(shown.document.getElementById('messages-quiz').tabIndex, -1, 'a link\'s list takes the focus');
    showMessages(shown.document.getElementById('editor'), new Map(), [], shown.document.getElementById('check'));
    assert.equal(shown.document.querySelectorAll('.message').length, 0);
    assert.equal(shown.document.getElementById('field-title').getAttribute('aria-invalid'), null);
  });
});
