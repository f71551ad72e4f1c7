// The page's view of a Zorvi quiz: builds the header, the rows or cards and the footer from the
// quiz's texts, and shows what the game (game.js, the WebAssembly core) says. It decides no
// verdict, score, reward or hiding itself. Every author text goes in as text, never as markup.
'use strict';

const kFieldLength = 55;
const kCardBox = 260;  // the Windows player fits every card picture to touch a box of this size
const kAnswersMime = 'text/plain;charset=windows-1252';

function element(tag, attributes = {}, ...children) {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (name === 'text') made.textContent = value;
    else if (name === 'class') made.className = value;
    else made.setAttribute(name, value);
  }
  for (const child of children) if (child) made.append(child);
  return made;
}

function base64Bytes(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// Where progress is kept between visits: the answers file, as the Windows player writes it.
class Progress {
  constructor(quizId) {
    this.key = `zorvi:${quizId}`;
  }

  load() {
    try {
      const saved = localStorage.getItem(this.key);
      return saved === null ? null : base64Bytes(saved);
    } catch (refused) {
      return null;  // storage off (private browsing, a file:// page in some browsers)
    }
  }

  save(bytes) {
    try {
      localStorage.setItem(this.key, btoa(String.fromCharCode(...bytes)));
    } catch (refused) {
      // Nothing to keep it in: "Sauver" still writes the file.
    }
  }
}

// Black or white, whichever reads better on the quiz's own background.
function textColourOn(hex) {
  const channel = (at) => {
    const value = parseInt(hex.slice(at, at + 2), 16) / 255;
    return value <= 0.03928 ? value / 12.92 : ((value + 0.055) / 1.055) ** 2.4;
  };
  const luminance = 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
  return (luminance + 0.05) / 0.05 >= 1.05 / (luminance + 0.05) ? '#000000' : '#ffffff';
}

// Small pictures are enlarged and large ones shrunk until they touch the card's box, as on Windows;
// on a narrow screen the picture shrinks with its card.
function fitToCard(picture) {
  const scale = Math.min(kCardBox / picture.naturalWidth, kCardBox / picture.naturalHeight);
  picture.width = Math.max(1, Math.floor(picture.naturalWidth * scale));
  picture.height = Math.max(1, Math.floor(picture.naturalHeight * scale));
}

class QuizView {
  constructor(quiz, game, root) {
    this.quiz = quiz;
    this.game = game;
    this.root = root;
    this.progress = new Progress(quiz.id);
    this.fields = new Map();    // f → {input, verdict}
    this.cards = new Map();     // j → {card, picture, label}
    this.players = [];          // the cards' <audio> and <video>
  }

  build() {
    document.title = this.quiz.title;
    document.documentElement.style.setProperty('--quiz-background', this.quiz.background);
    document.documentElement.style.setProperty('--quiz-text', textColourOn(this.quiz.background));
    this.root.append(this.buildHeader(), this.buildQuestions(), this.buildFooter());
  }

  buildHeader() {
    this.score = element('p', {class: 'score', 'aria-label': 'Score'});
    this.code = element('output', {class: 'code', 'aria-label': 'Code'});
    const scoreBlock = element('div', {class: 'score-block'}, this.score,
                               element('label', {class: 'code-caption'}, 'Code : ', this.code));
    const titles = element('div', {class: 'titles'}, element('h1', {text: this.quiz.title}),
                           this.quiz.explanation ? element('p', {class: 'explanation', text: this.quiz.explanation}) : null);
    const actions = element('div', {class: 'actions'});
    if (this.quiz.layout === 'pictures') {
      this.hideSolved = element('input', {type: 'checkbox', id: 'hide-solved'});
      this.hideSolved.addEventListener('change', () => {
        this.game.setHideSolved(this.hideSolved.checked);
        this.apply();
      });
      actions.append(element('label', {class: 'hide-solved'}, this.hideSolved, ' Cacher'));
    }
    const save = element('button', {type: 'button', text: 'Sauver'});
    save.addEventListener('click', () => this.download());
    const open = element('button', {type: 'button', text: 'Ouvrir'});
    this.opener = element('input', {type: 'file', accept: '.txt,text/plain', hidden: '', 'aria-hidden': 'true'});
    open.addEventListener('click', () => this.opener.click());
    this.opener.addEventListener('change', () => this.openFile());
    actions.append(save, open, this.opener);
    const about = element('div', {class: 'about'}, this.linkElement(),
                          this.quiz.author ? element('p', {class: 'author', text: `Par : ${this.quiz.author}`}) : null);
    return element('header', {}, scoreBlock, titles, actions, about);
  }

  // Only web and mail links open; anything else is shown as plain text.
  linkElement() {
    const link = this.quiz.link;
    if (!link) return null;
    if (!/^(https?:\/\/|mailto:)/i.test(link)) return element('p', {class: 'link', text: link});
    return element('a', {class: 'link', href: link, rel: 'noopener noreferrer', target: '_blank', text: link});
  }

  buildFooter() {
    return element('footer', {text: this.quiz.footer});
  }

  buildQuestions() {
    const main = element('main', {class: `layout-${this.quiz.layout}`});
    if (this.quiz.layout === 'list') {
      const list = element('ol', {class: 'rows'});
      this.quiz.questions.forEach((question, index) => list.append(this.buildRow(question, index + 1)));
      main.append(list);
    } else {
      const grid = element('ol', {class: 'cards'});
      this.quiz.questions.forEach((question, index) => grid.append(this.buildCard(question, index + 1)));
      main.append(grid);
    }
    return main;
  }

  buildRow(question, j) {
    const prompt = element('span', {class: 'prompt', id: `prompt-${j}`, text: question.prompt});
    const row = element('li', {class: 'row'}, element('span', {class: 'number', text: `${j}.`}), prompt);
    this.addField(row, j, j, `Question ${j} : ${question.prompt}`);
    return row;
  }

  buildCard(question, j) {
    const card = element('li', {class: 'card'});
    const parts = {card, picture: null, shownPicture: null, label: null, question};
    if (this.quiz.layout === 'pictures') {
      parts.picture = element('img', {class: 'picture', alt: `Image de la carte ${j}`});
      parts.picture.addEventListener('load', () => fitToCard(parts.picture));
      if (question.picture) parts.picture.src = parts.shownPicture = question.picture;
      card.append(element('div', {class: 'picture-box'}, parts.picture));
    } else if (question.media) {
      const tag = question.media.kind === 'video' ? 'video' : 'audio';
      const media = element(tag, {controls: '', preload: 'metadata', src: question.media.src,
                                  'aria-label': `Carte ${j}`});
      // One card plays at a time, as on Windows: starting one stops the one playing.
      media.addEventListener('play', () => {
        for (const other of this.players) if (other !== media) other.pause();
      });
      this.players.push(media);
      card.append(element('div', {class: `media-box ${tag}`}, media));
    }
    card.append(element('span', {class: 'number', text: `${j}.`}));
    const perCard = this.quiz.answers;
    for (let slot = 1; slot <= perCard; ++slot) {
      const f = perCard === 2 ? 2 * j - 2 + slot : j;
      const caption = perCard === 2 ? this.quiz.captions[slot - 1] : '';
      const line = element('div', {class: 'answer'});
      if (caption) line.append(element('span', {class: 'caption', text: caption}));
      this.addField(line, f, j, caption ? `Carte ${j}, ${caption}` : `Carte ${j}`);
      this.fields.get(f).line = line;
      card.append(line);
    }
    parts.label = element('p', {class: 'reward', hidden: ''});
    card.append(parts.label);
    this.cards.set(j, parts);
    return card;
  }

  addField(parent, f, j, name) {
    const verdict = element('output', {class: 'verdict', id: `verdict-${f}`, 'aria-live': 'polite',
                                       'data-colour': 'systemDefault'});
    const input = element('input', {type: 'text', id: `field-${f}`, maxlength: String(kFieldLength),
                                    autocomplete: 'off', autocapitalize: 'off', spellcheck: 'false',
                                    'aria-label': name, 'aria-describedby': `verdict-${f}`});
    input.addEventListener('input', () => this.game.edit(f, input.value));
    input.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        this.judge(f);
      }
    });
    input.addEventListener('change', () => this.judge(f));
    input.addEventListener('focus', () => input.select());
    parent.append(input, verdict);
    this.fields.set(f, {input, verdict, question: j});
  }

  judge(f) {
    const {input} = this.fields.get(f);
    this.game.edit(f, input.value);
    this.game.judge(f);
    this.apply();
  }

  // Shows the game as it now stands, and keeps it for the next visit. The changes themselves are
  // not needed: the state after them says everything, and unchanged texts are left alone, so
  // that a screen reader announces only the verdicts that changed.
  apply() {
    this.show(this.game.state());
    this.progress.save(this.game.answersFile());
  }

  show(state) {
    for (const field of state.fields) {
      const shown = this.fields.get(field.field);
      if (!shown) continue;
      if (document.activeElement !== shown.input && shown.input.value !== field.text) shown.input.value = field.text;
      if (shown.verdict.textContent !== field.verdict) shown.verdict.textContent = field.verdict;
      shown.verdict.dataset.colour = field.colour;
      // A second answer of "-" is not asked: its field, verdict and caption stay out of sight.
      (shown.line || shown.input).hidden = !field.shown;
      shown.verdict.hidden = !field.shown;
    }
    for (const question of state.questions) this.showCard(question);
    this.score.textContent = state.score;
    this.code.textContent = state.code.trim();
  }

  showCard(question) {
    const parts = this.cards.get(question.question);
    if (!parts) return;
    const hidden = question.card !== 0;
    parts.card.classList.toggle('solved-hidden', hidden);
    if (parts.picture) {
      const wanted = question.rewardPicture && parts.question.rewardPicture ? parts.question.rewardPicture
                                                                         : parts.question.picture;
      // Compared with what was set, not read back: each read copies a whole data address.
      if (wanted && parts.shownPicture !== wanted) {
        parts.picture.src = wanted;
        parts.shownPicture = wanted;
      }
    }
    const label = question.rewardLabel;
    parts.label.hidden = label === null || !question.rewardLabelShown || hidden;
    if (label !== null && parts.label.textContent !== label) parts.label.textContent = label;
  }

  start(answersFile) {
    this.game.start(answersFile);
    this.apply();
  }

  download() {
    const blob = new Blob([this.game.answersFile()], {type: kAnswersMime});
    const link = element('a', {href: URL.createObjectURL(blob), download: `${this.quiz.name}.txt`});
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  // An answers file of this quiz, from the page or the Windows player, replaces what was typed.
  async openFile() {
    const file = this.opener.files[0];
    this.opener.value = '';
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    this.game.free();
    this.game = await ZorviPlayedGame.load(this.quiz);
    if (this.hideSolved) this.hideSolved.checked = false;
    this.start(bytes);
  }
}

async function openQuiz() {
  const quiz = JSON.parse(document.getElementById('zorvi-quiz').textContent);
  quiz.content = base64Bytes(quiz.content);
  quiz.codes = base64Bytes(quiz.codes);
  quiz.answerLists = base64Bytes(quiz.answerLists);
  const game = await ZorviPlayedGame.load(quiz);
  const view = new QuizView(quiz, game, document.getElementById('zorvi'));
  view.build();
  view.start(view.progress.load());
  document.body.dataset.ready = 'true';
}

openQuiz();
