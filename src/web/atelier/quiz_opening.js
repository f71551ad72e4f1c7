// Opening a quiz made elsewhere: a .zip of quiz.toml and its files, a zorvi .exe (which the module
// takes apart as zorvi unpack does), or a folder, whose files go to the module as one .zip.
import {AtelierQuiz} from './atelier_module.js';
import {formFromOpened} from './quiz_form.js';
import {storedZip} from './stored_zip.js';

// {form, unknown: keys the form has no place for, notes: what the module says of it} or
// {refusal: why it cannot be opened}.
export function openedQuiz(module, name, bytes) {
  const quiz = new AtelierQuiz(module, 'quiz.toml');
  try {
    const {made, messages, opened} = quiz.open(name, bytes);
    if (!made) return {refusal: messages.trim() || 'ce n\'est pas un quiz que l\'atelier sait ouvrir.'};
    const files = new Map([...opened.bytes].map(([file, fileBytes]) => [file, {bytes: fileBytes, type: ''}]));
    const [form, unknown] = formFromOpened(opened, files);
    return {form, unknown, notes: messages};
  } finally {
    quiz.free();
  }
}

// The files of a folder as the browser gives them (each with its webkitRelativePath), named from
// inside the folder: "capitales/photos/paris.jpg" → "photos/paris.jpg".
export async function folderZip(files) {
  const entries = [];
  for (const file of files) {
    const path = (file.webkitRelativePath || file.name).split('/');
    const name = path.length > 1 ? path.slice(1).join('/') : path[0];
    entries.push([name, new Uint8Array(await file.arrayBuffer())]);
  }
  return storedZip(entries);
}
