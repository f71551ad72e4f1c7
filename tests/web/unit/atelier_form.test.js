// L'atelier's form on its own: the quiz.toml it writes means what the form holds (parsed back
// with a TOML reader of its own), for the examples read as zorvi_atelier_open gives them and for
// texts that need escaping; zorvi check's messages go to the field on their line and column; and
// the form's own rules: file names kept apart, files that go with their question, moves.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {before, describe, test} = require('node:test');
const {parse} = require('smol-toml');
const {quizMeaning} = require('../atelier_support');

const kRoot = path.resolve(__dirname, '..', '..', '..');
let form;
let writing;
let messages;
before(async () => {
  const atelier = (name) => import(pathToFileURL(path.join(kRoot, 'src', 'web', 'atelier', name)));
  [form, writing, messages] = await Promise.all(['quiz_form.js', 'toml_writing.js', 'check_messages.js'].map(atelier));
});

// The TOML reader's tables as plain objects.
function readBack(text) {
  return JSON.parse(JSON.stringify(parse(text)));
}

function exampleText(name) {
  return fs.readFileSync(path.join(kRoot, 'examples', name, `${name}.toml`), 'utf8');
}

// The example as zorvi_atelier_open gives it: its keys as quiz.toml holds them, its files by name.
function openedExample(name) {
  const quiz = parse(exampleText(name));
  const files = new Map();
  for (const question of quiz.question) {
    for (const key of ['picture', 'reward_picture', 'media']) {
      if (question[key]) files.set(question[key], {bytes: new Uint8Array([files.size]), type: ''});
    }
  }
  return form.formFromOpened({description: `${name}.toml`, quiz, files: [...files.keys()]}, files);
}

describe('the quiz.toml written from the form', () => {
  for (const name of fs.readdirSync(path.join(kRoot, 'examples')).filter((folder) =>
    fs.existsSync(path.join(kRoot, 'examples', folder, `${folder}.toml`)))) {
    test(`${name}, opened: means the example`, () => {
      const [opened, unknown] = openedExample(name);
      assert.deepEqual(unknown, []);
      const written = writing.writtenDescription(opened);
      assert.equal(written.name, `${name}.toml`);
      assert.deepEqual(quizMeaning(written.text), quizMeaning(exampleText(name)));
      assert.deepEqual([...opened.files.keys()].sort(), [...form.namedFiles(opened)].sort());
    });
  }

  test('texts that need escaping come back as typed', () => {
    const made = form.emptyForm();
    const texts = ['Il a dit "oui" \\ non', 'Deux\nlignes\tet une tabulation', 'Œuvre « à » 5 €', '\u0001'];
    made.settings.title = texts[0];
    made.settings.explanation = texts[1];
    made.settings.author = texts[2];
    made.questions[0].prompt = texts[3];
    made.questions[0].answer = ['un', 'Un autre', ''];
    const read = readBack(writing.writtenDescription(made).text);
    assert.deepEqual([read.title, read.explanation, read.author, read.question[0].prompt], texts);
    assert.deepEqual(read.question[0].answer, ['un', 'Un autre'], 'an empty extra answer is not written');
  });

  test('empty optional keys are left out, required ones written for check to point at', () => {
    const read = readBack(writing.writtenDescription(form.emptyForm()).text);
    assert.deepEqual(read, {title: '', layout: 'list', reward: 'none', background: '#5A5F96', question: [{answer: ''}]});
  });

  test('two answers per card: captions, lists and a card that asks one only', () => {
    const made = form.emptyForm();
    Object.assign(made.settings, {title: 'Formes', layout: 'pictures', answers: 2, captions: ['Forme', 'Couleur'],
      codes: 'A\n\nAB\n', scramble: false, mastery: '80'});
    made.questions = [{...form.emptyQuestion(), answer: ['Cercle'], answer2: ['Rouge', 'rouge vif']},
      {...form.emptyQuestion(), answer: ['Triangle'], oneAnswerOnly: true}];
    assert.deepEqual(readBack(writing.writtenDescription(made).text), {title: 'Formes', layout: 'pictures', answers: 2,
      captions: ['Forme', 'Couleur'], reward: 'none', background: '#5A5F96', codes: ['A', 'AB'], scramble: false,
      mastery: 80, question: [{answer: 'Cercle', answer2: ['Rouge', 'rouge vif']}, {answer: 'Triangle', answer2: '-'}]});
  });
});

describe('zorvi check\'s messages at their fields', () => {
  const made = () => {
    const quiz = form.emptyForm();
    quiz.settings.title = 'Capitales';
    quiz.questions = [{...form.emptyQuestion(), prompt: 'France', answer: ['Paris']},
      {...form.emptyQuestion(), prompt: 'Portugal', answer: ['le Portugal', 'Lisbonne', 'lisbonne']}];
    return writing.writtenDescription(quiz);
  };
  const lineOf = (text, start) => text.split('\n').findIndex((line) => line.startsWith(start)) + 1;

  test('by line, on a list\'s line by column, and at a question\'s key it names alone', () => {
    const {text, places} = made();
    const lines = text.split('\n');
    const answers = lineOf(text, 'answer = [');
    const third = [...lines[answers - 1]].join('').indexOf('"lisbonne"') + 1;
    const second = lines.findIndex((line, index) => index > lineOf(text, 'prompt = "France"') &&
      line === '[[question]]') + 1;
    const found = [
      {severity: 'error', line: lineOf(text, 'title'), column: 9, message: 'titre'},
      {severity: 'warning', line: answers, column: third, message: 'deux réponses pareilles'},
      {severity: 'warning', line: answers, column: third + 3, message: 'dans la troisième'},
      {severity: 'error', line: answers, column: 1, message: 'la liste'},
      {severity: 'error', line: second, column: 1, message: 'la question'},
      {severity: 'warning', line: second, column: 1, message: 'la question 2 n\'a pas de reward_picture'},
      {severity: 'warning', line: second, column: 1, message: 'ni picture ni media'},
      {severity: 'warning', line: 0, column: 0, message: 'le fichier'},
      {severity: 'warning', line: lineOf(text, 'answer = "Paris"'), column: 10, message: 'Paris'},
    ];
    assert.deepEqual(Object.fromEntries([...messages.placedMessages(found, places, 'quiz.toml')].map(([field, list]) =>
      [field, list.map((message) => message.message)])), {
      'title': ['titre'],
      'question.2.answer.3': ['deux réponses pareilles', 'dans la troisième'],
      'question.2.answer': ['la liste'],
      'question.2': ['la question', 'ni picture ni media'],
      'question.2.reward_picture': ['la question 2 n\'a pas de reward_picture'],
      'quiz': ['le fichier'],
      'question.1.answer.1': ['Paris'],
    });
    assert.deepEqual(messages.countBySeverity(found), {errors: 3, warnings: 6});
  });

  test('shown without the place and severity zorvi check begins them with', () => {
    for (const [line, shown] of [
      ['capitales.toml:3:9: erreur : le titre est vide', 'le titre est vide'],
      ['capitales.toml: attention : aucune question n\'a de lien', 'aucune question n\'a de lien'],
      ['capitales.toml : 2 erreurs', '2 erreurs'],
      ['une note : sans lieu', 'une note : sans lieu'],
    ]) {
      assert.equal(messages.messageText(line, 'capitales.toml'), shown);
    }
  });
});

describe('the form\'s own rules', () => {
  const bytes = (...values) => new Uint8Array(values);

  test('files of one name and other bytes are kept apart; the same bytes keep their name', () => {
    const quiz = form.emptyForm();
    quiz.questions = [form.emptyQuestion(), form.emptyQuestion(), form.emptyQuestion()];
    const names = [[bytes(1), 'image.jpg'], [bytes(2), 'image.jpg'], [bytes(1), 'image.jpg']].map(([given, name], index) =>
      form.setQuestionFile(quiz, quiz.questions[index], 'picture', name, given, 'image/jpeg'));
    assert.deepEqual(names, ['image.jpg', 'image-2.jpg', 'image.jpg']);
    assert.equal(form.setQuestionFile(quiz, quiz.questions[0], 'picture', 'C:\\Photos\\a:b?.png', bytes(3), ''),
                 'a-b-.png');
    form.removeQuestion(quiz, 1);
    assert.deepEqual([...quiz.files.keys()].sort(), ['a-b-.png', 'image.jpg']);
  });

  test('moves stop at either end', () => {
    const quiz = form.emptyForm();
    quiz.questions = ['un', 'deux', 'trois'].map((answer) => ({...form.emptyQuestion(), answer: [answer]}));
    assert.equal(form.moveQuestion(quiz, 0, -1), false);
    assert.equal(form.moveQuestion(quiz, 2, 1), false);
    assert.equal(form.moveQuestion(quiz, 2, -1), true);
    assert.deepEqual(quiz.questions.map((question) => question.answer[0]), ['un', 'trois', 'deux']);
  });

  test('a new quiz is named after its title, in letters any disk takes', () => {
    const quiz = form.emptyForm();
    for (const [title, name] of [['Capitales d\'Europe', 'capitales-d-europe.toml'], ['Œufs & çà', 'oeufs-ca.toml'],
      ['', 'quiz.toml'], ['!!!', 'quiz.toml']]) {
      quiz.settings.title = title;
      assert.equal(form.descriptionName(quiz), name);
    }
    quiz.description = 'capitales.toml';
    assert.equal(form.descriptionName(quiz), 'capitales.toml');
  });
});
