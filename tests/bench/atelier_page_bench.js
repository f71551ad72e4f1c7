// L'atelier's page as `zorvi atelier` writes it, opened in headless Chromium: the time from the
// start of the navigation to the page saying it is ready (body[data-ready], its module loaded),
// on a phone whose CPU is slowed 4 times and on a desktop, each run in a fresh context; and what
// the page weighs, part by part.
// Usage: node tests/bench/atelier_page_bench.js BUILD_FOLDER WORK_FOLDER
'use strict';

const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const [build, work] = process.argv.slice(2);
if (!build || !work) {
  console.error('usage: atelier_page_bench.js BUILD_FOLDER WORK_FOLDER');
  process.exit(2);
}
process.env.ZORVI_BUILD_DIR = path.resolve(build);
const {DESKTOP, launchBrowser} = require('../web/support');
const {atelierModulePath} = require('../web/atelier_support');

// [viewport, CPU slowed by, goal in ms].
const kScreens = {
  'phone 390 x 844, CPU / 4': [{width: 390, height: 844}, 4, 2000],
  'desktop 1280 x 900': [DESKTOP, 1, null],
};
const kRuns = 9;
const kWeightGoal = 3 * 1024 * 1024;

// The moment the page says it is ready, in ms from the start of its navigation.
const kReady = `
  window.__ready = new Promise((resolve) => {
    const observer = new MutationObserver(() => {
      if (document.body && document.body.dataset.ready === 'true') {
        observer.disconnect();
        resolve(performance.now());
      }
    });
    observer.observe(document, {attributes: true, subtree: true, attributeFilter: ['data-ready']});
  });`;

async function readyTime(browser, page, [viewport, slowdown]) {
  const context = await browser.newContext({viewport});
  await context.addInitScript(kReady);
  const tab = await context.newPage();
  if (slowdown > 1) await (await context.newCDPSession(tab)).send('Emulation.setCPUThrottlingRate', {rate: slowdown});
  await tab.goto(`file://${page}`);
  const ready = await tab.evaluate(() => window.__ready);
  await context.close();
  return ready;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const kilobytes = (bytes) => `${(bytes / 1024).toFixed(0).padStart(6)} KB`;

async function main() {
  fs.mkdirSync(work, {recursive: true});
  const page = path.resolve(work, 'zorvi-atelier.html');
  execFileSync(path.join(build, 'src', 'authoring', 'zorvi'), ['atelier', '-o', page], {stdio: ['ignore', 'ignore', 'inherit']});
  const browser = await launchBrowser();
  try {
    console.log(`atelier page: opening to data-ready, ${kRuns} runs each in Chromium ${await browser.version()}`);
    for (const [name, screen] of Object.entries(kScreens)) {
      await readyTime(browser, page, screen);  // warms the browser's own caches
      const runs = [];
      for (let run = 0; run < kRuns; ++run) runs.push(await readyTime(browser, page, screen));
      const goal = screen[2] ? ` (goal < ${screen[2]} ms: ${Math.min(...runs) < screen[2] ? 'met' : 'NOT met'})` : '';
      console.log(`  ${name.padEnd(26)} fastest ${Math.min(...runs).toFixed(0).padStart(5)} ms` +
                  `   median ${median(runs).toFixed(0).padStart(5)} ms${goal}`);
    }
  } finally {
    await browser.close();
  }
  const html = fs.readFileSync(page);
  const binary = fs.statSync(`${atelierModulePath(build)}.wasm`).size;
  const loader = fs.statSync(`${atelierModulePath(build)}.js`).size;
  console.log(`  page weight              ${kilobytes(html.length)}   (goal < 3 MB: ${html.length < kWeightGoal ? 'met' : 'NOT met'};` +
              ` ${kilobytes(zlib.gzipSync(html, {level: 9}).length).trim()} gzipped)`);
  console.log(`    the module in base64   ${kilobytes(Math.ceil(binary / 3) * 4)}   (the module ${kilobytes(binary).trim()})`);
  console.log(`    its loader             ${kilobytes(loader)}`);
  console.log(`    markup, style, scripts ${kilobytes(html.length - Math.ceil(binary / 3) * 4 - loader)}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
