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
// [exit code, stderr, stdout].
function zorvi(folder, args, french = true) {
  const language = french ? {LC_ALL: '', LANG: 'fr_FR.UTF-8'} : {LC_ALL: 'C', LANG: 'C'};
  const run = spawnSync(kZorvi, args, {cwd: folder, encoding: 'utf8', timeout: 120000,
    env: {...process.env, ...language, LANGUAGE: ''}});
  return [run.status, run.stderr, run.stdout];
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

// A .zip of `folder` by Python's archiver: of the folder itself (its name as the archive's one
// folder, with a folder entry), or of its files at the top.
function zipOf(folder, atTop) {
  const zip = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'zorvi-atelier-zip-')), `${path.basename(folder)}.zip`);
  const [cwd, names] = atTop ? [folder, fs.readdirSync(folder)] : [path.dirname(folder), [path.basename(folder)]];
  const run = spawnSync('/usr/bin/python3', ['-m', 'zipfile', '-c', zip, ...names], {cwd, encoding: 'utf8'});
  assert.equal(run.status, 0, run.stderr);
  return fs.readFileSync(zip);
}

function unzipped(zip) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvi-atelier-unzipped-'));
  fs.writeFileSync(path.join(folder, 'quiz.zip'), zip);
  const run = spawnSync('/usr/bin/python3', ['-m', 'zipfile', '-e', 'quiz.zip', 'out'], {cwd: folder, encoding: 'utf8'});
  assert.equal(run.status, 0, run.stderr);
  return path.join(folder, 'out');
}

// The files a description names, in its order, each once.
function namedFiles(toml) {
  const names = [...toml.matchAll(/^(?:picture|reward_picture|media) = "([^"]+)"/gm)].map((found) => found[1]);
  return [...new Set(names)];
}

describe('the atelier opens a quiz given whole', () => {
  for (const name of examples()) {
    const folder = path.join(kExamples, name);
    const toml = fs.readFileSync(path.join(folder, `${name}.toml`), 'utf8');
    for (const atTop of [false, true]) {
      test(`${name}: a .zip of ${atTop ? 'its files' : 'its folder'} gives its description, questions and files`, () => {
        const atelier = new Atelier('quiz.toml', true);
        const opened = atelier.run('open', `${name}.zip`, zipOf(folder, atTop));
        assert.ok(opened.made, opened.messages);
        const {description, quiz, files} = JSON.parse(opened.bytes);
        assert.equal(description, `${name}.toml`);
        assert.equal(quiz.title, toml.match(/^title = "(.*)"/m)[1]);
        assert.equal(quiz.question.length, toml.match(/^\[\[question\]\]$/gm).length);
        assert.ok(quiz.question.every((question) => typeof question.answer === 'string' || Array.isArray(question.answer)));
        assert.deepEqual(files, namedFiles(toml));
        assert.ok(atelier.run('file', 'quiz.toml').bytes.equals(Buffer.from(toml)));
        for (const file of files) assert.ok(atelier.run('file', file).bytes.equals(fs.readFileSync(path.join(folder, file))), file);
        atelier.free();
      });
    }

    test(`${name}: the .exe zorvi builds gives what zorvi unpack writes`, () => {
      const out = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvi-atelier-exe-'));
      const exe = path.join(out, `${name}.exe`);
      assert.equal(zorvi(folder, ['build', `${name}.toml`, '-o', exe])[0], 0);
      assert.equal(zorvi(out, ['unpack', exe, '-o', 'unpacked'])[0], 0);
      const unpacked = path.join(out, 'unpacked');
      const atelier = new Atelier('quiz.toml', true);
      const opened = atelier.run('open', `${name}.exe`, fs.readFileSync(exe));
      assert.ok(opened.made, opened.messages);
      const {description, quiz, files} = JSON.parse(opened.bytes);
      assert.equal(description, `${name}.toml`);
      const written = fs.readFileSync(path.join(unpacked, `${name}.toml`));
      assert.ok(atelier.run('file', 'quiz.toml').bytes.equals(written), 'the description differs from zorvi unpack\'s');
      assert.equal(quiz.question.length, toml.match(/^\[\[question\]\]$/gm).length);
      assert.deepEqual([...files].sort(), fs.readdirSync(unpacked).filter((file) => file !== `${name}.toml`).sort());
      for (const file of files) assert.ok(atelier.run('file', file).bytes.equals(fs.readFileSync(path.join(unpacked, file))), file);
      // And it builds the same program again.
      assert.ok(atelier.run('build').bytes.equals(fs.readFileSync(exe)));
      atelier.free();
    });
  }

  const folder = path.join(kExamples, 'couleurs');
  const archive = (entries) => {
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvi-atelier-entries-'));
    for (const [name, text] of Object.entries(entries)) {
      fs.mkdirSync(path.dirname(path.join(scratch, name)), {recursive: true});
      fs.writeFileSync(path.join(scratch, name), text);
    }
    return zipOf(scratch, true);
  };
  const refused = [
    ['a file of another kind', 'couleurs.txt', Buffer.from('title = "x"\n'),
     'couleurs.txt: erreur : n\'est ni un .zip d\'une description de quiz et de ses fichiers, ni un programme de quiz (.exe) fait par zorvi\n'],
    ['a .zip that is none', 'couleurs.zip', Buffer.from('PK not really'), 'couleurs.zip: erreur : n\'est pas une archive ZIP\n'],
    ['a .zip of no description', 'photos.ZIP', archive({'rouge.png': 'x', 'a/b/quiz.toml': 'title = "x"\n'}),
     'photos.ZIP: erreur : ne contient pas de description de quiz : un fichier .toml à sa racine ou dans un dossier\n'],
    ['a .zip of two descriptions', 'deux.zip', archive({'a.toml': 'title = "a"\n', 'b/b.toml': 'title = "b"\n'}),
     'deux.zip: erreur : contient plusieurs descriptions de quiz (a.toml, b/b.toml) : n\'en laissez qu\'une\n'],
    ['a description that is no TOML', 'faux.zip', archive({'faux/faux.toml': 'title = "x"\nlayout = \n'}),
     'faux.toml:2:10: erreur : '],
    ['a program that holds no quiz', 'lecteur.exe', fs.readFileSync(path.join(kBuild, 'windows', 'bin', 'zorvi-player.exe')),
     'lecteur.exe: erreur : ce programme ne contient pas de quiz\n'],
  ];
  for (const [what, name, bytes, said] of refused) {
    test(`${what} is refused, and the atelier keeps its quiz`, () => {
      const atelier = atelierOf(folder, 'couleurs.toml');
      const opened = atelier.run('open', name, bytes);
      assert.equal(opened.made, false);
      assert.ok(opened.messages.startsWith(said), opened.messages);
      assert.equal(opened.bytes.length, 0);
      assert.ok(atelier.run('file', 'couleurs.toml').bytes.equals(fs.readFileSync(path.join(folder, 'couleurs.toml'))));
      assert.ok(atelier.run('build').made);
      atelier.free();
    });
  }

  test('the description\'s values come as TOML has them: texts, integers, booleans, lists', () => {
    const toml = 'title = "Été — «\\u00e9» \\"x\\"\\ttab"\nanswers = 2\nscramble = false\ncodes = ["A", "B"]\n\n' +
      '[[question]]\nanswer = ["Paris", "paris"]\nanswer2 = "-"\n\n[[question]]\nanswer = "Rome"\nanswer2 = "Roma"\n';
    const atelier = new Atelier('quiz.toml', true);
    const opened = atelier.run('open', 'q.zip', archive({'q/q.toml': toml}));
    atelier.free();
    assert.ok(opened.made, opened.messages);
    assert.deepEqual(JSON.parse(opened.bytes), {description: 'q.toml', files: [], quiz: {
      title: 'Été — «é» "x"\ttab', answers: 2, scramble: false, codes: ['A', 'B'],
      question: [{answer: ['Paris', 'paris'], answer2: '-'}, {answer: 'Rome', answer2: 'Roma'}]}});
  });

  test('a file named in another letter case, as Windows finds it, is taken by the description\'s name', () => {
    const toml = 'title = "x"\nlayout = "pictures"\n[[question]]\nanswer = "Rouge"\npicture = "photos/rouge.png"\n';
    const red = fs.readFileSync(path.join(folder, 'rouge.png'));
    const atelier = new Atelier('quiz.toml', true);
    const opened = atelier.run('open', 'q.zip', archive({'q/q.toml': toml, 'q/Photos/ROUGE.png': red}));
    assert.ok(opened.made, opened.messages);
    assert.deepEqual(JSON.parse(opened.bytes).files, ['photos/rouge.png']);
    assert.equal(opened.messages, 'Photos/ROUGE.png est pris comme photos/rouge.png, le nom que lui donne la description\n');
    assert.ok(atelier.run('file', 'photos/rouge.png').bytes.equals(red));
    assert.ok(atelier.run('check').made);
    atelier.free();
  });

  test('a file it does not hold is none', () => {
    const atelier = atelierOf(folder, 'couleurs.toml');
    for (const [name, said] of [['bleu.gif', null], ['jaune.png', 'jaune.png: erreur : n\'existe pas\n'],
                                ['../couleurs.toml', '../couleurs.toml: erreur : n\'existe pas\n']]) {
      const file = atelier.run('file', name);
      assert.equal(file.made, said === null, name);
      if (said) assert.equal(file.messages, said);
    }
    atelier.free();
  });
});

describe('the atelier\'s .zip is the quiz zorvi builds', () => {
  for (const name of examples()) {
    test(`${name}: unzipped, zorvi builds what the atelier builds, and the atelier opens it again`, () => {
      const folder = path.join(kExamples, name);
      const atelier = atelierOf(folder, `${name}.toml`);
      const zip = atelier.run('zip');
      const built = atelier.run('build');
      atelier.free();
      assert.ok(zip.made, zip.messages);
      const quiz = path.join(unzipped(zip.bytes), name);
      assert.deepEqual(fs.readdirSync(quiz).sort(), [`${name}.toml`, ...namedFiles(fs.readFileSync(path.join(folder, `${name}.toml`), 'utf8'))].sort());
      const exe = path.join(quiz, `${name}.exe`);
      assert.equal(zorvi(quiz, ['build', `${name}.toml`, '-o', exe])[0], 0);
      assert.ok(built.bytes.equals(fs.readFileSync(exe)), 'zorvi builds another program from the .zip');

      const again = new Atelier(`${name}.toml`, true);
      assert.ok(again.run('open', `${name}.zip`, zip.bytes).made);
      assert.ok(again.run('build').bytes.equals(built.bytes));
      again.free();
    });
  }
});

describe('the atelier tries answers as zorvi try does', () => {
  const cases = [
    ['capitales', '1', 'Paris'],
    ['capitales', '2', 'rome '],
    ['capitales', '3', 'Berlni'],
    ['capitales', '3', ''],
    ['capitales', '4', 'Madrid Madrid Madrid Madrid Madrid Madrid Madrid Madrid Madrid Madrid'],
    ['capitales', '2', 'Rome 日本'],
    ['capitales', '9', 'Paris'],
    ['capitales', '1.2', 'Paris'],
    ['capitales', 'trois', 'Paris'],
    ['couleurs', '2', 'vert'],
    ['couleurs', '1', ''],
    ['formes', '1', ''],
  ];
  for (const [name, choice, text] of cases) {
    for (const french of [true, false]) {
      test(`${name} ${choice} "${text}" in ${french ? 'French' : 'English'}`, () => {
        const folder = path.join(kExamples, name);
        const atelier = atelierOf(folder, `${name}.toml`, french);
        const tried = atelier.run('try', choice, text);
        atelier.free();
        const [code, errors, said] = zorvi(folder, ['try', `${name}.toml`, choice, ...(text ? [text] : [])], french);
        assert.equal(tried.messages, said + errors);
        assert.equal(tried.made, code === 0);
      });
    }
  }

  test('a faulty description: the messages zorvi try gives', () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvi-atelier-try-'));
    fs.writeFileSync(path.join(folder, 'quiz.toml'), 'title = "x"\nlayot = "list"\n[[question]]\nanswer = "Paris"\n');
    const atelier = atelierOf(folder, 'quiz.toml');
    const tried = atelier.run('try', '1', 'Paris');
    atelier.free();
    const [code, errors] = zorvi(folder, ['try', 'quiz.toml', '1', 'Paris']);
    assert.equal(code, 1);
    assert.equal(tried.made, false);
    assert.equal(tried.messages, errors);
  });
});

describe('the atelier\'s check places each message at its field', () => {
  // [description, the places of its messages as [line, column] (0: the file as a whole)].
  const cases = [
    ['title = "Les capitales"\nlayout = \n[[question]]\n', [[2, 10]]],
    ['title = "Les capitales"\nlayot = "list"\n\n[[question]]\nanswer = "Paris"\n', [[2, 1]]],
    // Right answers too long for a SCORM 1.2 platform to keep: a note on the quiz as a whole.
    ['title = "Les capitales"\n' + Array.from({length: 90}, (_, i) =>
      `[[question]]\nanswer = "${`Constantinople${String(i).padStart(2, '0')}`.repeat(3)}"\n`).join(''), [[0, 0]]],
    ['layout = "pictures"\n[[question]]\nanswer = "Paris"\npicture = "paris.jpg"\n', [[1, 1], [4, 11]]],
  ];
  for (const [text, places] of cases) {
    test(`${JSON.stringify(text.split('\n')[1])}: as zorvi check prints them, with their lines and columns`, () => {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvi-atelier-places-'));
      fs.writeFileSync(path.join(folder, 'quiz.toml'), text);
      const atelier = atelierOf(folder, 'quiz.toml');
      const checked = atelier.run('check');
      atelier.free();
      const found = JSON.parse(checked.bytes);
      assert.equal(found.map(({message}) => `${message}\n`).join(''), checked.messages);
      assert.equal(checked.messages, zorvi(folder, ['check', 'quiz.toml'])[1]);
      for (const {severity, line, column, message} of found) {
        const place = line === 0 ? 'quiz.toml: ' : `quiz.toml:${line}:${column}: `;
        assert.ok(message.startsWith(`${place}${severity === 'error' ? 'erreur' : 'attention'} : `), message);
      }
      for (const [line, column] of places) {
        assert.ok(found.some((entry) => entry.line === line && entry.column === column), `nothing at ${line}:${column}`);
      }
    });
  }
});

describe('the atelier fits each picture once, until it is given again', () => {
  test('a picture given anew is fitted anew, and what was fitted before stays as zorvi writes it', () => {
    const folder = path.join(kExamples, 'couleurs');
    const atelier = atelierOf(folder, 'couleurs.toml');
    const first = atelier.run('build');
    assert.ok(atelier.run('build').bytes.equals(first.bytes), 'the pictures fitted before give the same program');
    // vert.jpg becomes another photo (a JPEG still): its card, and the reward picture fitted to it, change.
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvi-atelier-again-'));
    for (const name of fs.readdirSync(folder)) fs.copyFileSync(path.join(folder, name), path.join(copy, name));
    fs.copyFileSync(path.join(folder, 'etoile-vert.jpg'), path.join(copy, 'vert.jpg'));
    assert.ok(atelier.put('./vert.jpg', fs.readFileSync(path.join(copy, 'vert.jpg'))));
    const page = atelier.run('page');
    const again = atelier.run('build');
    atelier.free();
    assert.ok(again.made, again.messages);
    assert.ok(!again.bytes.equals(first.bytes));
    const exe = path.join(copy, 'couleurs.exe');
    assert.equal(zorvi(copy, ['build', 'couleurs.toml', '-o', exe])[0], 0);
    assert.ok(again.bytes.equals(fs.readFileSync(exe)), 'the program differs from zorvi build\'s');
    const html = path.join(copy, 'couleurs.html');
    assert.equal(zorvi(copy, ['html', 'couleurs.toml', '-o', html])[0], 0);
    assert.ok(page.bytes.equals(fs.readFileSync(html)), 'the page differs from zorvi html\'s');
  });
});
