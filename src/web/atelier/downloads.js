// What l'atelier hands over, each made by the module from the quiz as it stands, byte for byte what
// zorvi writes from the .zip: the .zip itself (quiz.toml and its files), the quiz page, the
// platform packages (SCORM 1.2 and 2004) and the Windows program.

// [the C API's call and its values, the file's name from the description's stem, its type]
const kDownloads = {
  zip: [['zip'], (stem) => `${stem}.zip`, 'application/zip'],
  page: [['page'], (stem) => `${stem}.html`, 'text/html'],
  scorm12: [['package', 0], (stem) => `${stem}-scorm-1.2.zip`, 'application/zip'],
  scorm2004: [['package', 1], (stem) => `${stem}-scorm-2004.zip`, 'application/zip'],
  exe: [['build'], (stem) => `${stem}.exe`, 'application/vnd.microsoft.portable-executable'],
};

export function downloadName(kind, description) {
  return kDownloads[kind][1](description.replace(/\.toml$/i, ''));
}

// Makes `kind` of `quiz` (an AtelierQuiz holding the form) and hands it to the browser's
// downloads. Returns {made, messages, name}.
export function download(window, quiz, kind, description) {
  const [[call, ...values], , type] = kDownloads[kind];
  const made = quiz.run(call, ...values);
  const name = downloadName(kind, description);
  if (!made.made) return {made: false, messages: made.messages, name};
  const url = window.URL.createObjectURL(new window.Blob([made.bytes], {type}));
  const link = window.document.createElement('a');
  link.href = url;
  link.download = name;
  window.document.body.append(link);
  link.click();
  link.remove();
  window.setTimeout(() => window.URL.revokeObjectURL(url), 60000);
  return {made: true, messages: made.messages, name};
}
