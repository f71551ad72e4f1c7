// The game of the quiz, as the WebAssembly core plays it. This wrapper only moves data in and out:
// every verdict, score, reward and "Cacher" move comes from the core.

// One game of the quiz in an instance of the module; a new game ("Ouvrir") is made in the same
// instance, which is loaded once.
export class PlayedGame {
  constructor(module, quiz) {
    this.module = module;
    const content = this.bytesIn(quiz.content);
    const codes = this.bytesIn(quiz.codes);
    const lists = this.bytesIn(quiz.answerLists);
    this.game = module._zorvi_game_new(content, quiz.content.length, codes, quiz.codes.length, lists,
      quiz.answerLists.length);
    module._free(content);
    module._free(codes);
    module._free(lists);
  }

  // A file too large for the module's memory throws, before anything has changed.
  bytesIn(bytes) {
    const pointer = this.module._malloc(Math.max(bytes.length, 1));
    if (pointer === 0) throw new RangeError(`no room for ${bytes.length} bytes`);
    this.module.HEAPU8.set(bytes, pointer);
    return pointer;
  }

  stringIn(text) {
    const size = this.module.lengthBytesUTF8(text) + 1;
    const pointer = this.module._malloc(size);
    this.module.stringToUTF8(text, pointer, size);
    return pointer;
  }

  json(pointer) {
    return JSON.parse(this.module.UTF8ToString(pointer));
  }

  // The fields made from an answers file (null: none), each judged: the changes.
  start(answersFile) {
    if (answersFile === null) return this.json(this.module._zorvi_game_start(this.game, 0, 0));
    const file = this.bytesIn(answersFile);
    const changes = this.json(this.module._zorvi_game_start(this.game, file, answersFile.length));
    this.module._free(file);
    return changes;
  }

  // Why the file cannot be this quiz's answers file, in French; '' when it can.
  refusal(answersFile) {
    const file = this.bytesIn(answersFile);
    const refusal = this.module.UTF8ToString(this.module._zorvi_game_answers_file_refusal(this.game, file,
                                                                                          answersFile.length));
    this.module._free(file);
    return refusal;
  }

  // Typed and not yet judged: kept, so that it is saved as it stands.
  edit(field, text) {
    const typed = this.stringIn(text);
    this.module._zorvi_game_edit(this.game, field, typed);
    this.module._free(typed);
  }

  // F1: the field's text tried in every field not yet right, kept only where it is right.
  tryInUnsolvedFields(field, text) {
    const typed = this.stringIn(text);
    const changes = this.json(this.module._zorvi_game_try_in_unsolved(this.game, field, typed));
    this.module._free(typed);
    return changes;
  }

  judge(field) {
    return this.json(this.module._zorvi_game_judge(this.game, field));
  }

  setHideSolved(checked) {
    return this.json(this.module._zorvi_game_set_hide_solved(this.game, checked ? 1 : 0));
  }

  state() {
    return this.json(this.module._zorvi_game_state(this.game));
  }

  // The fields made from a progress that progress() gave, as from an answers file: the changes.
  startProgress(text) {
    const progress = this.stringIn(text);
    const changes = this.json(this.module._zorvi_game_start_progress(this.game, progress));
    this.module._free(progress);
    return changes;
  }

  // The answers in as few characters as start again the same: what a learning platform keeps.
  progress() {
    return this.module.UTF8ToString(this.module._zorvi_game_progress(this.game));
  }

  // {width, height}: a card picture of this natural size as the Windows player draws it.
  fittedPicture(width, height) {
    return this.json(this.module._zorvi_game_fitted_picture(this.game, width, height));
  }

  // The answers file as the Windows player writes it: code page 1252, CR LF.
  answersFile() {
    const start = this.module._zorvi_game_answers_file(this.game);
    const size = this.module._zorvi_game_answers_file_size(this.game);
    return this.module.HEAPU8.slice(start, start + size);
  }

  free() {
    this.module._zorvi_game_free(this.game);
  }
}
