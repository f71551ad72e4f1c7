// Fitting a phone photo in the atelier's module under node against zorvi natively: the .exe of a
// one-card picture quiz of that photo, made by the module's build (the module loaded once before,
// the photo given again before each run) and by `zorvi build` (its process included), runs
// alternating; the fastest of each, their ratio; a check once the photo is fitted; and the size
// of the module.
// Usage: node tests/bench/atelier_bench.js BUILD_FOLDER WORK_FOLDER PHOTO.jpg
'use strict';

const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {Atelier, atelierModulePath, loadAtelierModule} = require('../web/atelier_support');

const kRuns = 7;
const kGoal = 3;

async function main() {
  const [build, work, photo] = process.argv.slice(2);
  if (!build || !work || !photo) {
    console.error('usage: atelier_bench.js BUILD_FOLDER WORK_FOLDER PHOTO.jpg');
    process.exit(2);
  }
  fs.mkdirSync(work, {recursive: true});
  const description = 'photo.toml';
  const toml = 'title = "Une photo"\nlayout = "pictures"\n\n[[question]]\nanswer = "Photo"\npicture = "photo.jpg"\n';
  fs.writeFileSync(path.join(work, description), toml);
  fs.copyFileSync(photo, path.join(work, 'photo.jpg'));
  const zorvi = path.resolve(build, 'src', 'authoring', 'zorvi');

  await loadAtelierModule(build);
  const atelier = new Atelier(description, true);
  atelier.put(description, Buffer.from(toml));
  const photoBytes = fs.readFileSync(photo);
  let native = Infinity;
  let module = Infinity;
  let again = Infinity;
  const milliseconds = (start) => Number(process.hrtime.bigint() - start) / 1e6;
  for (let run = 0; run < kRuns; ++run) {
    let start = process.hrtime.bigint();
    execFileSync(zorvi, ['build', description, '-o', 'photo.exe'], {cwd: work, stdio: 'ignore'});
    native = Math.min(native, milliseconds(start));
    // Given again, the photo is fitted again; then a check finds it fitted.
    atelier.put('photo.jpg', photoBytes);
    start = process.hrtime.bigint();
    const built = atelier.run('build');
    module = Math.min(module, milliseconds(start));
    if (!built.made || !built.bytes.equals(fs.readFileSync(path.join(work, 'photo.exe')))) {
      throw new Error(`the module's .exe is not zorvi's: ${built.messages}`);
    }
    start = process.hrtime.bigint();
    atelier.run('check');
    again = Math.min(again, milliseconds(start));
  }
  atelier.free();
  const ratio = module / native;
  const bytes = (file) => fs.statSync(file).size;
  const modulePath = atelierModulePath(build);
  console.log('atelier: fitting a photo (a one-card picture quiz built), fastest of', kRuns);
  console.log(`  zorvi build ${native.toFixed(1)} ms, the module under node ${module.toFixed(1)} ms: ` +
              `ratio ${ratio.toFixed(2)} (goal <= ${kGoal}: ${ratio <= kGoal ? 'met' : 'NOT met'})`);
  console.log(`  a check once it is fitted (the atelier keeps it until the photo is given again): ${again.toFixed(1)} ms`);
  console.log(`  the module: ${bytes(`${modulePath}.wasm`)} bytes, its loader ${bytes(`${modulePath}.js`)} bytes`);
}

main().catch((failure) => {
  console.error(failure);
  process.exit(1);
});
