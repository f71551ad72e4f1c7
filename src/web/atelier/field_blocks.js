// One field of the form as the page shows it: its label, what it is for, its control, and the list
// where zorvi check's messages about it go. Every control names its field in data-field, which is
// how the form's one listener knows what changed.
import {domId, makeElement} from './dom.js';

// `spec`: {field, label, hint, kind ('text', 'textarea', 'select', 'checkbox', 'number', 'colour'),
// options: [[value, text]]}; `value`, what the form holds there.
export function fieldBlock(document, spec, value) {
  const id = domId(spec.field);
  const hintId = spec.hint ? `hint-${id}` : null;
  const described = [hintId, `messages-${id}`].filter(Boolean).join(' ');
  const control = fieldControl(document, spec, value, {id: `field-${id}`, 'data-field': spec.field,
    'aria-describedby': described});
  const label = makeElement(document, 'label', {for: `field-${id}`, text: spec.label});
  const hint = spec.hint ? makeElement(document, 'p', {class: 'hint', id: hintId, text: spec.hint}) : null;
  const messages = makeElement(document, 'ul', {class: 'messages', id: `messages-${id}`, 'data-messages-for': spec.field});
  const parts = spec.kind === 'checkbox' ? [makeElement(document, 'div', {class: 'check'}, control, label), hint] :
    [label, hint, control];
  return makeElement(document, 'div', {class: `field field-${spec.kind || 'text'}`, 'data-block': spec.field},
                     ...parts, messages);
}

function fieldControl(document, spec, value, attributes) {
  switch (spec.kind) {
    case 'textarea':
      return makeElement(document, 'textarea', {...attributes, rows: 2, text: value});
    case 'select': {
      const select = makeElement(document, 'select', attributes,
        ...spec.options.map(([option, text]) => makeElement(document, 'option', {value: option, text})));
      select.value = String(value);
      return select;
    }
    case 'checkbox': {
      const box = makeElement(document, 'input', {...attributes, type: 'checkbox'});
      box.checked = Boolean(value);
      return box;
    }
    case 'number':
      return withValue(makeElement(document, 'input', {...attributes, type: 'number', min: 1, max: 100, step: 1,
        inputmode: 'numeric'}), value);
    case 'colour': {
      // The text says the colour as quiz.toml writes it; the picker chooses one.
      const text = withValue(makeElement(document, 'input', {...attributes, type: 'text', spellcheck: 'false',
        autocomplete: 'off', class: 'colour-text'}), value);
      const picker = makeElement(document, 'input', {type: 'color', 'data-field': spec.field, class: 'colour-picker',
        'aria-label': `${spec.label} : choisir dans la palette`});
      if (/^#[0-9a-f]{6}$/i.test(value)) picker.value = value.toLowerCase();
      return makeElement(document, 'div', {class: 'colour'}, text, picker);
    }
    default:
      return withValue(makeElement(document, 'input', {...attributes, type: 'text', autocomplete: 'off'}), value);
  }
}

function withValue(input, value) {
  input.value = String(value);
  return input;
}

// What a control of the form holds, as the form keeps it.
export function controlValue(control) {
  if (control.type === 'checkbox') return control.checked;
  if (control.dataset.field === 'answers') return Number(control.value);
  return control.value;
}
