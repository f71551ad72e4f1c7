// The atelier's module (the authoring code in WebAssembly) under node: fed an example's quiz.toml
// and files as bytes, it writes the .exe, the page and the SCORM packages that the native zorvi
// writes from the same folder, byte for byte, and it checks a faulty description with the
// messages of zorvi check. Media a page can carry only once converted are refused, with what to
// do instead.
'use strict';

const assert = require('node:assert/strict');
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {before, describe, test} = require('node:test');
const {Atelier, loadAtelierModule, undated} = require('./atelier_support');

const kRoot = path.resolve(__dirname, '..', '..');
const kBuild = process.env.ZORVI_BUILD_DIR || path.join(kRoot, 'build');
const kZorvi = path.join(kBuild, 'src', 'authoring', 'zorvi');
const kExamples = path.join(kRoot, 'examples');

before(async () => {
  await loadAtelierModule(kBuild);
});

function atelierOf(folder, description, french = true) {
  const atelier = new Atelier(description, french);
  for (const name of fs.readdirSync(folder)) assert.equal(atelier.put(name, fs.readFileSync(path.join(folder, name))), 1);
  return atelier;
}

// What zorvi writes, run in the description's folder as an author would, in French or in English:
// [exit code, stderr].
function zorvi(folder, args, french = true) {
  const language = french ? {LC_ALL: '', LANG: 'fr_FR.UTF-8'} : {LC_ALL: 'C', LANG: 'C'};
  const run = spawnSync(kZorvi, args, {cwd: folder, encoding: 'utf8', timeout: 120000,
    env: {...process.env, ...language, LANGUAGE: ''}});
  return [run.status, run.stderr];
}

// The media a page takes only once converted (MIDI, AVI, MPEG, WMV), told from their first bytes.
function needsConverting(bytes) {
  const text = (from, to) => bytes.subarray(from, to).toString('latin1');
  return text(0, 4) === 'MThd' || (text(0, 4) === 'RIFF' && text(8, 12) === 'AVI ') ||
    (bytes.length > 4 && bytes[0] === 0 && bytes[1] === 0 && bytes[2] === 1 && (bytes[3] === 0xba || bytes[3] === 0xb3)) ||
    bytes.subarray(0, 4).equals(Buffer.from([0x30, 0x26, 0xb2, 0x75]));
}

function examples() {
  return fs.readdirSync(kExamples).filter((name) => fs.existsSync(path.join(kExamples, name, `${name}.toml`)));
}

function convertedMedia(folder) {
  return fs.readdirSync(folder).filter((name) => needsConverting(fs.readFileSync(path.join(folder, name))));
}

describe('the atelier writes what zorvi writes', () => {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvi-atelier-'));
  for (const name of examples()) {
    const folder = path.join(kExamples, name);
    const description = `${name}.toml`;
    test(`${name}: the .exe as zorvi build writes it`, () => {
      const atelier = atelierOf(folder, description);
      const built = atelier.run('build');
      atelier.free();
      assert.ok(built.made, built.messages);
      const exe = path.join(out, `${name}.exe`);
      assert.equal(zorvi(folder, ['build', description, '-o', exe])[0], 0);
      assert.ok(built.bytes.equals(fs.readFileSync(exe)), 'the .exe differs from zorvi build\'s');
    });

    if (convertedMedia(folder).length > 0) {
      test(`${name}: no page, and at each card what to do instead`, () => {
        const atelier = atelierOf(folder, description);
        const page = atelier.run('page');
        const checked = atelier.run('check');
        atelier.free();
        assert.equal(page.made, false);
        for (const media of convertedMedia(folder)) {
          // A song can be given as MP3; a video only converted by zorvi html, MP4 being no file zorvi takes.
          const instead = /\.mid$/.test(media) ? 'donnez plutôt un fichier MP3' : 'zorvi html fait la page avec ffmpeg';
          for (const messages of [page.messages, checked.messages]) {
            assert.match(messages, new RegExp(`${media}.*aucun convertisseur ne tourne dans un navigateur : ${instead}`));
          }
        }
        assert.equal(checked.made, true, 'the .exe carries them: the check finds no error');
      });
      continue;
    }

    test(`${name}: the page and both SCORM packages as zorvi html and zorvi scorm write them`, () => {
      const atelier = atelierOf(folder, description);
      const page = atelier.run('page');
      const scorm12 = atelier.run('package', 0);
      const scorm2004 = atelier.run('package', 1);
      atelier.free();
      const html = path.join(out, name, `${name}.html`);
      fs.mkdirSync(path.dirname(html), {recursive: true});
      assert.equal(zorvi(folder, ['html', description, '-o', html])[0], 0);
      assert.ok(page.made, page.messages);
      assert.ok(page.bytes.equals(fs.readFileSync(html)), 'the page differs from zorvi html\'s');
      for (const [version, made] of [['1.2', scorm12], ['2004', scorm2004]]) {
        const zip = path.join(out, `${name}-${version}.zip`);
        assert.equal(zorvi(folder, ['scorm', description, '--version', version, '-o', zip])[0], 0);
        assert.ok(made.made, made.messages);
        assert.ok(undated(made.bytes).equals(undated(fs.readFileSync(zip))),
          `the SCORM ${version} package differs from zorvi scorm's beyond the dates of its files`);
      }
    });
  }
});

describe('the atelier checks as zorvi check does', () => {
  const faulty = {
    'a description that is no TOML': 'title = "Les capitales"\nlayout = \n[[question]]\n',
    'a description of faulty values': [
      'title = "Les capitales"', 'layot = "list"', 'reward = "picture"', '', '[[question]]', 'answer = "Paris"',
      'prompt = "La capitale de la France"', 'picture = "paris.jpg"', '', '[[question]]',
      `answer = "${'Paris'.repeat(12)}"`, 'prompt = ""', '',
      '[[question]]', 'answer = ["Lisbonne", "lisbonne"]', 'prompt = "La capitale du Portugal"', ''].join('\n'),
  };
  for (const [name, text] of Object.entries(faulty)) {
    test(`${name}: the same located messages, in French and in English`, () => {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvi-atelier-check-'));
      fs.writeFileSync(path.join(folder, 'quiz.toml'), text);
      for (const french of [true, false]) {
        const atelier = atelierOf(folder, 'quiz.toml', french);
        const checked = atelier.run('check');
        atelier.free();
        const [code, messages] = zorvi(folder, ['check', 'quiz.toml'], french);
        assert.equal(code, 1);
        assert.equal(checked.made, false);
        assert.match(checked.messages, /^quiz\.toml:\d+:\d+: /m);
        assert.equal(checked.messages, messages);
      }
    });
  }

  test('a name outside the quiz\'s folder is refused', () => {
    const atelier = new Atelier('quiz.toml', true);
    for (const name of ['', '/etc/passwd', '../quiz.toml', 'photos/../../x.png']) {
      assert.equal(atelier.put(name, Buffer.from('x')), 0, name);
    }
    assert.equal(atelier.put('photos/../paris.jpg', Buffer.from('x')), 1);
    atelier.free();
  });
});
