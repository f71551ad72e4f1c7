// Building the page's elements: every text goes in as text, never as markup.

export function makeElement(document, tag, attributes = {}, ...children) {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (value === null || value === false) continue;
    if (name === 'text') made.textContent = value;
    else if (name === 'class') made.className = value;
    else made.setAttribute(name, value === true ? '' : value);
  }
  for (const child of children) if (child) made.append(child);
  return made;
}

// The element ids of a field of the form ("question.3.answer.2" → "question-3-answer-2").
export function domId(field) {
  return field.replace(/\./g, '-');
}
