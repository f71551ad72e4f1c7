// The page's view of a Zorvi quiz: takes over the header, rows or cards and footer that zorvi html
// wrote into the page (src/authoring/html/page_markup.cpp, the one place that makes them) and
// shows in them what the game (game.js, the WebAssembly core) says. It decides no verdict, score,
// reward or hiding itself. Every author text goes in as text, never as markup. Its listeners sit
// on the root alone and find their field or button by its data attributes.

const kAnswersMime = 'text/plain;charset=windows-1252';
const kStorageRefused = 'Ce navigateur ne peut pas garder vos réponses (stockage plein, désactivé ou navigation ' +
                        'privée) : cliquez sur « Sauver » pour les garder dans un fichier.';
const kRestartQuestion = 'Effacer toutes vos réponses et recommencer ?';
const kReplaceQuestion = 'Remplacer vos réponses par celles de ce fichier ?';
const kNoRoom = 'Ce fichier est trop grand pour être ouvert ici.';
const kPlayText = '▶ Lecture';
const kStopText = '■ Arrêt';

// Each write restyles the element, even of the value it has: only a change is written.
function setHidden(element, hidden) {
  if (element.hidden !== hidden) element.hidden = hidden;
}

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
    this.cards = new Map();     // j → {card, picture, label, rewardPicture, shown: 'card' or 'reward', cardPicture}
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

  // The elements the page was written with, found once: the view makes none of the cards, rows
  // or fields. A card's own picture is its <img>'s address, read only when a reward picture
  // first takes its place.
  adopt() {
    const find = (selector) => this.root.querySelector(selector);
    this.score = find('.score');
    this.code = find('.code');
    this.announcer = find('.announcer');
    this.notice = find('.notice');
    this.hideSolved = find('#hide-solved');
    this.opener = find('input[data-action="file"]');
    this.pupilName = find('#pupil-name');
    for (const input of this.root.querySelectorAll('input[data-field]')) {
      const f = Number(input.dataset.field);
      this.fields.set(f, {input, verdict: this.document.getElementById(`verdict-${f}`), line: input.closest('.answer')});
    }
    this.root.querySelectorAll('li.card').forEach((card, index) => {
      this.cards.set(index + 1, {card, picture: card.querySelector('img.picture'), label: card.querySelector('.reward'),
                                 rewardPicture: this.quiz.rewardPictures[index], shown: 'card', cardPicture: undefined});
    });
    for (const button of this.root.querySelectorAll('button[data-player]')) {
      this.players[Number(button.dataset.player)] = {media: button.closest('li').querySelector('audio, video'), button};
    }
    if (this.platform && this.platform.learner) this.showLearner();
    this.listen();
  }

  // Inside a learning platform, its name for the pupil takes the place of the typed first name.
  showLearner() {
    const learner = this.element('p', {class: 'pupil', text: `Élève : ${this.platform.learner}`});
    this.pupilName.closest('.pupil').replaceWith(learner);
    this.pupilName = null;
  }

  // What "Sauver" adds to the file's name: "capitales - Camille.txt". Characters that Windows
  // refuses in a file name are left out.
  pupilForFileName() {
    const name = this.platform && this.platform.learner ? this.platform.learner : this.pupilName.value;
    return name.replace(/[\\/:*?"<>|\u0000-\u001f]/g, '').replace(/\s+/g, ' ').trim();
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
    this.record();
  }

  // Kept for the next visit and told to the platform.
  record() {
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
      if (shown.verdict.dataset.colour !== field.colour) shown.verdict.dataset.colour = field.colour;
      // A second answer of "-" is not asked: its field, verdict and caption stay out of sight.
      setHidden(shown.line || shown.input, !field.shown);
      setHidden(shown.verdict, !field.shown);
    }
    for (const question of state.questions) this.showCard(question);
    if (this.score.textContent !== state.score) this.score.textContent = state.score;
    const code = state.code.trim();
    if (this.code.textContent !== code) this.code.textContent = code;
  }

  showCard(question) {
    const parts = this.cards.get(question.question);
    if (!parts) return;
    const hidden = question.card !== 0;
    parts.card.classList.toggle('solved-hidden', hidden);
    if (parts.picture) {
      const wanted = question.rewardPicture && parts.rewardPicture ? 'reward' : 'card';
      if (wanted !== parts.shown) {
        if (parts.cardPicture === undefined) parts.cardPicture = parts.picture.getAttribute('src');
        const address = wanted === 'reward' ? parts.rewardPicture : parts.cardPicture;
        if (address) {
          parts.picture.src = address;
          parts.shown = wanted;
        }
      }
    }
    const label = question.rewardLabel;
    setHidden(parts.label, label === null || !question.rewardLabelShown || hidden);
    if (label !== null && parts.label.textContent !== label) parts.label.textContent = label;
  }

  // The progress kept, judged again; said once when the browser keeps nothing. What is kept at
  // this address and cannot be this quiz's (another quiz was here) is not read. Inside a
  // platform, what it kept of a resumed attempt comes first. With nothing to restore, the page as
  // written is the game's start: nothing of it is read or written again. The start is still kept,
  // which says at once a storage that refuses it. Given what progress.load() gave where the page
  // read it sooner.
  start({bytes, kept} = this.progress.load()) {
    if (!kept) this.storageRefused();
    const platformProgress = this.platform ? this.platform.keptProgress() : null;
    const answersFile = bytes !== null && this.refusal(bytes) === '' ? bytes : null;
    const typed = this.typedBeforeStart();
    if (platformProgress !== null) this.game.startProgress(platformProgress);
    else this.game.start(answersFile);
    for (const [f, text] of typed) this.game.edit(f, text);
    this.startName();
    if (platformProgress !== null || answersFile !== null || typed.length > 0) this.apply();
    else this.record();
  }

  // The page shows its fields before its script runs: what a pupil typed in them meanwhile (a
  // value other than the one written) is theirs, and goes before anything kept.
  typedBeforeStart() {
    const typed = [];
    for (const [f, {input}] of this.fields) {
      if (input.value !== input.defaultValue) typed.push([f, input.value.normalize('NFC')]);
    }
    return typed;
  }

  startName() {
    if (!this.pupilName) return;
    if (this.pupilName.value !== this.pupilName.defaultValue) {
      if (!this.progress.saveName(this.pupilName.value)) this.storageRefused();
      return;
    }
    const name = this.progress.loadName();
    if (name !== '') this.pupilName.value = name;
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
