// The learning platform's side of the page, in a SCORM package (zorvi scorm): finds the platform's
// API as the standard says (the window's parents, then its opener's), and tells it the pupil's
// score, status and answers after each judged answer. Without an API there is no session and the
// page plays as it does anywhere. Every call's error code is read; a failure is said once, and the
// progress stays in the browser as on any page.

const kMostParents = 500;
const kNotInitialised = '403';  // as the standard's own search: a loop of frames must end
const kFailure = 'La plateforme n\'a pas enregistré vos réponses ({}). Elles restent gardées dans ce navigateur ; ' +
                 '« Sauver » les garde aussi dans un fichier.';
const kTooLong = 'La plateforme garde le score, mais vos réponses sont trop longues pour qu\'elle les garde : elles ' +
                 'restent gardées dans ce navigateur ; « Sauver » les garde aussi dans un fichier.';

// The words of each version of the data model.
const kVersions = {
  '1.2': {
    apiName: 'API',
    suspendLimit: 4096,
    calls: {initialize: 'LMSInitialize', get: 'LMSGetValue', set: 'LMSSetValue', commit: 'LMSCommit',
            finish: 'LMSFinish', lastError: 'LMSGetLastError', errorText: 'LMSGetErrorString'},
    name: 'cmi.core.student_name',
    entry: 'cmi.core.entry',
    mastery: 'cmi.student_data.mastery_score',
    score: 'cmi.core.score',
    sessionTime: 'cmi.core.session_time',
    exit: 'cmi.core.exit',
    response: 'student_response',
    wrong: 'wrong',
    // "Martin, Camille" as a platform lists it: shown as "Camille Martin".
    shownName: (name) => name.split(',').map((part) => part.trim()).filter(Boolean).reverse().join(' '),
    masteryPercent: (value) => (value === '' ? null : Number(value)),
    timeSpan: (seconds) => {
      const two = (n) => String(Math.floor(n)).padStart(2, '0');
      return `${two(seconds / 3600)}:${two((seconds / 60) % 60)}:${two(seconds % 60)}.${two((seconds * 100) % 100)}`;
    },
    status: (values, {right, questions, mastery, leaving}) => {
      const status = mastery === null ? (right === questions ? 'completed' : 'incomplete')
                     : right * 100 >= mastery * questions ? 'passed' : leaving ? 'failed' : 'incomplete';
      values.push(['cmi.core.lesson_status', status]);
    },
    // A response is one line of text.
    responseOf: (texts) => texts.join(' / '),
  },
  '2004': {
    apiName: 'API_1484_11',
    suspendLimit: 64000,
    calls: {initialize: 'Initialize', get: 'GetValue', set: 'SetValue', commit: 'Commit', finish: 'Terminate',
            lastError: 'GetLastError', errorText: 'GetErrorString'},
    name: 'cmi.learner_name',
    entry: 'cmi.entry',
    mastery: 'cmi.scaled_passing_score',
    score: 'cmi.score',
    sessionTime: 'cmi.session_time',
    exit: 'cmi.exit',
    response: 'learner_response',
    wrong: 'incorrect',
    shownName: (name) => name.trim(),
    masteryPercent: (value) => (value === '' ? null : Number(value) * 100),
    timeSpan: (seconds) => `PT${(Math.floor(seconds * 100) / 100).toFixed(2)}S`,
    status: (values, {right, questions, mastery, leaving}) => {
      values.push(['cmi.completion_status', right === questions ? 'completed' : 'incomplete']);
      const success = mastery === null ? 'unknown'
                      : right * 100 >= mastery * questions ? 'passed' : leaving ? 'failed' : 'unknown';
      values.push(['cmi.success_status', success]);
    },
    // Several fields' texts apart by "[,]"; a text may not start with "{", which would read as its language.
    responseOf: (texts) => texts.map((text) => text.replace(/\[,\]/g, '[ ,]').replace(/^\{/, ' {')).join('[,]'),
  },
};

// The window that holds the API, the version it speaks, or null.
export function findPlatformApi(window) {
  const search = (start) => {
    let frame = start;
    for (let step = 0; frame && step < kMostParents; ++step) {
      try {
        for (const version of ['2004', '1.2']) {
          if (frame[kVersions[version].apiName]) return {api: frame[kVersions[version].apiName], version};
        }
      } catch (elsewhere) {
        return null;  // a frame of another site: no platform of ours above it
      }
      if (frame.parent === frame) break;
      frame = frame.parent;
    }
    return null;
  };
  return search(window) || (window.opener ? search(window.opener) : null);
}

export class PlatformSession {
  // `clock` gives seconds.
  constructor({api, version}, {clock, masteryPercent}) {
    this.api = api;
    this.words = kVersions[version];
    this.clock = clock;
    this.failure = null;  // the first failure said, the only one
    this.tell = null;
    this.open = this.call('initialize', '') === 'true';
    this.started = clock();
    this.learner = this.open ? this.words.shownName(this.get(this.words.name)) : '';
    const mastery = this.open ? this.get(this.words.mastery, {optional: true}) : '';
    // The platform's mastery score wins over the quiz's own.
    this.mastery = this.words.masteryPercent(mastery) ?? (masteryPercent > 0 ? masteryPercent : null);
    this.resumed = this.open && this.get(this.words.entry) === 'resume';
  }

  // The progress the platform kept, on a resume; else null (the browser's copy is used).
  keptProgress() {
    if (!this.resumed) return null;
    const kept = this.get('cmi.suspend_data', {optional: true});
    return kept === '' ? null : kept;
  }

  // After each judged answer: the score, the status, one interaction per question, the progress,
  // then a commit.
  report(game) {
    if (!this.open) return;
    this.setAll(this.values(game, false));
    this.call('commit', '');
  }

  // The page is left: the last report, the time spent, and the end of the session.
  finish(game) {
    if (!this.open) return;
    this.setAll([...this.values(game, true), [this.words.sessionTime, this.words.timeSpan(this.clock() - this.started)],
                 [this.words.exit, 'suspend']]);
    this.call('commit', '');
    this.call('finish', '');
    this.open = false;
  }

  values(game, leaving) {
    const state = game.state();
    const questions = state.questionCount;
    const right = state.solvedCount;
    const values = [[`${this.words.score}.raw`, String(right)], [`${this.words.score}.min`, '0'],
                    [`${this.words.score}.max`, String(questions)]];
    if (this.words === kVersions['2004']) values.push(['cmi.score.scaled', String(right / questions)]);
    this.words.status(values, {right, questions, mastery: this.mastery, leaving});
    for (const question of state.questions) {
      const at = `cmi.interactions.${question.question - 1}`;
      const texts = state.fields.filter((field) => field.question === question.question && field.shown)
                                .map((field) => field.text);
      values.push([`${at}.id`, `question-${question.question}`], [`${at}.type`, 'fill-in'],
                  [`${at}.${this.words.response}`, this.words.responseOf(texts)],
                  [`${at}.result`, question.right ? 'correct' : this.words.wrong]);
    }
    // Progress longer than the platform keeps is not sent: it would be refused, or cut and misread.
    const progress = game.progress();
    if (progress.length <= this.words.suspendLimit) values.push(['cmi.suspend_data', progress]);
    else this.sayOnce(kTooLong);
    return values;
  }

  setAll(values) {
    for (const [element, value] of values) this.call('set', element, value);
  }

  // An optional element the platform never set answers "not initialized" (403 in SCORM 2004): none.
  get(element, {optional = false} = {}) {
    return this.call('get', element, optional ? kNotInitialised : null) ?? '';
  }

  // Each call with its error code read at once; a failure is told once.
  call(name, ...values) {
    const allowed = name === 'get' ? values.pop() : null;
    let result;
    let code;
    try {
      result = this.api[this.words.calls[name]](...values);
      code = String(this.api[this.words.calls.lastError]());
    } catch (broken) {
      code = 'exception';
    }
    if (code === allowed) return '';
    if (code !== '0') this.failed(code);
    return result === undefined ? null : String(result);
  }

  // `tell` shows a text on the page: a failure met before there was a page to show it waits.
  tellFailuresWith(tell) {
    this.tell = tell;
    if (this.failure !== null) tell(this.failure);
  }

  sayOnce(text) {
    if (this.failure !== null) return;
    this.failure = text;
    if (this.tell) this.tell(text);
  }

  failed(code) {
    if (this.failure !== null) return;
    let text = '';
    try {
      text = String(this.api[this.words.calls.errorText](code) || '');
    } catch (broken) {
      // the code alone
    }
    this.sayOnce(kFailure.replace('{}', text ? `erreur ${code} : ${text}` : `erreur ${code}`));
  }
}

// The session of a page inside a platform, or null outside one.
export function openPlatform(window, quiz) {
  const found = findPlatformApi(window);
  if (!found) return null;
  return new PlatformSession(found, {clock: () => window.performance.now() / 1000, masteryPercent: quiz.mastery});
}
