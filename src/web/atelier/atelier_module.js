// The authoring code in WebAssembly (the module ZorviAtelier loads) through its C API: one quiz
// given as its description and files, checked, tried, opened and made into what zorvi writes.
// Texts cross as UTF-8; what a call makes is read back from the module's output and messages.

export class AtelierQuiz {
  // `description`: the name of its quiz.toml ("capitales.toml"); messages are French unless
  // `french` is false.
  constructor(module, description, french = true) {
    this.module = module;
    this.handle = this.withText(description, (name) => module._zorvi_atelier_new(name, french ? 1 : 0));
  }

  withText(text, use) {
    const size = this.module.lengthBytesUTF8(text) + 1;
    const at = this.module._malloc(size);
    this.module.stringToUTF8(text, at, size);
    try {
      return use(at);
    } finally {
      this.module._free(at);
    }
  }

  withBytes(bytes, use) {
    const at = this.module._malloc(Math.max(bytes.length, 1));
    this.module.HEAPU8.set(bytes, at);
    try {
      return use(at);
    } finally {
      this.module._free(at);
    }
  }

  // False when the name cannot be a file of the quiz.
  put(name, bytes) {
    return this.withBytes(bytes, (at) =>
      this.withText(name, (text) => this.module._zorvi_atelier_put_file(this.handle, text, at, bytes.length)) === 1);
  }

  // {made, messages, bytes} of one call of the C API, `values` after the quiz's handle: a text
  // goes as UTF-8, bytes as their address and size, a number as it is.
  run(call, ...values) {
    const held = [];
    const given = values.flatMap((value) => {
      if (typeof value === 'number') return [value];
      const bytes = typeof value === 'string' ? new TextEncoder().encode(`${value}\0`) : value;
      const at = this.module._malloc(Math.max(bytes.length, 1));
      this.module.HEAPU8.set(bytes, at);
      held.push(at);
      return typeof value === 'string' ? [at] : [at, bytes.length];
    });
    try {
      const made = this.module[`_zorvi_atelier_${call}`](this.handle, ...given) === 1;
      const at = this.module._zorvi_atelier_output(this.handle);
      const bytes = this.module.HEAPU8.slice(at, at + this.module._zorvi_atelier_output_size(this.handle));
      return {made, messages: this.module.UTF8ToString(this.module._zorvi_atelier_messages(this.handle)), bytes};
    } finally {
      for (const at of held) this.module._free(at);
    }
  }

  // {made, messages, found: [{severity, line, column, message}]}
  check() {
    const {made, messages, bytes} = this.run('check');
    const found = bytes.length > 0 ? JSON.parse(new TextDecoder().decode(bytes)) : [];
    return {made, messages, found};
  }

  // A .zip of a quiz or a zorvi .exe: its files replace this quiz's. {made, messages, opened}, with
  // `opened` as {description, quiz, files} and each file's bytes in opened.bytes (name → Uint8Array).
  open(name, bytes) {
    const result = this.run('open', name, bytes);
    if (!result.made) return {made: false, messages: result.messages, opened: null};
    const opened = JSON.parse(new TextDecoder().decode(result.bytes));
    opened.bytes = new Map(opened.files.map((file) => [file, this.file(file)]));
    return {made: true, messages: result.messages, opened};
  }

  file(name) {
    return this.run('file', name).bytes;
  }

  // What zorvi try says of `choice` ("3", or "3.2" for a card's second answer) and `text`; no
  // text: the slips table.
  try(choice, text) {
    return this.run('try', choice, text);
  }

  free() {
    this.module._zorvi_atelier_free(this.handle);
  }
}

// The quiz of the form, kept in one AtelierQuiz across changes: only what changed is given again.
// A file taken away or a new name for the description starts a fresh one, so that the module
// always holds exactly the form's files, which its .zip carries.
export class AtelierSession {
  constructor(module) {
    this.module = module;
    this.quiz = null;
    this.name = '';
    this.given = new Map();  // file name → the bytes given
  }

  // `description`: {name, text} as toml_writing.js writes it; `files`: name → {bytes}.
  update(description, files) {
    const gone = [...this.given.keys()].some((name) => !files.has(name));
    if (this.quiz === null || gone || description.name !== this.name) {
      if (this.quiz) this.quiz.free();
      this.quiz = new AtelierQuiz(this.module, description.name);
      this.name = description.name;
      this.given = new Map();
    }
    this.quiz.put(description.name, new TextEncoder().encode(description.text));
    for (const [name, {bytes}] of files) {
      if (this.given.get(name) === bytes) continue;
      this.quiz.put(name, bytes);
      this.given.set(name, bytes);
    }
    return this.quiz;
  }
}
