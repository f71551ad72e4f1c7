// The page's view of a Zorvi quiz: builds the header, the rows or cards and the footer from the
// quiz's texts, and shows what the game (game.js, the WebAssembly core) says. It decides no
// verdict, score, reward or hiding itself. Every author text goes in as text, never as markup.
// Its listeners sit on the root alone and find their field or button by its data attributes.

const kAnswersMime = 'text/plain;charset=windows-1252';
const kStorageRefused = 'Ce navigateur ne peut pas garder vos réponses (stockage plein, désactivé ou navigation ' +
                        'privée) : cliquez sur « Sauver » pour les garder dans un fichier.';
const kRestartQuestion = 'Effacer toutes vos réponses et recommencer ?';
const kReplaceQuestion = 'Remplacer vos réponses par celles de ce fichier ?';
const kNoRoom = 'Ce fichier est trop grand pour être ouvert ici.';
const kPlayText = '▶ Lecture';
const kNameLength = 40;
const kStopText = '■ Arrêt';

// `game` plays the quiz (game.js or a stand-in); `progress` keeps it between visits; `newGame()`
// gives a fresh game of the same quiz, for an answers file that "Ouvrir" takes or "Recommencer".
export class QuizView {
  // `platform`, a learning platform's session (platform.js), or none.
  constructor(quiz, root, {game, progress, newGame, platform = null}) {
    this.quiz = quiz;
    this.root = root;
    this.document = root.ownerDocument;
    this.game = game;
    this.progress = progress;
    this.newGame = newGame;
    this.platform = platform;
    this.fields = new Map();    // f → {input, verdict, line}
    this.cards = new Map();     // j → {card, picture, label}
    this.players = [];          // the cards' <audio> and <video>
    this.storageRefusalSaid = false;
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

  // The text colour, the field length and which fields each card has are the game's to say.
  build() {
    this.builtState = this.game.state();
    this.document.title = this.quiz.title;
    const style = this.document.documentElement.style;
    style.setProperty('--quiz-background', this.quiz.background);
    style.setProperty('--quiz-text', this.builtState.textColour);
    this.root.append(this.buildHeader(), this.buildQuestions(), this.buildFooter());
    this.listen();
  }

  buildHeader() {
    this.score = this.element('p', {class: 'score'});
    this.code = this.element('output', {class: 'code', 'aria-label': 'Code'});
    const scoreBlock = this.element('div', {class: 'score-block'}, this.score,
                                    this.element('label', {class: 'code-caption'}, 'Code : ', this.code));
    const titles = this.element('div', {class: 'titles'}, this.element('h1', {text: this.quiz.title}),
                                this.quiz.explanation ? this.element('p', {class: 'explanation', text: this.quiz.explanation}) : null);
    // What a screen reader is told of a change: one message at a time, from one live region.
    this.announcer = this.element('p', {class: 'announcer', role: 'status'});
    this.notice = this.element('p', {class: 'notice', role: 'alert', hidden: ''});
    return this.element('header', {}, scoreBlock, titles, this.buildPupil(), this.buildActions(), this.buildAbout(),
                        this.notice, this.announcer);
  }

  // Who plays: typed once and kept with the progress, or, inside a learning platform, its name for the pupil.
  buildPupil() {
    if (this.platform && this.platform.learner) {
      return this.element('p', {class: 'pupil', text: `Élève : ${this.platform.learner}`});
    }
    this.pupilName = this.element('input', {type: 'text', id: 'pupil-name', maxlength: String(kNameLength),
                                            autocomplete: 'given-name', spellcheck: 'false'});
    return this.element('label', {class: 'pupil'}, 'Prénom ', this.pupilName);
  }

  // What "Sauver" adds to the file's name: "capitales - Camille.txt". Characters that Windows
  // refuses in a file name are left out.
  pupilForFileName() {
    const name = this.platform && this.platform.learner ? this.platform.learner : this.pupilName.value;
    return name.replace(/[\\/:*?"<>|\u0000-\u001f]/g, '').replace(/\s+/g, ' ').trim();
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
                   this.element('button', {type: 'button', 'data-action': 'open', text: 'Ouvrir'}), this.opener,
                   this.element('button', {type: 'button', 'data-action': 'restart', text: 'Recommencer'}));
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
    if (!this.quiz.linkOpens) return this.element('p', {class: 'link', text: link});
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
      // The browser's own controls would be five or six Tab stops: one button plays and stops.
      const media = this.element(tag, {preload: 'metadata', src: question.media.src, 'aria-label': `Carte ${j}`});
      const button = this.element('button', {type: 'button', class: 'play', 'data-action': 'play',
                                             'data-player': String(this.players.length), 'aria-label': `Carte ${j}`,
                                             'aria-pressed': 'false', text: kPlayText});
      this.players.push({media, button});
      card.append(this.element('div', {class: `media-box ${tag}`}, media), button);
    }
    card.append(this.element('span', {class: 'number', text: `${j}.`}));
    const perCard = this.quiz.answers;
    const fields = this.builtState.fields.filter((field) => field.question === j);
    for (const [index, {field: f}] of fields.entries()) {
      const caption = perCard === 2 ? this.quiz.captions[index] : '';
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
    // Not a live region itself: the announcer says what changed, once.
    const verdict = this.element('output', {class: 'verdict', id: `verdict-${f}`, 'aria-live': 'off',
                                            'data-colour': 'systemDefault'});
    const input = this.element('input', {type: 'text', id: `field-${f}`, maxlength: String(this.builtState.fieldLength),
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
    // Typed and not yet judged is kept too, as the Windows player keeps it on closing.
    on('input', (event) => {
      if (event.target === this.pupilName) {
        if (!this.progress.saveName(this.pupilName.value)) this.storageRefused();
        return;
      }
      const f = this.fieldOf(event.target);
      if (f === null) return;
      this.game.edit(f, event.target.value.normalize('NFC'));
      this.keep();
    });
    // Enter while an input method composes a character ends the composition, not the answer. F1,
    // the pupils' key for help, is the game's, not the browser's help page.
    on('keydown', (event) => {
      const f = this.fieldOf(event.target);
      if (f === null || event.isComposing || event.keyCode === 229) return;
      if (event.key === 'Enter') {
        event.preventDefault();
        this.judge(f);
      } else if (event.key === 'F1') {
        event.preventDefault();
        this.tryInUnsolvedFields(f);
      }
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
      else if (action === 'restart') this.restart();
      else if (action === 'play') this.playOrStop(this.players[Number(event.target.closest('button').dataset.player)]);
    });
    on('load', (event) => {
      if (event.target.classList?.contains('picture')) this.fitToCard(event.target);
    }, true);
    // One card plays at a time, as on Windows: starting one stops the one playing.
    on('play', (event) => {
      for (const {media, button} of this.players) {
        if (media !== event.target) media.pause();
        else this.showPlaying(button, true);
      }
    }, true);
    for (const kind of ['pause', 'ended']) {
      on(kind, (event) => {
        const player = this.players.find(({media}) => media === event.target);
        if (player) this.showPlaying(player.button, false);
      }, true);
    }
  }

  // Small pictures are enlarged and large ones shrunk until they touch the card's box, as on
  // Windows; on a narrow screen the picture shrinks with its card.
  fitToCard(picture) {
    const {width, height} = this.game.fittedPicture(picture.naturalWidth, picture.naturalHeight);
    picture.width = width;
    picture.height = height;
  }

  // Stop, as on Windows, goes back to the start.
  playOrStop({media}) {
    if (!media.paused) {
      media.pause();
      media.currentTime = 0;
      return;
    }
    media.play().catch(() => {});  // a media the browser cannot play stays stopped, its button too
  }

  showPlaying(button, playing) {
    button.textContent = playing ? kStopText : kPlayText;
    button.setAttribute('aria-pressed', String(playing));
  }

  fieldOf(target) {
    return target.dataset?.field === undefined ? null : Number(target.dataset.field);
  }

  // A pasted text may hold an accent as a letter and a combining mark: judged as the one
  // character a keyboard types.
  judge(f) {
    const {input, verdict} = this.fields.get(f);
    const text = input.value.normalize('NFC');
    if (text !== input.value) input.value = text;
    const before = [verdict.textContent, this.score.textContent];
    this.game.edit(f, text);
    this.game.judge(f);
    this.apply();
    const said = [];
    if (verdict.textContent !== before[0]) said.push(verdict.textContent);
    if (this.score.textContent !== before[1]) said.push(`Score : ${this.score.textContent.trim()}`);
    if (said.length > 0) this.announce(said.join('. '));
  }

  // F1: the game tries the field's text in every field not yet right and keeps it only where it
  // is right; every other field keeps its text and verdict.
  tryInUnsolvedFields(f) {
    const {input} = this.fields.get(f);
    const text = input.value.normalize('NFC');
    const score = this.score.textContent;
    this.game.tryInUnsolvedFields(f, text);
    this.apply();
    if (this.score.textContent !== score) this.announce(`Score : ${this.score.textContent.trim()}`);
  }

  setHideSolved() {
    this.game.setHideSolved(this.hideSolved.checked);
    this.apply();
  }

  // Shows the game as it now stands, and keeps it for the next visit. The changes themselves are
  // not needed: the state after them says everything, and unchanged texts are left alone.
  apply() {
    this.show(this.game.state());
    this.keep();
    if (this.platform) this.platform.report(this.game);
  }

  keep() {
    if (!this.progress.save(this.game.answersFile())) this.storageRefused();
  }

  // Said once: every keystroke would say it again.
  storageRefused() {
    if (this.storageRefusalSaid) return;
    this.storageRefusalSaid = true;
    this.tell(kStorageRefused);
  }

  tell(text) {
    this.notice.textContent = text;
    this.notice.hidden = false;
  }

  announce(text) {
    this.announcer.textContent = text;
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
    if (this.score.textContent !== state.score) this.score.textContent = state.score;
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

  // The progress kept, judged again; said once when the browser keeps nothing. What is kept at
  // this address and cannot be this quiz's (another quiz was here) is not read. Inside a
  // platform, what it kept of a resumed attempt comes first.
  start() {
    const {bytes, kept} = this.progress.load();
    if (!kept) this.storageRefused();
    const platformProgress = this.platform ? this.platform.keptProgress() : null;
    if (platformProgress !== null) this.game.startProgress(platformProgress);
    else this.game.start(bytes !== null && this.refusal(bytes) === '' ? bytes : null);
    if (this.pupilName) this.pupilName.value = this.progress.loadName();
    this.apply();
  }

  refusal(bytes) {
    try {
      return this.game.refusal(bytes);
    } catch (noRoom) {
      return kNoRoom;
    }
  }

  hasAnswers() {
    return this.game.state().fields.some((field) => field.shown && field.text !== '');
  }

  download() {
    const window = this.document.defaultView;
    const blob = new window.Blob([this.game.answersFile()], {type: kAnswersMime});
    const pupil = this.pupilForFileName();
    const name = pupil ? `${this.quiz.name} - ${pupil}.txt` : `${this.quiz.name}.txt`;
    const link = this.element('a', {href: window.URL.createObjectURL(blob), download: name});
    this.document.body.append(link);
    link.click();
    link.remove();
    window.setTimeout(() => window.URL.revokeObjectURL(link.href), 0);
  }

  // An answers file of this quiz, from the page or the Windows player, replaces what was typed.
  async openFile() {
    const file = this.opener.files[0];
    this.opener.value = '';
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const refusal = this.refusal(bytes);
    if (refusal !== '') {
      this.tell(refusal);
      return;
    }
    if (this.hasAnswers() && !this.document.defaultView.confirm(kReplaceQuestion)) return;
    if (!this.replaceGame(bytes)) return;
    if (this.notice.textContent !== kStorageRefused) this.notice.hidden = true;
    this.announce(`Réponses ouvertes. Score : ${this.score.textContent.trim()}`);
  }

  restart() {
    if (!this.document.defaultView.confirm(kRestartQuestion)) return;
    if (!this.replaceGame(null)) return;
    if (!this.progress.clear()) this.storageRefused();
    this.announce(`Réponses effacées. Score : ${this.score.textContent.trim()}`);
  }

  // A new game, started from an answers file (null: none), takes the place of the one in use,
  // which goes only then. What is being typed meanwhile stays typed: its field keeps the focus
  // and its text, which the new game takes.
  replaceGame(answersFile) {
    const game = this.newGame();
    try {
      game.start(answersFile);
    } catch (noRoom) {
      game.free();
      this.tell(kNoRoom);
      return false;
    }
    const previous = this.game;
    this.game = game;
    previous.free();
    if (this.hideSolved) this.hideSolved.checked = false;
    const typing = this.fieldOf(this.document.activeElement || {});
    if (typing !== null) this.game.edit(typing, this.fields.get(typing).input.value.normalize('NFC'));
    this.apply();
    return true;
  }
}
