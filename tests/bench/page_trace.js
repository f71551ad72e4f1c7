// Where the time of a page's first screen goes, from Chromium's own trace: the page that
// page_bench.js writes of the 96-card quiz and the plain page of its pictures, each loaded on the
// slowed phone and at 1280 x 900 with tracing on, and the renderer's main thread summed by what it
// did (parsing, style and layout, script, compiling, painting, ...) from the navigation to the
// first screen, with the first contentful paint. The median of each figure over the runs.
// Usage: node tests/bench/page_trace.js BUILD_FOLDER WORK_FOLDER (page_bench.js's, already run)
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const [build, workGiven] = process.argv.slice(2);
const work = workGiven && path.resolve(workGiven);  // file:// addresses are absolute
if (!build || !work) {
  console.error('usage: page_trace.js BUILD_FOLDER WORK_FOLDER');
  process.exit(2);
}
process.env.ZORVI_BUILD_DIR = path.resolve(build);
const {launchBrowser} = require('../web/support');
const {firstScreenScript, kScreens} = require('./page_bench');

const kRuns = 5;
const kCategories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8', 'blink', 'loading',
  'blink.user_timing', 'disabled-by-default-v8.compile'];

// What the main thread did, by the name of the trace event that did it; time inside an event of
// no name here goes to the nearest event around it that has one, else to "other".
const kKinds = {
  TextResourceDecoder__Decode: 'decoding the page\'s text',
  ParseHTML: 'parsing HTML',
  ParseAuthorStyleSheet: 'parsing styles',
  UpdateLayoutTree: 'style',
  Layout: 'layout',
  LocalFrameView__RunPaintLifecyclePhase: 'paint',
  PrePaint: 'paint',
  Paint: 'paint',
  Layerize: 'paint',
  LocalWindowProxy__Initialize: 'script',
  EvaluateScript: 'script',
  FunctionCall: 'script',
  'v8.callFunction': 'script',
  'v8.compileModule': 'script',
  'v8.evaluateModule': 'script',
  'V8.CompileCode': 'script',
  RunMicrotasks: 'script',
  EventDispatch: 'script',
  TimerFire: 'script',
  FireAnimationFrame: 'script',
  'v8.wasm.compiledModule': 'compiling WebAssembly',
  'v8.wasm.streamFromResponseCallback': 'compiling WebAssembly',
  'wasm.SyncCompile': 'compiling WebAssembly',
  'wasm.AsyncCompile': 'compiling WebAssembly',
  ResourceFetcher__requestResource: 'reading data addresses',
  ImageResourceContent__updateImage: 'decoding pictures',
  'Decode Image': 'decoding pictures',
  ImageDecodeTask: 'decoding pictures',
  'Decode LazyPixelRef': 'decoding pictures',
  GC: 'garbage collection',
  MajorGC: 'garbage collection',
  MinorGC: 'garbage collection',
  'V8.GC_SCAVENGER': 'garbage collection',
};

function kindOf(name) {
  return kKinds[name.replace(/::/g, '__')];
}

// {kind: ms} of the main thread's time from `start` to `end` (µs), each event's own time (its
// length less that of the events inside it) given to its kind; `busy`: the whole of it.
function mainThreadTimes(events, start, end) {
  const main = events.find((event) => event.name === 'thread_name' && event.args.name === 'CrRendererMain' &&
    events.some((other) => other.pid === event.pid && other.name === 'ParseHTML'));
  const ofMain = events.filter((event) => event.pid === main.pid && event.tid === main.tid && event.ph === 'X' &&
    event.ts >= start && event.ts < end && event.dur > 0).sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const times = {busy: 0};
  const open = [];  // the events around the current one: {end, kind, inner}
  const close = (until) => {
    while (open.length > 0 && open[open.length - 1].end <= until) {
      const done = open.pop();
      times[done.kind] = (times[done.kind] || 0) + (done.length - done.inner) / 1000;
      if (open.length > 0) open[open.length - 1].inner += done.length;
    }
  };
  for (const event of ofMain) {
    close(event.ts);
    if (open.length === 0) times.busy += event.dur / 1000;
    const around = open.length > 0 ? open[open.length - 1].kind : 'other';
    open.push({end: event.ts + event.dur, length: event.dur, inner: 0, kind: kindOf(event.name) || around});
  }
  close(Infinity);
  // Pictures decode on the renderer's other threads as well.
  times['decoding pictures, other threads'] = events.filter((event) => event.pid === main.pid &&
    event.tid !== main.tid && event.ph === 'X' && event.ts >= start && event.ts < end &&
    kindOf(event.name) === 'decoding pictures').reduce((sum, event) => sum + event.dur / 1000, 0);
  return times;
}

// The quiz page's game says it runs (body[data-ready]) at this time, in ms.
const kReadyWatch = `new MutationObserver(() => {
  if (!window.__ready && document.body && document.body.dataset.ready) window.__ready = performance.now();
}).observe(document, {attributes: true, subtree: true});`;

// The three parts of a first screen, each ending at a time of the load (ms): the page read (its
// parser done), its script run (the static page has none), its pictures decoded and shown.
const kParts = ['reading the page', 'its script', 'its pictures decoded and shown'];

// One traced load: {screen, paint, ends: [ms] of each part, times: [{kind: ms}] of each part}.
async function tracedLoad(browser, page, [viewport, slowdown]) {
  const context = await browser.newContext({viewport});
  await context.addInitScript(firstScreenScript);
  await context.addInitScript(kReadyWatch);
  const tab = await context.newPage();
  if (slowdown > 1) await (await context.newCDPSession(tab)).send('Emulation.setCPUThrottlingRate', {rate: slowdown});
  await browser.startTracing(tab, {categories: kCategories});
  await tab.goto(`file://${page}`);
  const screen = await tab.evaluate(() => window.__firstScreen);
  const [read, ready, paint] = await tab.evaluate(() => [performance.getEntriesByType('navigation')[0].domInteractive,
    window.__ready, performance.getEntriesByName('first-contentful-paint')[0].startTime]);
  const events = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
  await context.close();
  const navigation = events.find((event) => event.name === 'navigationStart' && event.args?.data?.isLoadingMainFrame &&
    event.args.data.documentLoaderURL.startsWith('file:'));
  const ends = [read, ready || read, screen];
  const at = (ms) => navigation.ts + ms * 1000;
  return {screen, paint, ends, times: ends.map((end, part) => mainThreadTimes(events, at(part ? ends[part - 1] : 0), at(end)))};
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  const pages = {quiz: path.join(work, 'quiz.html'), static: path.join(work, 'static.html')};
  for (const page of Object.values(pages)) {
    if (!fs.existsSync(page)) throw new Error(`${page} is not there: run page_bench.js with the same folders first`);
  }
  const browser = await launchBrowser();
  try {
    for (const [name, screen] of Object.entries(kScreens)) {
      const runs = {quiz: [], static: []};
      for (let run = 0; run <= kRuns; ++run) {
        for (const which of ['quiz', 'static']) {
          const load = await tracedLoad(browser, pages[which], screen);
          if (run > 0) runs[which].push(load);  // the first warms the browser's caches
        }
      }
      console.log(`trace of the first screen, ${name}: medians of ${kRuns} runs, ms`);
      const row = (what, of) => console.log(`  ${what.padEnd(34)} quiz ${of(runs.quiz).toFixed(1).padStart(7)}` +
        `   static ${of(runs.static).toFixed(1).padStart(7)}`);
      row('first contentful paint', (loads) => median(loads.map((load) => load.paint)));
      const kinds = new Set(['busy', ...Object.values(kKinds), 'other', 'decoding pictures, other threads']);
      kParts.forEach((part, index) => {
        row(`${part}: ends at`, (loads) => median(loads.map((load) => load.ends[index])));
        for (const kind of kinds) {
          const of = (loads) => median(loads.map((load) => load.times[index][kind] || 0));
          if (of(runs.quiz) >= 0.5 || of(runs.static) >= 0.5) row(`  ${kind}`, of);
        }
      });
    }
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
