// The platform's session on its own, over a stand-in SCORM 1.2 API that logs every call: what it
// reads when it opens, what it sends after each judged answer and when the page is left, and what
// it says when the platform refuses or cannot keep the progress.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {before, describe, test} = require('node:test');

let PlatformSession;
let findPlatformApi;
before(async () => {
  ({PlatformSession, findPlatformApi} = await import(
    pathToFileURL(path.resolve(__dirname, '..', '..', '..', 'src', 'web', 'platform.js'))));
});

// A SCORM 1.2 API holding `values`; SetValue of `refused` fails with 405.
function standInApi(values, refused = null) {
  const calls = [];
  let lastError = '0';
  return {
    calls,
    values,
    LMSInitialize: () => 'true',
    LMSGetValue: (element) => {
      calls.push(['get', element]);
      lastError = element in values ? '0' : '401';
      return values[element] ?? '';
    },
    LMSSetValue: (element, value) => {
      calls.push(['set', element, value]);
      lastError = element === refused ? '405' : '0';
      if (lastError === '0') values[element] = value;
      return lastError === '0' ? 'true' : 'false';
    },
    LMSCommit: () => (calls.push(['commit']), 'true'),
    LMSFinish: () => (calls.push(['finish']), 'true'),
    LMSGetLastError: () => lastError,
    LMSGetErrorString: (code) => (code === '405' ? 'Incorrect Data Type' : ''),
  };
}

// A game of 2 questions, the first right.
function standInGame(progress = 'Paris\nRmoe') {
  return {
    progress: () => progress,
    state: () => ({questionCount: 2, solvedCount: 1,
      questions: [{question: 1, right: true}, {question: 2, right: false}],
      fields: [{field: 1, question: 1, text: 'Paris', shown: true}, {field: 2, question: 2, text: 'Rmoe', shown: true}]}),
  };
}

const kPlatform = {'cmi.core.student_name': 'Martin, Camille', 'cmi.core.entry': 'resume',
  'cmi.student_data.mastery_score': '', 'cmi.suspend_data': 'Paris'};

describe('a learning platform\'s session', () => {
  test('finds the API in a parent window, or in the opener\'s', () => {
    const api = standInApi({});
    const top = {API: api};
    top.parent = top;
    const frame = {parent: {parent: top}};
    assert.equal(findPlatformApi(frame).api, api);
    assert.equal(findPlatformApi({parent: null, opener: frame}).version, '1.2');
    const alone = {};
    alone.parent = alone;
    assert.equal(findPlatformApi(alone), null);
  });

  test('reads the name and a resumed progress, and sends score, status, answers and progress', () => {
    const api = standInApi({...kPlatform});
    const told = [];
    let now = 10;
    const session = new PlatformSession({api, version: '1.2'}, {clock: () => now, masteryPercent: 0});
    session.tellFailuresWith((text) => told.push(text));
    assert.equal(session.learner, 'Camille Martin');
    assert.equal(session.keptProgress(), 'Paris');
    session.report(standInGame());
    assert.deepEqual(api.calls.filter(([kind]) => kind === 'set').map(([, element, value]) => `${element}=${value}`), [
      'cmi.core.score.raw=1', 'cmi.core.score.min=0', 'cmi.core.score.max=2', 'cmi.core.lesson_status=incomplete',
      'cmi.interactions.0.id=question-1', 'cmi.interactions.0.type=fill-in', 'cmi.interactions.0.student_response=Paris',
      'cmi.interactions.0.result=correct', 'cmi.interactions.1.id=question-2', 'cmi.interactions.1.type=fill-in',
      'cmi.interactions.1.student_response=Rmoe', 'cmi.interactions.1.result=wrong', 'cmi.suspend_data=Paris\nRmoe']);
    assert.deepEqual(api.calls.at(-1), ['commit']);
    now = 75.5;
    session.finish(standInGame());
    assert.equal(api.values['cmi.core.session_time'], '00:01:05.50');
    assert.equal(api.values['cmi.core.exit'], 'suspend');
    assert.deepEqual(api.calls.slice(-2), [['commit'], ['finish']]);
    session.report(standInGame());
    assert.deepEqual(api.calls.at(-1), ['finish'], 'nothing is sent once the session is over');
    assert.deepEqual(told, []);
  });

  test('a refused value is said once, with the platform\'s own words', () => {
    const api = standInApi({...kPlatform}, 'cmi.core.score.raw');
    const told = [];
    const session = new PlatformSession({api, version: '1.2'}, {clock: () => 0, masteryPercent: 0});
    session.report(standInGame());
    session.tellFailuresWith((text) => told.push(text));
    session.report(standInGame());
    assert.equal(told.length, 1);
    assert.match(told[0], /^La plateforme n'a pas enregistré vos réponses \(erreur 405 : Incorrect Data Type\)/);
  });

  test('a progress longer than SCORM 1.2 keeps is not sent, and that is said once', () => {
    const api = standInApi({...kPlatform});
    const told = [];
    const session = new PlatformSession({api, version: '1.2'}, {clock: () => 0, masteryPercent: 0});
    session.tellFailuresWith((text) => told.push(text));
    session.report(standInGame('x'.repeat(4097)));
    session.report(standInGame('x'.repeat(4097)));
    assert.equal(api.calls.some(([, element]) => element === 'cmi.suspend_data'), false);
    assert.equal(api.values['cmi.core.score.raw'], '1');
    assert.equal(told.length, 1);
    assert.match(told[0], /^La plateforme garde le score, mais vos réponses sont trop longues/);
    session.report(standInGame('x'.repeat(4096)));
    assert.equal(api.values['cmi.suspend_data'].length, 4096);
  });

  test('the platform\'s mastery score wins over the quiz\'s; without either, all right is "completed"', () => {
    const withBoth = new PlatformSession({api: standInApi({...kPlatform, 'cmi.student_data.mastery_score': '50'}),
      version: '1.2'}, {clock: () => 0, masteryPercent: 90});
    withBoth.report(standInGame());
    assert.equal(withBoth.api.values['cmi.core.lesson_status'], 'passed');  // 1 of 2 is 50 %
    const quizOnly = new PlatformSession({api: standInApi({...kPlatform}), version: '1.2'},
                                         {clock: () => 0, masteryPercent: 90});
    quizOnly.finish(standInGame());
    assert.equal(quizOnly.api.values['cmi.core.lesson_status'], 'failed');
  });
});
