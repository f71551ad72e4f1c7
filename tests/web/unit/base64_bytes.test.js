// The bytes of the base64 texts a page carries (the game's module, a kept progress), read by the
// page's own decoder where the browser has none of its own (the browser tests read them with
// Chromium's).
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {test} = require('node:test');

test('base64Bytes gives back every byte, at every length around a group of three', async (t) => {
  const {base64Bytes} = await import(pathToFileURL(path.resolve(__dirname, '..', '..', '..', 'src', 'web',
                                                                'progress.js')));
  const own = Uint8Array.fromBase64;
  delete Uint8Array.fromBase64;  // as a browser without it
  t.after(() => {
    if (own) Uint8Array.fromBase64 = own;
  });
  const every = Uint8Array.from({length: 256}, (_, index) => index);
  for (const length of [0, 1, 2, 3, 4, 5, 256]) {
    const bytes = every.subarray(0, length);
    assert.deepEqual(base64Bytes(Buffer.from(bytes).toString('base64')), new Uint8Array(bytes));
  }
});
