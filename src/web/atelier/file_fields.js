// A question's picture, reward picture or media: what it holds (a thumbnail or a player, and the
// file's name), and three ways to give it a file: the disk, a drop on the field, and a phone's
// camera. The form's listener reads the files given (data-file-for names the field).
import {domId, makeElement} from './dom.js';

const kFileKinds = {
  picture: {label: 'Image', accept: 'image/*', camera: true,
    hint: 'JPEG, PNG, GIF ou BMP, de toute taille et dans tous les sens : zorvi l\'ajuste à la carte.'},
  reward_picture: {label: 'Image de la récompense', accept: 'image/*', camera: true,
    hint: 'Elle remplace l\'image de la carte une fois la bonne réponse trouvée.'},
  media: {label: 'Son ou vidéo', accept: 'audio/*,video/*,.wav,.mp3,.mid,.midi,.avi,.mpg,.mpeg,.wmv', camera: false,
    hint: 'Un son WAV, MP3 ou MIDI, ou une vidéo AVI, MPEG ou WMV.'},
};
// A media's field as its layout shows it: a sound or a video.
const kMediaKinds = {
  audio: {label: 'Son', accept: 'audio/*,.wav,.mp3,.mid,.midi', camera: false, hint: 'Un son WAV, MP3 ou MIDI.'},
  video: {label: 'Vidéo', accept: 'video/*,.avi,.mpg,.mpeg,.wmv', camera: false, hint: 'Une vidéo AVI, MPEG ou WMV.'},
};

// Object addresses of the files on show, made once per file and let go once it is gone.
export class FileAddresses {
  constructor(window) {
    this.window = window;
    this.made = new Map();  // name → {bytes, url}
  }

  of(name, file) {
    const held = this.made.get(name);
    if (held && held.bytes === file.bytes) return held.url;
    if (held) this.window.URL.revokeObjectURL(held.url);
    const url = this.window.URL.createObjectURL(new this.window.Blob([file.bytes], {type: file.type}));
    this.made.set(name, {bytes: file.bytes, url});
    return url;
  }

  keepOnly(names) {
    for (const [name, {url}] of this.made) {
      if (names.has(name)) continue;
      this.window.URL.revokeObjectURL(url);
      this.made.delete(name);
    }
  }
}

// The browser tells a picture, sound or video from its bytes: the field says which element shows it.
function shownFile(document, shownAs, name, file, url, subject) {
  if (!name) return makeElement(document, 'p', {class: 'file-none', text: 'Aucun fichier.'});
  const caption = makeElement(document, 'span', {class: 'file-name', text: name});
  if (!file) {
    return makeElement(document, 'p', {class: 'file-shown'}, caption,
                       makeElement(document, 'span', {text: ' (absent de ce quiz)'}));
  }
  const shown = shownAs === 'img' ? makeElement(document, 'img', {src: url, alt: `${subject} : ${name}`}) :
    makeElement(document, shownAs, {src: url, controls: true, preload: 'metadata', 'aria-label': `${subject} : ${name}`});
  return makeElement(document, 'div', {class: 'file-shown'}, shown, caption);
}

function pickButton(document, text, subject, attributes) {
  return makeElement(document, 'label', {class: 'button file-button'}, text,
    makeElement(document, 'span', {class: 'visually-hidden', text: ` : ${subject}`}),
    makeElement(document, 'input', {type: 'file', class: 'visually-hidden', ...attributes}));
}

// `field`: "question.3.picture"; `name`, the file it names, '' for none; `file`, its {bytes, type};
// `layout`, the quiz's, which says whether a media is a sound or a video.
export function fileBlock(document, field, name, file, url, layout) {
  const key = field.split('.')[2];
  const kind = (key === 'media' && kMediaKinds[layout]) || kFileKinds[key];
  const id = domId(field);
  const subject = `${kind.label.toLowerCase()} de la question ${field.split('.')[1]}`;
  const upper = `${subject[0].toUpperCase()}${subject.slice(1)}`;
  const actions = makeElement(document, 'div', {class: 'file-actions'},
    pickButton(document, 'Choisir un fichier', subject, {id: `pick-${id}`, accept: kind.accept, 'data-file-for': field,
      'aria-describedby': `hint-${id} messages-${id}`}),
    kind.camera ? pickButton(document, 'Prendre une photo', subject, {id: `camera-${id}`, accept: 'image/*',
      capture: 'environment', 'data-file-for': field}) : null,
    name ? makeElement(document, 'button', {type: 'button', class: 'button quiet', 'data-action': 'remove-file',
      'data-field': field, text: 'Retirer'}, makeElement(document, 'span', {class: 'visually-hidden',
      text: ` ${subject}`})) : null);
  return makeElement(document, 'div', {class: 'field field-file', 'data-block': field, 'data-drop-for': field},
    makeElement(document, 'p', {class: 'label', text: kind.label}),
    makeElement(document, 'p', {class: 'hint', id: `hint-${id}`, text: `${kind.hint} Ou déposez-le ici.`}),
    shownFile(document, key === 'media' ? (layout === 'video' ? 'video' : 'audio') : 'img', name, file, url, upper),
    actions,
    makeElement(document, 'ul', {class: 'messages', id: `messages-${id}`, 'data-messages-for': field}));
}

export async function readGivenFile(file) {
  return {name: file.name, bytes: new Uint8Array(await file.arrayBuffer()), type: file.type};
}
