// L'atelier's start: loads the atelier's module from the binary the page carries, handed to its
// loader (ZorviAtelier, first in the same module script) so that it fetches nothing; finds the
// draft again, and from then on, after each change of the form, writes quiz.toml, has zorvi check
// it, shows the messages at their fields, keeps the draft and renews the preview.
import {base64Bytes} from '../progress.js';
import {AtelierSession} from './atelier_module.js';
import {messageLines, placedMessages} from './check_messages.js';
import {download} from './downloads.js';
import {DraftStore} from './draft_store.js';
import {FileAddresses} from './file_fields.js';
import {FormView} from './form_view.js';
import {showMessages} from './messages_view.js';
import {Preview} from './preview.js';
import {folderZip, openedQuiz} from './quiz_opening.js';
import {emptyForm, hasContent} from './quiz_form.js';
import {starterMedia} from './starter_media.js';
import {starterForm} from './starters.js';
import {writtenDescription} from './toml_writing.js';

const kTypingPause = 300;   // ms after the last key before zorvi check runs
const kPreviewPause = 700;  // ms after the last check before the preview is made again

const kReplaceQuestion = 'Remplacer le quiz en cours ? Il n\'est gardé nulle part ailleurs : téléchargez-le ' +
  'd\'abord en .zip pour le garder.';

function timeOfDay(time) {
  return new Date(time).toLocaleString('fr-FR', {dateStyle: 'long', timeStyle: 'short'});
}

class AtelierPage {
  constructor(window, module) {
    this.window = window;
    this.document = window.document;
    this.module = module;
    this.session = new AtelierSession(module);
    this.drafts = new DraftStore(window.indexedDB);
    this.form = emptyForm();
    this.started = false;
    this.changes = 0;
    this.checkTimer = 0;
    this.previewTimer = 0;
    this.editor = this.document.getElementById('editor');
    this.view = new FormView(this.editor, this.form, {
      addresses: new FileAddresses(window),
      ask: (question) => window.confirm(question),
      changed: ({moved}) => this.onFormChanged(moved),
    });
    this.preview = new Preview(this.document.getElementById('preview'));
    this.summary = this.document.getElementById('check');
    this.listen();
  }

  element(id) {
    return this.document.getElementById(id);
  }

  say(id, text) {
    this.element(id).textContent = text;
  }

  // `heading`: where the focus goes, when the screen changes under it.
  showScreen(screen, heading = null) {
    for (const part of this.document.querySelectorAll('[data-screen-only]')) {
      part.hidden = part.dataset.screenOnly !== screen;
    }
    for (const part of this.document.querySelectorAll('[data-draft-only]')) part.hidden = !this.started;
    this.document.body.dataset.screen = screen;
    if (heading) this.element(heading).focus();
  }

  async start() {
    const draft = await this.drafts.load();
    if (draft) {
      this.edit(draft.form);
      this.say('draft-status', `Brouillon retrouvé, tel qu'il était le ${timeOfDay(draft.savedAt)}.`);
    } else {
      this.showScreen('start');
    }
  }

  edit(form) {
    this.form = form;
    this.started = true;
    this.view.show(form);
    this.showScreen('editor');
    this.checkNow();
  }

  listen() {
    this.document.addEventListener('click', (event) => this.onClick(event));
    this.element('open-file').addEventListener('change', (event) => this.onOpenFile(event.target));
    this.element('open-folder').addEventListener('change', (event) => this.onOpenFolder(event.target));
    // A file dropped beside a field would open in the tab in place of l'atelier: only fields take
    // drops, and the start screen, which opens the quiz dropped on it.
    for (const type of ['dragover', 'drop']) {
      this.document.addEventListener(type, (event) => {
        if (event.defaultPrevented) return;
        event.preventDefault();
        const opens = event.target.closest && event.target.closest('#start');
        if (event.dataTransfer && !opens) event.dataTransfer.dropEffect = 'none';
        if (opens && type === 'drop' && event.dataTransfer.files.length > 0) this.onOpenFile(event.dataTransfer);
      });
    }
    // Leaving the page keeps what the last key changed, before its pause is over.
    this.window.addEventListener('pagehide', () => {
      if (this.checkTimer) this.checkNow();
    });
  }

  onClick(event) {
    const target = event.target;
    const starter = target.closest('button[data-starter]');
    if (starter) return this.onStarter(starter.dataset.starter);
    const downloadButton = target.closest('button[data-download]');
    if (downloadButton) return this.onDownload(downloadButton.dataset.download);
    const tryButton = target.closest('button[data-action="try"], button[data-action="slips"]');
    if (tryButton) return this.onTry(Number(tryButton.dataset.question), tryButton.dataset.action === 'slips');
    const link = target.closest('a[data-goes-to]');
    if (link) return this.onGoTo(event, link.dataset.goesTo);
    if (target.closest('#other-quiz')) return this.showScreen('start', 'start-heading');
    if (target.closest('#back-to-draft')) return this.showScreen('editor', 'settings-heading');
    return null;
  }

  mayReplace() {
    return !this.started || !this.form.questions.some(hasContent) || this.window.confirm(kReplaceQuestion);
  }

  async onStarter(layout) {
    if (!this.mayReplace()) return;
    this.edit(await starterForm(layout, starterMedia(this.document)));
    this.say('draft-status', 'Nouveau quiz commencé : remplacez ses trois questions par les vôtres.');
    this.element('field-title').focus();
  }

  async openWith(name, bytes) {
    if (!this.mayReplace()) return;
    this.say('open-status', `Ouverture de ${name}…`);
    const {form, unknown, notes, refusal} = openedQuiz(this.module, name, bytes);
    if (refusal) {
      this.say('open-status', `${name} ne s'ouvre pas ici :\n${messageLines(refusal, name)}`);
      return;
    }
    this.say('open-status', '');
    this.edit(form);
    const left = unknown.length > 0 ? `\nL'atelier n'a pas de place pour : ${unknown.join(', ')} ; ces clés ne ` +
      'seront pas écrites.' : '';
    const told = notes.trim() ? `\n${messageLines(notes, form.description)}` : '';
    this.say('draft-status', `${form.description} ouvert, ${form.questions.length} question` +
      `${form.questions.length > 1 ? 's' : ''}.${told}${left}`);
    this.element('field-title').focus();
  }

  // `given`: the file input, or a drop's data.
  async onOpenFile(given) {
    const [file] = given.files;
    if (!file) return;
    await this.openWith(file.name, new Uint8Array(await file.arrayBuffer()));
    if ('value' in given) given.value = '';
  }

  async onOpenFolder(input) {
    const files = [...input.files];
    if (files.length === 0) return;
    const folder = (files[0].webkitRelativePath || '').split('/')[0] || 'dossier';
    await this.openWith(`${folder}.zip`, await folderZip(files));
    input.value = '';
  }

  onGoTo(event, id) {
    const target = this.element(id);
    if (!target) return;
    event.preventDefault();
    const closed = target.closest('details:not([open])');
    if (closed) closed.open = true;
    target.focus();
  }

  onFormChanged(moved) {
    ++this.changes;
    this.document.body.dataset.draft = 'changed';
    this.document.body.dataset.preview = 'waiting';
    this.window.clearTimeout(this.checkTimer);
    if (moved) this.checkNow();
    else this.checkTimer = this.window.setTimeout(() => this.checkNow(), kTypingPause);
  }

  quizNow() {
    this.description = writtenDescription(this.form);
    return this.session.update(this.description, this.form.files);
  }

  checkNow() {
    this.checkTimer = 0;
    const checked = this.quizNow().check();
    const placed = placedMessages(checked.found, this.description.places, this.description.name);
    showMessages(this.editor, placed, checked.found, this.summary);
    this.document.body.dataset.checked = String(Number(this.document.body.dataset.checked || 0) + 1);
    this.keepDraft();
    this.window.clearTimeout(this.previewTimer);
    this.document.body.dataset.preview = 'waiting';
    this.previewTimer = this.window.setTimeout(() => this.showPreview(), kPreviewPause);
  }

  // body[data-preview] says "shown" once the preview shows the form as it stands, "refused" once
  // it says why it cannot.
  showPreview() {
    const made = this.quizNow().run('page');
    this.preview.show(made, messageLines(made.messages, this.description.name));
    this.document.body.dataset.preview = made.made ? 'shown' : 'refused';
  }

  // body[data-draft] says "kept" once the draft holds the last change.
  async keepDraft() {
    const changes = this.changes;
    const kept = await this.drafts.save(this.form);
    if (changes === this.changes) this.document.body.dataset.draft = kept ? 'kept' : 'refused';
    if (!kept) {
      this.say('draft-status', 'Ce navigateur ne garde pas le brouillon (stockage plein, désactivé ou navigation ' +
        'privée) : téléchargez le quiz en .zip pour le garder.');
    }
  }

  onTry(number, slips) {
    const slot = this.element(`try-${number}-slot`);
    const choice = slot && slot.value === '2' ? `${number}.2` : String(number);
    const text = slips ? '' : this.element(`try-${number}-text`).value;
    const tried = this.quizNow().try(choice, text);
    this.say(`try-${number}-result`, tried.messages.trim());
  }

  onDownload(kind) {
    this.window.clearTimeout(this.checkTimer);
    this.checkNow();
    const {made, messages, name} = download(this.window, this.quizNow(), kind, this.description.name);
    this.say('download-status', made ? `${name} est téléchargé.` :
      `${name} ne peut pas encore être fait :\n${messageLines(messages, this.description.name)}`);
  }
}

async function openAtelier() {
  const wasmBinary = base64Bytes(document.getElementById('zorvi-atelier-binary').textContent);
  const module = await ZorviAtelier({wasmBinary});
  await new AtelierPage(window, module).start();
  document.body.dataset.ready = 'true';
}

openAtelier();
