// The atelier's module (the authoring code in WebAssembly, src/authoring/atelier) driven from
// node through the page's wrapper of its C API, what its test and its benchmark share; and what
// a quiz.toml means, which the tests of l'atelier's form and page compare.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {parse} = require('smol-toml');

let atelierModule;
let AtelierQuiz;

// The module of the build in BUILD; its loader and module apart, as a page holds them.
function atelierModulePath(build) {
  return path.join(build, 'src', 'authoring', 'atelier', 'zorvi_atelier');
}

// The module, and the page's own wrapper of its C API (src/web/atelier/atelier_module.js).
async function loadAtelierModule(build) {
  const module = path.resolve(atelierModulePath(build));
  const load = require(`${module}.js`);
  atelierModule = await load({wasmBinary: fs.readFileSync(`${module}.wasm`)});
  const wrapper = path.resolve(__dirname, '..', '..', 'src', 'web', 'atelier', 'atelier_module.js');
  ({AtelierQuiz} = await import(pathToFileURL(wrapper)));
}

// One quiz in the module, through the page's wrapper: what a call made comes back as a Buffer,
// and put says 1 or 0, as the C API does.
class Atelier {
  constructor(description, french) {
    this.quiz = new AtelierQuiz(atelierModule, description, french);
    assert.notEqual(this.quiz.handle, 0);
  }

  put(name, bytes) {
    return this.quiz.put(name, bytes) ? 1 : 0;
  }

  run(call, ...values) {
    const made = this.quiz.run(call, ...values);
    return {...made, bytes: Buffer.from(made.bytes.buffer, made.bytes.byteOffset, made.bytes.length)};
  }

  free() {
    this.quiz.free();
  }
}

// The package with the dates of its files blanked (in every local and central header): zorvi
// dates them with the time it writes them, to two seconds.
function undated(zip) {
  const copy = Buffer.from(zip);
  const end = copy.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  let central = copy.readUInt32LE(end + 16);
  for (let files = copy.readUInt16LE(end + 10); files > 0; --files) {
    const local = copy.readUInt32LE(central + 42);
    copy.fill(0, central + 12, central + 16);
    copy.fill(0, local + 10, local + 14);
    central += 46 + copy.readUInt16LE(central + 28) + copy.readUInt16LE(central + 30) + copy.readUInt16LE(central + 32);
  }
  return copy;
}

// What a quiz.toml means, whatever way it is written: every key with its default where it is
// left out, an answer as the list of its accepted answers, a colour in capitals.
function quizMeaning(text) {
  const quiz = parse(text);
  const list = (value) => (Array.isArray(value) ? value : [value]);
  const meaning = {layout: 'list', answers: 1, reward: 'none', background: '#5A5F96', scramble: true, ...quiz};
  meaning.background = String(meaning.background).toUpperCase();
  meaning.question = (quiz.question || []).map((question) => {
    const kept = {...question, answer: list(question.answer)};
    if ('answer2' in question) kept.answer2 = list(question.answer2);
    return kept;
  });
  return meaning;
}

module.exports = {Atelier, atelierModulePath, loadAtelierModule, quizMeaning, undated};
