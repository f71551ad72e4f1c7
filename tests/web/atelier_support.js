// The atelier's module (the authoring code in WebAssembly, src/authoring/atelier) driven from
// node through its C API, what its test and its benchmark share; and what a quiz.toml means,
// which the tests of l'atelier's form and page compare.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {parse} = require('smol-toml');

let atelierModule;

// The module of the build in BUILD; its loader and module apart, as a page holds them.
function atelierModulePath(build) {
  return path.join(build, 'src', 'authoring', 'atelier', 'zorvi_atelier');
}

async function loadAtelierModule(build) {
  const module = path.resolve(atelierModulePath(build));
  const load = require(`${module}.js`);
  atelierModule = await load({wasmBinary: fs.readFileSync(`${module}.wasm`)});
}

// One quiz in the module: its description and files given as bytes, as a page would give them.
class Atelier {
  constructor(description, french) {
    this.m = atelierModule;
    this.handle = this.withText(description, (name) => this.m._zorvi_atelier_new(name, french ? 1 : 0));
    assert.notEqual(this.handle, 0);
  }

  withText(text, use) {
    const size = this.m.lengthBytesUTF8(text) + 1;
    const at = this.m._malloc(size);
    this.m.stringToUTF8(text, at, size);
    try {
      return use(at);
    } finally {
      this.m._free(at);
    }
  }

  put(name, bytes) {
    const at = this.m._malloc(Math.max(bytes.length, 1));
    this.m.HEAPU8.set(bytes, at);
    const put = this.withText(name, (text) => this.m._zorvi_atelier_put_file(this.handle, text, at, bytes.length));
    this.m._free(at);
    return put;
  }

  // What one call made: whether it did, its messages and its bytes. A text is given as UTF-8, a
  // Buffer as its address and size, a number as it is.
  run(call, ...values) {
    const held = [];
    const given = values.flatMap((value) => {
      if (typeof value === 'number') return [value];
      const bytes = typeof value === 'string' ? Buffer.from(`${value}\0`, 'utf8') : value;
      const at = this.m._malloc(Math.max(bytes.length, 1));
      this.m.HEAPU8.set(bytes, at);
      held.push(at);
      return typeof value === 'string' ? [at] : [at, bytes.length];
    });
    try {
      const made = this.m[`_zorvi_atelier_${call}`](this.handle, ...given) === 1;
      const at = this.m._zorvi_atelier_output(this.handle);
      const bytes = Buffer.from(this.m.HEAPU8.subarray(at, at + this.m._zorvi_atelier_output_size(this.handle)));
      return {made, messages: this.m.UTF8ToString(this.m._zorvi_atelier_messages(this.handle)), bytes};
    } finally {
      for (const at of held) this.m._free(at);
    }
  }

  free() {
    this.m._zorvi_atelier_free(this.handle);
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
