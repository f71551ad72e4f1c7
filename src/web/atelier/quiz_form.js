// The quiz being made, as l'atelier's form holds it: its settings, its questions in order and
// the files they name. Plain data, kept as it is in the draft; every change goes through the
// functions here, and the rest of the page reads it. Which keys exist, their names and limits
// are the description's (the README's table); what they mean is zorvi check's to say.

export const kDefaultBackground = '#5A5F96';
export const kMostQuestions = 96;
export const kMostAcceptedAnswers = 10;
// The question's keys that name a file of the quiz.
export const kFileKeys = ['picture', 'reward_picture', 'media'];
// The second answer of a card that asks one answer only.
export const kNoSecondAnswer = '-';

export function emptyQuestion() {
  return {prompt: '', answer: [''], answer2: [''], oneAnswerOnly: false, reward: '', picture: '', reward_picture: '',
    media: ''};
}

// `description`: the name of its quiz.toml once opened from one, else '' (named after its title).
export function emptyForm() {
  return {
    description: '',
    settings: {title: '', author: '', explanation: '', layout: 'list', answers: 1, captions: ['', ''], reward: 'none',
      background: kDefaultBackground, codes: '', link: '', footer: '', scramble: true, mastery: ''},
    questions: [emptyQuestion()],
    files: new Map(),  // name → {bytes: Uint8Array, type}
  };
}

// The keys a quiz shows in its layout and with its reward: those the form offers. A key that holds
// something stays offered whatever the layout, so that the form always shows all it will write.
export function shownKeys(settings) {
  const cards = settings.layout !== 'list';
  const textRewards = ['text', 'text+picture', 'all-solved'];
  const pictureRewards = ['picture', 'text+picture'];
  return {
    prompt: !cards,
    answer2: cards && Number(settings.answers) === 2,
    captions: cards && Number(settings.answers) === 2,
    reward: cards && textRewards.includes(settings.reward),
    picture: settings.layout === 'pictures',
    reward_picture: settings.layout === 'pictures' && pictureRewards.includes(settings.reward),
    media: settings.layout === 'audio' || settings.layout === 'video',
  };
}

export function addQuestion(form) {
  if (form.questions.length >= kMostQuestions) return false;
  form.questions.push(emptyQuestion());
  return true;
}

// `index` from 0. The files only that question named go with it.
export function removeQuestion(form, index) {
  form.questions.splice(index, 1);
  if (form.questions.length === 0) form.questions.push(emptyQuestion());
  keepNamedFilesOnly(form);
}

// Moves question `index` by `step` (-1 up, +1 down); false at either end.
export function moveQuestion(form, index, step) {
  const to = index + step;
  if (to < 0 || to >= form.questions.length) return false;
  const [moved] = form.questions.splice(index, 1);
  form.questions.splice(to, 0, moved);
  return true;
}

export function addAcceptedAnswer(question, key) {
  if (question[key].length >= kMostAcceptedAnswers) return false;
  question[key].push('');
  return true;
}

export function removeAcceptedAnswer(question, key, index) {
  question[key].splice(index, 1);
  if (question[key].length === 0) question[key].push('');
}

export function hasContent(question) {
  return question.prompt !== '' || question.reward !== '' || question.answer.some((text) => text !== '') ||
    question.answer2.some((text) => text !== '') || kFileKeys.some((key) => question[key] !== '');
}

// A name quiz.toml can hold and any disk can store, close to the one the file came with.
export function cleanFileName(name) {
  const base = name.split(/[\\/]/).pop().replace(/[\u0000-\u001f\u007f:*?"<>|]/g, '-').trim();
  return base === '' || /^\.+$/.test(base) ? 'fichier' : base;
}

function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

// Gives the quiz a file under its own name, or the next free one ("photo-2.jpg") when another file
// holds that name: a phone names every photo it takes alike. The same bytes keep their name.
export function addFile(form, wantedName, bytes, type = '') {
  const clean = cleanFileName(wantedName);
  const dot = clean.lastIndexOf('.');
  const [stem, extension] = dot > 0 ? [clean.slice(0, dot), clean.slice(dot)] : [clean, ''];
  for (let copy = 1; ; ++copy) {
    const name = copy === 1 ? clean : `${stem}-${copy}${extension}`;
    const held = form.files.get(name);
    if (held && !sameBytes(held.bytes, bytes)) continue;
    form.files.set(name, {bytes, type});
    return name;
  }
}

// Sets a question's picture, reward picture or media to a new file; '' takes it away. The file it
// replaces goes first, so that a new one of the same name keeps that name.
export function setQuestionFile(form, question, key, name, bytes, type) {
  question[key] = '';
  keepNamedFilesOnly(form);
  if (name !== '') question[key] = addFile(form, name, bytes, type);
  return question[key];
}

export function namedFiles(form) {
  return new Set(form.questions.flatMap((question) => kFileKeys.map((key) => question[key]).filter((name) => name)));
}

function keepNamedFilesOnly(form) {
  const named = namedFiles(form);
  for (const name of form.files.keys()) if (!named.has(name)) form.files.delete(name);
}

// The name of the quiz's description: the one it was opened with, else made from its title
// ("Capitales d'Europe" → "capitales-d-europe.toml"), in letters any disk and platform take.
export function descriptionName(form) {
  if (form.description) return form.description;
  const stem = form.settings.title.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase()
    .replace(/œ/g, 'oe').replace(/æ/g, 'ae').replace(/[^a-z0-9]+/g, '-').replace(/^-+|-+$/g, '').slice(0, 40)
    .replace(/-+$/, '');
  return `${stem || 'quiz'}.toml`;
}

function texts(value) {
  if (Array.isArray(value)) return value.length > 0 ? value.map(String) : [''];
  return [value === undefined ? '' : String(value)];
}

function text(value) {
  return value === undefined ? '' : String(value);
}

// The form of a quiz that zorvi_atelier_open read: {description, quiz, files} with the files' bytes
// in `files` (name → {bytes, type}). Returns [form, the keys the form has no place for].
export function formFromOpened(opened, files) {
  const form = emptyForm();
  const quiz = opened.quiz;
  const settings = form.settings;
  const unknown = [];
  form.description = opened.description;
  for (const [key, value] of Object.entries(quiz)) {
    if (key === 'question') continue;
    if (key === 'captions') settings.captions = [text(value[0]), text(value[1])];
    else if (key === 'codes') settings.codes = texts(value).join('\n');
    else if (key === 'answers') settings.answers = Number(value);
    else if (key === 'scramble') settings.scramble = value !== false;
    else if (key === 'mastery') settings.mastery = String(value);
    else if (key in settings) settings[key] = text(value);
    else unknown.push(key);
  }
  form.questions = (quiz.question || []).map((keys, index) => {
    const question = emptyQuestion();
    for (const [key, value] of Object.entries(keys)) {
      if (key === 'answer') question.answer = texts(value);
      else if (key === 'answer2' && value === kNoSecondAnswer) question.oneAnswerOnly = true;
      else if (key === 'answer2') question.answer2 = texts(value);
      else if (key in question && key !== 'oneAnswerOnly') question[key] = text(value);
      else unknown.push(`question ${index + 1} : ${key}`);
    }
    return question;
  });
  if (form.questions.length === 0) form.questions.push(emptyQuestion());
  for (const name of namedFiles(form)) if (files.has(name)) form.files.set(name, files.get(name));
  return [form, unknown];
}

// Fields are named as the page names them: "title", "captions.2", "question.3.prompt",
// "question.3.answer.2" (numbers from 1, as zorvi numbers questions). Returns [record, key, index]:
// the record holding the field's value, its key there, and for a list the index in it.
function fieldSlot(form, field) {
  const parts = field.split('.');
  if (parts[0] !== 'question') return [form.settings, parts[0], parts.length === 2 ? Number(parts[1]) - 1 : -1];
  const question = form.questions[Number(parts[1]) - 1];
  return [question, parts[2], parts.length === 4 ? Number(parts[3]) - 1 : -1];
}

export function fieldValue(form, field) {
  const [record, key, index] = fieldSlot(form, field);
  return index < 0 ? record[key] : record[key][index];
}

export function setFieldValue(form, field, value) {
  const [record, key, index] = fieldSlot(form, field);
  if (index < 0) record[key] = value;
  else record[key][index] = value;
}
