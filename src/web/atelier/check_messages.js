// The messages of zorvi check, each taken to the field of the form it is about: l'atelier wrote
// quiz.toml itself and knows which field stands on which line, and on a line of a list, in which
// columns. A message about the whole file (line 0) or a line of no field goes to the quiz as a whole.

export const kWholeQuiz = 'quiz';

// A message as a field shows it: zorvi check's line without the place and the severity it begins
// with ("quiz.toml:3:9: erreur : "), which the field and its mark say.
export function messageText(message, description) {
  const place = message.startsWith(description) ? message.slice(description.length).replace(/^(:\d+:\d+)?\s?: /, '') :
    message;
  return place.replace(/^(erreur|attention|error|warning) : /, '');
}

// Messages of several lines (what a call that could not make its file says), each shown so.
export function messageLines(messages, description) {
  return messages.split('\n').filter((line) => line.trim() !== '').map((line) => messageText(line, description))
    .join('\n');
}

// `found`: [{severity, line, column, message}] as zorvi_atelier_check gives them; `places`: where
// the description holds each field (toml_writing.js); `description`, its name. Returns field →
// [{severity, message}], in order.
export function placedMessages(found, places, description) {
  const placed = new Map();
  for (const {severity, line, column, message} of found) {
    const field = keyNamed(fieldAt(places, line, column), message);
    if (!placed.has(field)) placed.set(field, []);
    placed.get(field).push({severity, message: messageText(message, description)});
  }
  return placed;
}

// A question's keys, as zorvi check names them in a message about one that is missing.
const kQuestionKeys = ['prompt', 'reward', 'picture', 'reward_picture', 'media'];

// A message at a question's [[question]] line that names one of its keys alone (one that is
// missing, which has no line) goes to that key's field.
function keyNamed(field, message) {
  if (!/^question\.\d+$/.test(field)) return field;
  const named = kQuestionKeys.filter((key) => new RegExp(`(^|[^\\w])${key}([^\\w]|$)`).test(message));
  return named.length === 1 ? `${field}.${named[0]}` : field;
}

// The narrowest place on that line that holds the column; else the line's own field.
function fieldAt(places, line, column) {
  let best = null;
  for (const place of places) {
    if (place.line !== line || column < place.from || column > place.to) continue;
    if (best === null || place.to - place.from < best.to - best.from) best = place;
  }
  if (best) return best.field;
  const onLine = places.find((place) => place.line === line);
  return onLine ? onLine.field : kWholeQuiz;
}

export function countBySeverity(found) {
  return {
    errors: found.filter((message) => message.severity === 'error').length,
    warnings: found.filter((message) => message.severity !== 'error').length,
  };
}
