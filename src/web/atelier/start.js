// L'atelier's start: loads the atelier's module from the binary the page carries, handed to its
// loader (ZorviAtelier, first in the same module script) so that it fetches nothing.
import {base64Bytes} from '../progress.js';

async function openAtelier() {
  const wasmBinary = base64Bytes(document.getElementById('zorvi-atelier-binary').textContent);
  await ZorviAtelier({wasmBinary});
  document.body.dataset.ready = 'true';
}

openAtelier();
