// The form of the quiz being made: its settings and its questions, built from the form's record
// (quiz_form.js) and changing it as the teacher types, chooses and moves. One listener of each
// kind sits on the form's root and finds what changed by its data attributes; after each change
// it tells `changed` whether the questions were moved, added or taken away (which the check of
// the new description then follows at once) or only typed in.
import {domId, makeElement} from './dom.js';
import {controlValue, fieldBlock} from './field_blocks.js';
import {fileBlock, readGivenFile} from './file_fields.js';
import {addAcceptedAnswer, addQuestion, fieldValue, hasContent, kFileKeys, kMostAcceptedAnswers, kMostQuestions, moveQuestion, namedFiles, removeAcceptedAnswer, removeQuestion, setFieldValue, setQuestionFile, shownKeys} from './quiz_form.js';

const kLayoutOptions = [['list', 'Une liste : une question par ligne, avec son texte'],
  ['pictures', 'Des cartes à images'], ['audio', 'Des cartes à sons'], ['video', 'Des cartes vidéo']];
const kRewardOptions = [['none', 'Aucune : le verdict dit BRAVO et le score monte'],
  ['picture', 'Une image, qui remplace celle de la carte'], ['text', 'Un texte, sous la carte'],
  ['text+picture', 'Un texte et une image'], ['all-solved', 'Tous les textes, une fois tout trouvé'],
  ['word-count', 'Le nombre de mots de la réponse, dès le début']];

// Each setting's field; `shown(keys, settings)` says when the form offers it (else only once it holds something).
const kSettingFields = [
  {field: 'title', label: 'Titre', hint: 'En haut de la fenêtre et en grand au-dessus des questions.'},
  {field: 'author', label: 'Auteur', hint: 'Affiché en haut à droite, après « Par : » (facultatif).'},
  {field: 'explanation', label: 'Consigne', kind: 'textarea',
    hint: 'La ligne sous le titre : dites aux élèves ce qu\'il faut faire.'},
  {field: 'layout', label: 'Disposition', kind: 'select', options: kLayoutOptions},
  {field: 'answers', label: 'Réponses par carte', kind: 'select', unset: '1',
    shown: (keys, settings) => settings.layout !== 'list',
    options: [['1', 'Une réponse'], ['2', 'Deux réponses (par exemple une forme et une couleur)']]},
  {field: 'captions.1', label: 'Nom du premier champ', shown: (keys) => keys.captions,
    hint: 'À gauche de chaque rangée de cartes, par exemple « Forme ».'},
  {field: 'captions.2', label: 'Nom du second champ', shown: (keys) => keys.captions,
    hint: 'Par exemple « Couleur ».'},
  {field: 'reward', label: 'Récompense d\'une bonne réponse', kind: 'select', options: kRewardOptions, unset: 'none',
    shown: (keys, settings) => settings.layout !== 'list',
    hint: 'Les récompenses se voient sur les cartes ; dans une liste, seuls le score et les codes changent.'},
  {field: 'background', label: 'Couleur du fond', kind: 'colour', hint: 'Écrite #RRVVBB, par exemple #5A5F96.'},
  {more: true, field: 'codes', label: 'Codes', kind: 'textarea',
    hint: 'Un code par ligne, montré en haut à gauche : le premier après une question trouvée, le deuxième après ' +
      'deux, et ainsi de suite. Des codes courts qui grandissent vont bien : B, BR, BRA, BRAVO.'},
  {more: true, field: 'link', label: 'Lien',
    hint: 'En haut à droite : une adresse web (https://…) ou un courriel (mailto:…), 24 caractères au plus.'},
  {more: true, field: 'footer', label: 'Pied de page', hint: 'En bas à droite, 42 caractères au plus ; sans lui, ' +
    '« Fait avec Zorvi ».'},
  {more: true, field: 'scramble', label: 'Cacher les textes du .exe à qui l\'ouvre avec un visualiseur de ressources',
    kind: 'checkbox'},
  {more: true, field: 'mastery', label: 'Réussite sur une plateforme, en %', kind: 'number',
    hint: 'La part des questions à réussir pour valider l\'activité SCORM (de 1 à 100). Vide : « terminé » ' +
      'une fois toutes les questions trouvées.'},
];

// The settings whose change changes which fields the form offers.
const kShapingSettings = ['layout', 'answers', 'reward'];

export class FormView {
  // `root` holds #settings-fields and #question-list; `addresses`, the files' object addresses
  // (file_fields.js); `ask(question)`, a yes-or-no question to the teacher; `changed({moved})`.
  constructor(root, form, {addresses, ask, changed}) {
    this.root = root;
    this.document = root.ownerDocument;
    this.form = form;
    this.addresses = addresses;
    this.ask = ask;
    this.changed = changed;
    this.listen();
  }

  show(form) {
    this.form = form;
    this.renderSettings();
    this.renderQuestions();
  }

  element(tag, attributes, ...children) {
    return makeElement(this.document, tag, attributes, ...children);
  }

  // A setting the layout does not show stays offered while it holds something: a text, or a
  // choice other than the one the quiz takes by default (`unset`).
  offered(spec, keys) {
    const value = String(fieldValue(this.form, spec.field));
    return !spec.shown || spec.shown(keys, this.form.settings) || value !== (spec.unset ?? '');
  }

  // The settings a quiz seldom changes wait in "Plus de réglages", open once one of them holds something.
  renderSettings() {
    const keys = shownKeys(this.form.settings);
    const list = this.root.querySelector('#settings-fields');
    const focused = this.document.activeElement && this.document.activeElement.id;
    const blocks = (more) => kSettingFields.filter((spec) => Boolean(spec.more) === more && this.offered(spec, keys))
      .map((spec) => fieldBlock(this.document, spec, fieldValue(this.form, spec.field)));
    const wasOpen = list.querySelector('details.more-settings[open]') !== null;
    const held = kSettingFields.some((spec) => spec.more && spec.kind !== 'checkbox' &&
      fieldValue(this.form, spec.field) !== '');
    const more = this.element('details', {class: 'more-settings', open: wasOpen || held || !this.form.settings.scramble},
      this.element('summary', {text: 'Plus de réglages : codes, lien, pied de page, plateforme'}),
      this.element('div', {class: 'fields'}, ...blocks(true)));
    list.replaceChildren(...blocks(false), more);
    this.refocus(focused);
  }

  refocus(id) {
    const again = id && this.document.getElementById(id);
    if (again) again.focus();
  }

  renderQuestions(focusId = null) {
    const list = this.root.querySelector('#question-list');
    const focused = focusId || (this.document.activeElement && this.document.activeElement.id);
    list.replaceChildren(...this.form.questions.map((question, index) => this.questionCard(question, index + 1)));
    this.root.querySelector('#add-question').disabled = this.form.questions.length >= kMostQuestions;
    this.addresses.keepOnly(namedFiles(this.form));
    this.refocus(focused);
  }

  questionCard(question, number) {
    const field = `question.${number}`;
    const keys = shownKeys(this.form.settings);
    const headingId = `heading-${domId(field)}`;
    const offeredText = (key) => keys[key] || question[key] !== '';
    const parts = [
      this.element('div', {class: 'card-head'},
        this.element('h3', {id: headingId, text: `Question ${number}`}),
        this.cardTools(number)),
      this.element('ul', {class: 'messages', id: `messages-${domId(field)}`, 'data-messages-for': field}),
      offeredText('prompt') ? fieldBlock(this.document, {field: `${field}.prompt`, label: 'Texte de la question',
        hint: 'Ce que l\'élève lit, à gauche du champ de sa réponse.'}, question.prompt) : null,
      this.acceptedAnswers(question, number, 'answer'),
      keys.answer2 || question.oneAnswerOnly || question.answer2.some((text) => text !== '') ?
        this.acceptedAnswers(question, number, 'answer2') : null,
      offeredText('reward') ? fieldBlock(this.document, {field: `${field}.reward`, label: 'Texte de la récompense',
        kind: 'textarea', hint: 'Montré sous la carte quand la réponse est trouvée.'}, question.reward) : null,
      ...kFileKeys.filter((key) => offeredText(key)).map((key) => {
        const name = question[key];
        const file = this.form.files.get(name);
        return fileBlock(this.document, `${field}.${key}`, name, file,
                         file ? this.addresses.of(name, file) : '', this.form.settings.layout);
      }),
      this.tryBlock(number),
    ];
    return this.element('li', {class: 'question', 'data-question': number},
                        this.element('section', {'aria-labelledby': headingId}, ...parts));
  }

  cardTools(number) {
    const tool = (action, text, disabled) => this.element('button', {type: 'button', class: 'button quiet',
      'data-action': action, 'data-question': number, id: `${action}-${number}`, disabled}, text,
      this.element('span', {class: 'visually-hidden', text: ` la question ${number}`}));
    return this.element('div', {class: 'card-tools'},
      tool('move-up', '↑ Monter', number === 1),
      tool('move-down', '↓ Descendre', number === this.form.questions.length),
      tool('remove-question', 'Supprimer', false));
  }

  // The accepted answers of the first or the second field: the first as the teacher means it,
  // then up to nine more that count as right too.
  acceptedAnswers(question, number, key) {
    const field = `question.${number}.${key}`;
    const second = key === 'answer2';
    const caption = this.form.settings.captions[second ? 1 : 0];
    const title = `${second ? 'Seconde réponse' : 'Réponse'}${caption ? ` (${caption})` : ''}`;
    const rows = question[key].map((text, index) => {
      const block = fieldBlock(this.document, {field: `${field}.${index + 1}`,
        label: index === 0 ? 'La réponse juste' : `Autre réponse acceptée ${index}`}, text);
      if (question[key].length > 1) {
        block.append(this.element('button', {type: 'button', class: 'button quiet', 'data-action': 'remove-answer',
          'data-field': `${field}.${index + 1}`, text: 'Retirer'}, this.element('span', {class: 'visually-hidden',
          text: ` la réponse ${index + 1} de la question ${number}`})));
      }
      return block;
    });
    const only = second ? fieldBlock(this.document, {field: `question.${number}.oneAnswerOnly`, kind: 'checkbox',
      label: 'Cette carte ne demande que la première réponse (son second champ est caché)'},
    question.oneAnswerOnly) : null;
    const add = this.element('button', {type: 'button', class: 'button quiet', 'data-action': 'add-answer',
      'data-list': field, disabled: question[key].length >= kMostAcceptedAnswers}, 'Ajouter une autre réponse acceptée',
    this.element('span', {class: 'visually-hidden', text: ` (${title.toLowerCase()}, question ${number})`}));
    const answers = this.element('div', {class: 'answer-rows', hidden: second && question.oneAnswerOnly}, ...rows, add);
    return this.element('fieldset', {class: 'answers', 'data-block': field},
      this.element('legend', {text: title}),
      second ? null : this.element('p', {class: 'hint', text: 'Les majuscules ne comptent pas, les accents si. ' +
        'D\'autres réponses justes, jusqu\'à 10 en tout, comptent aussi.'}),
      this.element('ul', {class: 'messages', id: `messages-${domId(field)}`, 'data-messages-for': field}),
      only, answers);
  }

  tryBlock(number) {
    const id = `try-${number}`;
    const slots = Number(this.form.settings.answers) === 2 && this.form.settings.layout !== 'list';
    return this.element('details', {class: 'try', 'data-try': number},
      this.element('summary', {text: 'Essayer des réponses'}),
      this.element('p', {class: 'hint', text: 'Ce que zorvi répond à une réponse d\'élève, et pourquoi ; sans ' +
        'réponse, quelques fautes et ce qu\'elles obtiennent.'}),
      slots ? this.element('div', {class: 'field'},
        this.element('label', {for: `${id}-slot`, text: 'Champ'}),
        this.element('select', {id: `${id}-slot`},
          this.element('option', {value: '1', text: 'Le premier'}), this.element('option', {value: '2',
            text: 'Le second'}))) : null,
      this.element('div', {class: 'field'},
        this.element('label', {for: `${id}-text`, text: 'Réponse d\'élève'}),
        this.element('input', {type: 'text', id: `${id}-text`, autocomplete: 'off'})),
      this.element('div', {class: 'try-actions'},
        this.element('button', {type: 'button', class: 'button', 'data-action': 'try', 'data-question': number},
          'Essayer', this.element('span', {class: 'visually-hidden', text: ` cette réponse à la question ${number}`})),
        this.element('button', {type: 'button', class: 'button quiet', 'data-action': 'slips',
          'data-question': number}, 'Voir des fautes proches', this.element('span', {class: 'visually-hidden',
          text: ` de la question ${number}`}))),
      this.element('pre', {class: 'try-result', id: `${id}-result`, 'aria-live': 'polite', tabindex: 0,
        'aria-label': `Ce que zorvi répond, question ${number}`}));
  }

  listen() {
    this.root.addEventListener('input', (event) => this.onInput(event));
    this.root.addEventListener('change', (event) => this.onChange(event));
    this.root.addEventListener('click', (event) => this.onClick(event));
    this.root.addEventListener('dragover', (event) => this.onDragOver(event));
    this.root.addEventListener('dragleave', (event) => this.onDragLeave(event));
    this.root.addEventListener('drop', (event) => this.onDrop(event));
  }

  onInput(event) {
    const control = event.target;
    const field = control.dataset.field;
    if (!field || control.type === 'checkbox' || control.tagName === 'SELECT' || control.type === 'file') return;
    setFieldValue(this.form, field, controlValue(control));
    if (control.type === 'color') control.parentElement.querySelector('.colour-text').value = control.value;
    else if (control.classList.contains('colour-text') && /^#[0-9a-f]{6}$/i.test(control.value)) {
      control.parentElement.querySelector('.colour-picker').value = control.value.toLowerCase();
    }
    this.changed({moved: false});
  }

  onChange(event) {
    const control = event.target;
    if (control.type === 'file' && control.dataset.fileFor) {
      const [file] = control.files;
      if (file) this.giveFile(control.dataset.fileFor, file, control.id);
      return;
    }
    const field = control.dataset.field;
    if (!field || !(control.type === 'checkbox' || control.tagName === 'SELECT')) return;
    setFieldValue(this.form, field, controlValue(control));
    if (kShapingSettings.includes(field)) this.renderSettings();
    if (kShapingSettings.includes(field) || field.endsWith('.oneAnswerOnly')) this.renderQuestions(control.id);
    this.changed({moved: false});
  }

  async giveFile(field, file, focusId = `pick-${domId(field)}`) {
    const given = await readGivenFile(file);
    const number = Number(field.split('.')[1]);
    setQuestionFile(this.form, this.form.questions[number - 1], field.split('.')[2], given.name, given.bytes,
                    given.type);
    this.renderQuestions(focusId);
    this.changed({moved: true});
  }

  onClick(event) {
    const button = event.target.closest('button[data-action]');
    if (!button || !this.root.contains(button)) return;
    const number = Number(button.dataset.question);
    const actions = {
      'add-question': () => this.onAddQuestion(),
      'remove-question': () => this.onRemoveQuestion(number),
      'move-up': () => this.onMove(number, -1, 'move-up'),
      'move-down': () => this.onMove(number, 1, 'move-down'),
      'add-answer': () => this.onAddAnswer(button.dataset.list),
      'remove-answer': () => this.onRemoveAnswer(button.dataset.field),
      'remove-file': () => this.onRemoveFile(button.dataset.field),
    };
    if (actions[button.dataset.action]) actions[button.dataset.action]();
  }

  onAddQuestion() {
    if (!addQuestion(this.form)) return;
    const number = this.form.questions.length;
    const first = this.form.settings.layout === 'list' ? 'prompt' : 'answer.1';
    this.renderQuestions(`field-question-${number}-${first.replace('.', '-')}`);
    this.changed({moved: true});
  }

  onRemoveQuestion(number) {
    const question = this.form.questions[number - 1];
    if (hasContent(question) && !this.ask(`Supprimer la question ${number} et ce qu'elle contient ?`)) return;
    removeQuestion(this.form, number - 1);
    const next = Math.min(number, this.form.questions.length);
    this.renderQuestions(`remove-question-${next}`);
    this.changed({moved: true});
  }

  onMove(number, step, action) {
    if (!moveQuestion(this.form, number - 1, step)) return;
    const moved = number + step;
    const ends = moved === 1 || moved === this.form.questions.length;
    const other = action === 'move-up' ? 'move-down' : 'move-up';
    this.renderQuestions(`${ends ? other : action}-${moved}`);
    this.changed({moved: true});
  }

  onAddAnswer(list) {
    const [, number, key] = list.split('.');
    const question = this.form.questions[Number(number) - 1];
    if (!addAcceptedAnswer(question, key)) return;
    this.renderQuestions(`field-${domId(list)}-${question[key].length}`);
    this.changed({moved: true});
  }

  onRemoveAnswer(field) {
    const [, number, key, index] = field.split('.');
    const question = this.form.questions[Number(number) - 1];
    removeAcceptedAnswer(question, key, Number(index) - 1);
    this.renderQuestions(`field-question-${number}-${key}-${Math.min(Number(index), question[key].length)}`);
    this.changed({moved: true});
  }

  onRemoveFile(field) {
    const [, number, key] = field.split('.');
    setQuestionFile(this.form, this.form.questions[Number(number) - 1], key, '', null, '');
    this.renderQuestions(`pick-${domId(field)}`);
    this.changed({moved: true});
  }

  dropTarget(event) {
    const target = event.target.closest && event.target.closest('[data-drop-for]');
    return target && this.root.contains(target) ? target : null;
  }

  onDragOver(event) {
    const target = this.dropTarget(event);
    if (!target) return;
    event.preventDefault();
    target.classList.add('dropping');
  }

  onDragLeave(event) {
    const target = this.dropTarget(event);
    if (target) target.classList.remove('dropping');
  }

  onDrop(event) {
    const target = this.dropTarget(event);
    if (!target) return;
    event.preventDefault();
    target.classList.remove('dropping');
    const [file] = event.dataTransfer.files;
    if (file) this.giveFile(target.dataset.dropFor, file);
  }
}
