// Plays the games that game_transcript wrote through the WebAssembly build of the game, with the
// same calls in the same order, and requires the transcript it wrote, byte for byte.
// Usage: node differential.js zorvi_game.js INPUTS.json TRANSCRIPT.txt
'use strict';
const fs = require('fs');

function bytesIn(module, bytes) {
  const pointer = module._malloc(Math.max(bytes.length, 1));
  module.HEAPU8.set(bytes, pointer);
  return pointer;
}

function stringIn(module, text) {
  const size = module.lengthBytesUTF8(text) + 1;
  const pointer = module._malloc(size);
  module.stringToUTF8(text, pointer, size);
  return pointer;
}

function hex(bytes) {
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

// What the API answered to one step; typing without judging answers nothing.
function playStep(module, played, step) {
  if (step.action === 'hide' || step.action === 'show') {
    return module.UTF8ToString(module._zorvi_game_set_hide_solved(played, step.action === 'hide' ? 1 : 0));
  }
  if (step.action === 'judge') return module.UTF8ToString(module._zorvi_game_judge(played, step.field));
  const text = stringIn(module, step.text);
  let changes = '';
  if (step.action === 'type') {
    changes = module.UTF8ToString(module._zorvi_game_type(played, step.field, text));
  } else {
    module._zorvi_game_edit(played, step.field, text);
  }
  module._free(text);
  return changes;
}

function play(module, game) {
  const content = bytesIn(module, game.content);
  const codes = bytesIn(module, game.codes);
  const lists = bytesIn(module, game.answerLists);
  const played = module._zorvi_game_new(content, game.content.length, codes, game.codes.length, lists,
    game.answerLists.length);
  module._free(content);
  module._free(codes);
  module._free(lists);
  game.rowHeights.forEach((height, row) => module._zorvi_game_set_row_height(played, row, height));
  module._zorvi_game_set_content_height(played, game.contentHeight);
  const lines = [`game ${game.name}`, `state ${module.UTF8ToString(module._zorvi_game_state(played))}`];
  let file = 0;
  let fileSize = 0;
  if (game.answersFile !== null) {
    file = bytesIn(module, game.answersFile);
    fileSize = game.answersFile.length;
  }
  lines.push(`start ${module.UTF8ToString(module._zorvi_game_start(played, file, fileSize))}`);
  if (file !== 0) module._free(file);
  for (const step of game.steps) lines.push(`step ${playStep(module, played, step)}`);
  const answers = module._zorvi_game_answers_file(played);
  const size = module._zorvi_game_answers_file_size(played);
  lines.push(`answers ${hex(module.HEAPU8.subarray(answers, answers + size))}`);
  lines.push(`state ${module.UTF8ToString(module._zorvi_game_state(played))}`);
  module._zorvi_game_free(played);
  return lines.join('\n') + '\n';
}

async function main() {
  const [modulePath, inputsPath, transcriptPath] = process.argv.slice(2);
  // The module is handed to its loader, as the page does: the loader would fetch it otherwise.
  const wasmBinary = fs.readFileSync(modulePath.replace(/\.js$/, '.wasm'));
  const module = await require(require('path').resolve(modulePath))({ wasmBinary });
  const { games } = JSON.parse(fs.readFileSync(inputsPath, 'utf8'));
  const expected = fs.readFileSync(transcriptPath, 'utf8').split('\n');
  const actual = games.map((game) => play(module, game)).join('').split('\n');
  for (let k = 0; k < Math.max(expected.length, actual.length); ++k) {
    if (expected[k] !== actual[k]) {
      console.error(`line ${k + 1} differs\n native: ${expected[k]}\n   wasm: ${actual[k]}`);
      process.exit(1);
    }
  }
  console.log(`${games.length} games, ${actual.length - 1} lines: the WebAssembly game answers as the native one`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
