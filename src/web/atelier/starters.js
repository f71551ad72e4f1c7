// What a new quiz starts from, one starter per layout, as zorvi new writes them: three questions
// in French and, for the pictures and sounds, files made here (a colour, a count of beeps) that a
// teacher replaces with their own. The video starter has no videos: a browser makes none that the
// Windows player plays.
import {emptyForm, emptyQuestion, setQuestionFile} from './quiz_form.js';

const kStarters = {
  list: {
    title: 'Capitales d\'Europe', explanation: 'Écrivez la capitale de chaque pays.',
    questions: [{prompt: 'France', answer: 'Paris'}, {prompt: 'Italie', answer: 'Rome'},
      {prompt: 'Espagne', answer: 'Madrid'}],
  },
  pictures: {
    title: 'Les couleurs', explanation: 'Quelle est la couleur de chaque carte ? Écrivez-la sous la carte.',
    questions: [{answer: 'Rouge', picture: ['rouge.png', '#d22828']}, {answer: 'Vert', picture: ['vert.png', '#28a03c']},
      {answer: 'Bleu', picture: ['bleu.png', '#2846c8']}],
  },
  audio: {
    title: 'Combien de bips ?', explanation: 'Appuyez sur lecture, comptez les bips et écrivez leur nombre en lettres.',
    questions: [{answer: 'un', media: ['un.wav', 1]}, {answer: 'deux', media: ['deux.wav', 2]},
      {answer: 'trois', media: ['trois.wav', 3]}],
  },
  video: {
    title: 'Dans quel sens ?',
    explanation: 'Regardez chaque vidéo : vers où va le carré ? Écrivez droite, gauche ou haut.',
    questions: [{answer: 'droite'}, {answer: 'gauche'}, {answer: 'haut'}],
  },
};

// `media` makes the starters' files: {picture(colour) → Promise<Uint8Array> (PNG), beeps(count) →
// Uint8Array (WAV)}.
export async function starterForm(layout, media) {
  const starter = kStarters[layout];
  const form = emptyForm();
  Object.assign(form.settings, {title: starter.title, explanation: starter.explanation, layout});
  form.questions = [];
  for (const {prompt = '', answer, picture, media: sound} of starter.questions) {
    const question = {...emptyQuestion(), prompt, answer: [answer]};
    form.questions.push(question);
    if (picture) setQuestionFile(form, question, 'picture', picture[0], await media.picture(picture[1]), 'image/png');
    if (sound) setQuestionFile(form, question, 'media', sound[0], media.beeps(sound[1]), 'audio/wav');
  }
  return form;
}
