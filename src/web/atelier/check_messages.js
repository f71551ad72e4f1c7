// The messages of zorvi check, each taken to the field of the form it is about: l'atelier wrote
// quiz.toml itself and knows which field stands on which line, and on a line of a list, in which
// columns. A message about the whole file (line 0) or a line of no field goes to the quiz as a whole.

export const kWholeQuiz = 'quiz';

// `found`: [{severity, line, column, message}] as zorvi_atelier_check gives them; `places`: where
// the description holds each field (toml_writing.js). Returns field → [{severity, message}], in order.
export function placedMessages(found, places) {
  const placed = new Map();
  for (const {severity, line, column, message} of found) {
    const field = fieldAt(places, line, column);
    if (!placed.has(field)) placed.set(field, []);
    placed.get(field).push({severity, message});
  }
  return placed;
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
