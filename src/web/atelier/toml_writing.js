// The form written as quiz.toml, as a teacher would write it by hand: the quiz's keys first, in
// the README's order, then one [[question]] block per question; a key left empty is not written,
// save the two that are required (title, answer), so that zorvi check says where they are
// missing. Beside the text, where each field stands: which line, and on a line of a list, which
// columns hold which of its texts, so that each message of zorvi check goes to its field.
import {descriptionName, kNoSecondAnswer, shownKeys} from './quiz_form.js';

const kHeading = '# Écrit avec l\'atelier de Zorvi. Chaque ligne « clé = valeur » règle une chose.';

// A TOML basic string: quotes, backslashes and every control character escaped.
export function tomlText(text) {
  const escapes = {'"': '\\"', '\\': '\\\\', '\n': '\\n', '\t': '\\t', '\r': '\\r', '\b': '\\b', '\f': '\\f'};
  const escaped = text.replace(/["\\\u0000-\u001f\u007f]/g, (character) =>
    escapes[character] || `\\u${character.charCodeAt(0).toString(16).padStart(4, '0')}`);
  return `"${escaped}"`;
}

// Columns count characters (code points) from 1, as zorvi check's do.
function width(text) {
  return [...text].length;
}

class TomlLines {
  constructor() {
    this.lines = [];
    this.places = [];  // {line, from, to, field}
  }

  add(text, field = null) {
    this.lines.push(text);
    if (field) this.places.push({line: this.lines.length, from: 1, to: Infinity, field});
  }

  // key = value, the whole line the field's.
  value(key, written, field) {
    this.add(`${key} = ${written}`, field);
  }

  // One text alone, or a list whose texts are each a field of their own: `fields[i]` for `items[i]`.
  texts(key, items, fields, listField) {
    if (items.length === 1) return this.value(key, tomlText(items[0]), fields[0]);
    let line = `${key} = [`;
    const number = this.lines.length + 1;
    items.forEach((item, index) => {
      if (index > 0) line += ', ';
      const written = tomlText(item);
      const from = width(line) + 1;
      this.places.push({line: number, from, to: from + width(written) - 1, field: fields[index]});
      line += written;
    });
    this.add(`${line}]`, listField);
  }

  text() {
    return `${this.lines.join('\n')}\n`;
  }
}

function writeSettings(lines, settings, shown) {
  const optional = (key) => {
    if (settings[key] !== '') lines.value(key, tomlText(settings[key]), key);
  };
  lines.value('title', tomlText(settings.title), 'title');
  optional('author');
  optional('explanation');
  lines.value('layout', tomlText(settings.layout), 'layout');
  if (Number(settings.answers) === 2) lines.value('answers', '2', 'answers');
  if (shown.captions || settings.captions.some((caption) => caption !== '')) {
    lines.texts('captions', settings.captions, ['captions.1', 'captions.2'], 'captions');
  }
  lines.value('reward', tomlText(settings.reward), 'reward');
  lines.value('background', tomlText(settings.background), 'background');
  const codes = settings.codes.split('\n').filter((code) => code.trim() !== '');
  if (codes.length > 0) lines.value('codes', `[${codes.map(tomlText).join(', ')}]`, 'codes');
  optional('link');
  optional('footer');
  if (!settings.scramble) lines.value('scramble', 'false', 'scramble');
  // A whole number as a number; anything else as the text it is, which zorvi check then refuses.
  const mastery = String(settings.mastery).trim();
  if (mastery !== '') lines.value('mastery', /^\d+$/.test(mastery) ? mastery : tomlText(mastery), 'mastery');
}

// The first accepted answer always stands (it is the answer as meant); the others only when typed.
function acceptedAnswers(lines, key, answers, field) {
  const kept = answers.map((text, index) => [text, `${field}.${index + 1}`])
    .filter(([text], index) => index === 0 || text !== '');
  lines.texts(key, kept.map(([text]) => text), kept.map(([, id]) => id), field);
}

function writeQuestion(lines, question, number, shown) {
  const field = `question.${number}`;
  const optional = (key) => {
    if (question[key] !== '') lines.value(key, tomlText(question[key]), `${field}.${key}`);
  };
  lines.add('');
  lines.add('[[question]]', field);
  optional('prompt');
  acceptedAnswers(lines, 'answer', question.answer, `${field}.answer`);
  if (question.oneAnswerOnly) lines.value('answer2', tomlText(kNoSecondAnswer), `${field}.answer2`);
  else if (shown.answer2 || question.answer2.some((text) => text !== '')) {
    acceptedAnswers(lines, 'answer2', question.answer2, `${field}.answer2`);
  }
  optional('reward');
  optional('picture');
  optional('reward_picture');
  optional('media');
}

// {name, text, places}: the description's name, its text, and where each field of the form is in it.
export function writtenDescription(form) {
  const lines = new TomlLines();
  const shown = shownKeys(form.settings);
  lines.add(kHeading);
  writeSettings(lines, form.settings, shown);
  form.questions.forEach((question, index) => writeQuestion(lines, question, index + 1, shown));
  return {name: descriptionName(form), text: lines.text(), places: lines.places};
}
