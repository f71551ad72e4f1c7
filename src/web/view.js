// The page's view of a Zorvi quiz: builds the header, the rows or cards and the footer from the
// quiz's texts, and shows what the game (game.js, the WebAssembly core) says. It decides no
// verdict, score, reward or hiding itself. Every author text goes in as text, never as markup.
// Its listeners sit on the root alone and find their field or button by its data attributes.

const kFieldLength = 55;
const kCardBox = 260;  // the Windows player fits every card picture to touch a box of this size
const kAnswersMime = 'text/plain;charset=windows-1252';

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

// `game` plays the quiz (game.js or a stand-in); `progress` keeps it between visits; `newGame()`
// gives a fresh game of the same quiz, for an answers file that "Ouvrir" takes.
export class QuizView {
  constructor(quiz, root, {game, progress, newGame}) {
    this.quiz = quiz;
    this.root = root;
    this.document = root.ownerDocument;
    this.game = game;
    this.progress = progress;
    this.newGame = newGame;
    this.fields = new Map();    // f → {input, verdict, line}
    this.cards = new Map();     // j → {card, picture, label}
    this.players = [];          // the cards' <audio> and <video>
  }

  element(tag, attributes = {}, ...children) {
    const made = this.document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) {
      if (name === 'text') made.textContent = value;
      else if (name === 'class') made.className = value;
      else made.setAttribute(name, value);
    }
    for (const child of children) if (child) made.append(child);
    return made;
  }

  build() {
    this.document.title = this.quiz.title;
    const style = this.document.documentElement.style;
    style.setProperty('--quiz-background', this.quiz.background);
    style.setProperty('--quiz-text', textColourOn(this.quiz.background));
    this.root.append(this.buildHeader(), this.buildQuestions(), this.buildFooter());
    this.listen();
  }

  buildHeader() {
    this.score = this.element('p', {class: 'score', 'aria-label': 'Score'});
    this.code = this.element('output', {class: 'code', 'aria-label': 'Code'});
    const scoreBlock = this.element('div', {class: 'score-block'}, this.score,
                                    this.element('label', {class: 'code-caption'}, 'Code : ', this.code));
    const titles = this.element('div', {class: 'titles'}, this.element('h1', {text: this.quiz.title}),
                                this.quiz.explanation ? this.element('p', {class: 'explanation', text: this.quiz.explanation}) : null);
    return this.element('header', {}, scoreBlock, titles, this.buildActions(), this.buildAbout());
  }

  buildActions() {
    const actions = this.element('div', {class: 'actions'});
    if (this.quiz.layout === 'pictures') {
      this.hideSolved = this.element('input', {type: 'checkbox', id: 'hide-solved', 'data-action': 'hide'});
      actions.append(this.element('label', {class: 'hide-solved'}, this.hideSolved, ' Cacher'));
    }
    this.opener = this.element('input', {type: 'file', accept: '.txt,text/plain', hidden: '', 'aria-hidden': 'true',
                                         'data-action': 'file'});
    actions.append(this.element('button', {type: 'button', 'data-action': 'save', text: 'Sauver'}),
                   this.element('button', {type: 'button', 'data-action': 'open', text: 'Ouvrir'}), this.opener);
    return actions;
  }

  buildAbout() {
    return this.element('div', {class: 'about'}, this.linkElement(),
                        this.quiz.author ? this.element('p', {class: 'author', text: `Par : ${this.quiz.author}`}) : null);
  }

  // Only web and mail links open; anything else is shown as plain text.
  linkElement() {
    const link = this.quiz.link;
    if (!link) return null;
    if (!/^(https?:\/\/|mailto:)/i.test(link)) return this.element('p', {class: 'link', text: link});
    return this.element('a', {class: 'link', href: link, rel: 'noopener noreferrer', target: '_blank', text: link});
  }

  buildFooter() {
    return this.element('footer', {text: this.quiz.footer});
  }

  buildQuestions() {
    const main = this.element('main', {class: `layout-${this.quiz.layout}`});
    const list = this.element('ol', {class: this.quiz.layout === 'list' ? 'rows' : 'cards'});
    this.quiz.questions.forEach((question, index) => {
      list.append(this.quiz.layout === 'list' ? this.buildRow(question, index + 1) : this.buildCard(question, index + 1));
    });
    main.append(list);
    return main;
  }

  buildRow(question, j) {
    const prompt = this.element('span', {class: 'prompt', id: `prompt-${j}`, text: question.prompt});
    const row = this.element('li', {class: 'row'}, this.element('span', {class: 'number', text: `${j}.`}), prompt);
    this.addField(row, j, `Question ${j} : ${question.prompt}`);
    return row;
  }

  buildCard(question, j) {
    const card = this.element('li', {class: 'card'});
    const parts = {card, picture: null, shownPicture: null, label: null, question};
    if (this.quiz.layout === 'pictures') {
      parts.picture = this.element('img', {class: 'picture', alt: `Image de la carte ${j}`});
      if (question.picture) parts.picture.src = parts.shownPicture = question.picture;
      card.append(this.element('div', {class: 'picture-box'}, parts.picture));
    } else if (question.media) {
      const tag = question.media.kind === 'video' ? 'video' : 'audio';
      const media = this.element(tag, {controls: '', preload: 'metadata', src: question.media.src,
                                       'aria-label': `Carte ${j}`});
      this.players.push(media);
      card.append(this.element('div', {class: `media-box ${tag}`}, media));
    }
    card.append(this.element('span', {class: 'number', text: `${j}.`}));
    const perCard = this.quiz.answers;
    for (let slot = 1; slot <= perCard; ++slot) {
      const f = perCard === 2 ? 2 * j - 2 + slot : j;
      const caption = perCard === 2 ? this.quiz.captions[slot - 1] : '';
      const line = this.element('div', {class: 'answer'});
      if (caption) line.append(this.element('span', {class: 'caption', text: caption}));
      this.addField(line, f, caption ? `Carte ${j}, ${caption}` : `Carte ${j}`);
      this.fields.get(f).line = line;
      card.append(line);
    }
    parts.label = this.element('p', {class: 'reward', hidden: ''});
    card.append(parts.label);
    this.cards.set(j, parts);
    return card;
  }

  addField(parent, f, name) {
    const verdict = this.element('output', {class: 'verdict', id: `verdict-${f}`, 'aria-live': 'polite',
                                            'data-colour': 'systemDefault'});
    const input = this.element('input', {type: 'text', id: `field-${f}`, maxlength: String(kFieldLength),
                                         autocomplete: 'off', autocapitalize: 'off', spellcheck: 'false',
                                         'aria-label': name, 'aria-describedby': `verdict-${f}`,
                                         'data-field': String(f)});
    parent.append(input, verdict);
    this.fields.set(f, {input, verdict, line: null});
  }

  // One listener a kind of event, on the root. load and play do not bubble: they are caught on
  // their way down.
  listen() {
    const on = (kind, handler, capture = false) => this.root.addEventListener(kind, handler, capture);
    on('input', (event) => {
      const f = this.fieldOf(event.target);
      if (f !== null) this.game.edit(f, event.target.value);
    });
    on('keydown', (event) => {
      const f = this.fieldOf(event.target);
      if (f === null || event.key !== 'Enter') return;
      event.preventDefault();
      this.judge(f);
    });
    on('change', (event) => {
      const f = this.fieldOf(event.target);
      if (f !== null) this.judge(f);
      else if (event.target === this.hideSolved) this.setHideSolved();
      else if (event.target === this.opener) this.openFile();
    });
    on('focusin', (event) => {
      if (this.fieldOf(event.target) !== null) event.target.select();
    });
    on('click', (event) => {
      const action = event.target.closest('button[data-action]')?.dataset.action;
      if (action === 'save') this.download();
      else if (action === 'open') this.opener.click();
    });
    on('load', (event) => {
      if (event.target.classList?.contains('picture')) fitToCard(event.target);
    }, true);
    // One card plays at a time, as on Windows: starting one stops the one playing.
    on('play', (event) => {
      for (const other of this.players) if (other !== event.target) other.pause();
    }, true);
  }

  fieldOf(target) {
    return target.dataset?.field === undefined ? null : Number(target.dataset.field);
  }

  judge(f) {
    const {input} = this.fields.get(f);
    this.game.edit(f, input.value);
    this.game.judge(f);
    this.apply();
  }

  setHideSolved() {
    this.game.setHideSolved(this.hideSolved.checked);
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
      if (this.document.activeElement !== shown.input && shown.input.value !== field.text) shown.input.value = field.text;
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
    const window = this.document.defaultView;
    const blob = new window.Blob([this.game.answersFile()], {type: kAnswersMime});
    const link = this.element('a', {href: window.URL.createObjectURL(blob), download: `${this.quiz.name}.txt`});
    this.document.body.append(link);
    link.click();
    link.remove();
    window.setTimeout(() => window.URL.revokeObjectURL(link.href), 0);
  }

  // An answers file of this quiz, from the page or the Windows player, replaces what was typed.
  // The new game starts before the one in use is let go.
  async openFile() {
    const file = this.opener.files[0];
    this.opener.value = '';
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const game = this.newGame();
    game.start(bytes);
    const previous = this.game;
    this.game = game;
    previous.free();
    if (this.hideSolved) this.hideSolved.checked = false;
    this.apply();
  }
}
