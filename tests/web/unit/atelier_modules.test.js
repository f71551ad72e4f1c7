// L'atelier's ES modules as its page joins them, in the order src/authoring/CMakeLists.txt names
// them, into one module script without their import lines: every module comes after those it
// imports, each import stands on one line, and no two modules declare the same top-level name
// (in one script the second would stop the page).
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const {test} = require('node:test');

const kRoot = path.resolve(__dirname, '..', '..', '..');
const kAtelier = path.join(kRoot, 'src', 'web', 'atelier');

function listedModules() {
  const cmake = fs.readFileSync(path.join(kRoot, 'src', 'authoring', 'CMakeLists.txt'), 'utf8');
  const listed = /set\(atelierModules([^)]*)\)/.exec(cmake);
  assert.ok(listed, 'src/authoring/CMakeLists.txt names no atelierModules');
  return listed[1].split(/\s+/).filter(Boolean);
}

test('every module of src/web/atelier is listed, start.js last', () => {
  const listed = listedModules();
  const present = fs.readdirSync(kAtelier).filter((name) => name.endsWith('.js'));
  assert.deepEqual(listed.filter((name) => !name.startsWith('../')).sort(), present.sort());
  assert.equal(listed[listed.length - 1], 'start.js');
});

test('each module comes after those it imports, each import on one line', () => {
  const before = new Set();
  for (const name of listedModules()) {
    const text = fs.readFileSync(path.join(kAtelier, name), 'utf8');
    for (const line of text.split('\n').filter((row) => row.startsWith('import '))) {
      const imported = /from '\.\/([^']+)';$|from '(\.\.\/[^']+)';$/.exec(line);
      assert.ok(imported, `${name}: an import on more than one line, or of no module of the page: ${line}`);
      assert.ok(before.has(imported[1] || imported[2]), `${name} imports ${imported[1] || imported[2]}, listed after it`);
    }
    assert.doesNotMatch(text.replace(/^import .*$/mg, ''), /^\s*import\b/m, `${name}: an import across lines`);
    before.add(name);
  }
});

test('the joined modules declare each top-level name once', () => {
  const joined = listedModules().map((name) => fs.readFileSync(path.join(kAtelier, name), 'utf8')
    .split('\n').filter((line) => !line.startsWith('import ')).join('\n').replace(/^export /mg, '')).join('\n');
  // In a strict block, as at a module's top level, a name declared twice is an error before anything runs.
  assert.doesNotThrow(() => new vm.Script(`'use strict';\n{\n${joined}\n}`), 'two modules declare one name');
});
