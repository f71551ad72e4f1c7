// Plays the games that game_transcript wrote through the WebAssembly build of the game, driven by
// the page's own game.js with the same calls in the same order, and requires what the native
// transcript holds: the same JSON at every step, the same answers file byte for byte.
// Usage: node differential.js zorvi_game.js INPUTS.json TRANSCRIPT.txt
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {pathToFileURL} = require('node:url');

const kGameScript = path.resolve(__dirname, '..', '..', 'src', 'web', 'game.js');

function hex(bytes) {
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

// What the game answered to one step; typing without judging answers nothing.
function playStep(game, step) {
  if (step.action === 'hide' || step.action === 'show') return game.setHideSolved(step.action === 'hide');
  if (step.action === 'judge') return game.judge(step.field);
  if (step.action === 'try') return game.tryInUnsolvedFields(step.field, step.text);
  game.edit(step.field, step.text);
  return step.action === 'type' ? game.judge(step.field) : '';
}

// The lines of the transcript, each its kind and what followed it, read as JSON where it is.
function transcriptLines(text) {
  return text.split('\n').filter((line) => line !== '').map((line) => {
    const space = line.indexOf(' ');
    const [kind, rest] = space < 0 ? [line, ''] : [line.slice(0, space), line.slice(space + 1)];
    return [kind, ['state', 'fitted', 'start', 'step'].includes(kind) && rest !== '' ? JSON.parse(rest) : rest];
  });
}

function play(PlayedGame, module, inputs, pictureSizes) {
  const game = new PlayedGame(module, inputs);
  // The rows' geometry is the Windows panel's; the page does not set it, so game.js has no call for it.
  inputs.rowHeights.forEach((height, row) => module._zorvi_game_set_row_height(game.game, row, height));
  module._zorvi_game_set_content_height(game.game, inputs.contentHeight);
  const lines = [['game', inputs.name], ['state', game.state()],
    ['fitted', pictureSizes.map(([width, height]) => game.fittedPicture(width, height))],
    ['start', game.start(inputs.answersFile === null ? null : Uint8Array.from(inputs.answersFile))]];
  for (const step of inputs.steps) lines.push(['step', playStep(game, step)]);
  lines.push(['answers', hex(game.answersFile())], ['state', game.state()]);
  game.free();
  return lines;
}

async function main() {
  const [modulePath, inputsPath, transcriptPath] = process.argv.slice(2);
  const {PlayedGame} = await import(pathToFileURL(kGameScript));
  // The module is handed to its loader, as the page does: the loader would fetch it otherwise.
  const wasmBinary = fs.readFileSync(modulePath.replace(/\.js$/, '.wasm'));
  const module = await require(path.resolve(modulePath))({wasmBinary});
  const {games, pictureSizes} = JSON.parse(fs.readFileSync(inputsPath, 'utf8'));
  const expected = transcriptLines(fs.readFileSync(transcriptPath, 'utf8'));
  const actual = games.flatMap((inputs) => play(PlayedGame, module, inputs, pictureSizes));
  for (let k = 0; k < Math.max(expected.length, actual.length); ++k) {
    assert.deepEqual(actual[k], expected[k], `line ${k + 1}: the WebAssembly game differs from the native one`);
  }
  console.log(`${games.length} games, ${actual.length} lines: the WebAssembly game answers as the native one`);
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
