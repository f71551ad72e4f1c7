// A learning platform for the tests: scorm-again's runtime as the API the page finds in its
// parent window, given the platform's data in the address (?version=1.2|2004&data=JSON&launch=URL).
// Every call the page makes is logged with the error code it left; with &broken, every SetValue
// fails as a platform's full database would.
'use strict';

(() => {
  const parameters = new URLSearchParams(location.search);
  const version = parameters.get('version');
  const settings = {autocommit: false, lmsCommitUrl: false, logLevel: 5};
  const runtime = version === '2004' ? new Scorm2004API(settings) : new Scorm12API(settings);
  runtime.loadFromJSON(JSON.parse(parameters.get('data') || '{}'), '');
  const broken = parameters.has('broken');
  const calls = [];
  const errorCall = version === '2004' ? 'GetLastError' : 'LMSGetLastError';
  const setCall = version === '2004' ? 'SetValue' : 'LMSSetValue';
  const asked = ['GetLastError', 'GetErrorString', 'GetDiagnostic', 'LMSGetLastError', 'LMSGetErrorString',
    'LMSGetDiagnostic'];
  let failing = false;
  const api = new Proxy(runtime, {
    get(target, name) {
      const member = target[name];
      if (typeof member !== 'function') return member;
      return (...values) => {
        if (name === errorCall && failing) return '101';
        if (asked.includes(name)) return member.apply(target, values);
        if (broken && name === setCall) {
          failing = true;
          calls.push([name, values[0], '101']);
          return 'false';
        }
        failing = false;
        const result = member.apply(target, values);
        calls.push([name, values[0], String(target[errorCall]())]);
        return result;
      };
    },
  });
  window[version === '2004' ? 'API_1484_11' : 'API'] = api;
  window.platformCalls = calls;
  window.platformData = () => JSON.parse(JSON.stringify(runtime.cmi));
  document.getElementById('activity').src = parameters.get('launch');
})();
