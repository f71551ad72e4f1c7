// zorvi check's messages shown at their fields, and a summary of them all with a link to each
// field, so that a teacher who types sees at once what is wrong where, and one who uses the
// keyboard reaches it in one step. A field the form does not show takes its messages to the
// nearest block that holds it (an answer to its question), else to the quiz as a whole.
import {countBySeverity, kWholeQuiz} from './check_messages.js';
import {domId, makeElement} from './dom.js';

const kSeverityWords = {error: 'Erreur', warning: 'Remarque'};

function summaryText({errors, warnings}) {
  if (errors === 0 && warnings === 0) return 'Le quiz est prêt : zorvi n\'y trouve rien à redire.';
  const say = (count, one, many) => (count === 0 ? '' : `${count} ${count === 1 ? one : many}`);
  const parts = [say(errors, 'erreur', 'erreurs'), say(warnings, 'remarque', 'remarques')].filter(Boolean);
  const outcome = errors > 0 ? 'le quiz ne peut pas encore être fait' : 'le quiz peut être fait tel quel';
  return `${parts.join(' et ')} : ${outcome}. Chacune est écrite à son champ :`;
}

// Where a field's messages go: its own list, else that of the block that holds it.
function messageList(root, field) {
  for (let at = field; ; at = at.split('.').slice(0, -1).join('.')) {
    const list = root.querySelector(`[data-messages-for="${at}"]`);
    if (list) return list;
    if (!at.includes('.')) return root.querySelector(`[data-messages-for="${kWholeQuiz}"]`);
  }
}

// The control of a list's field, to mark it and to link to it.
function controlOfField(root, field) {
  return root.querySelector(`#field-${domId(field)}`) || root.querySelector(`#pick-${domId(field)}`);
}

// `placed`: field → [{severity, message}] (check_messages.js); `found`, all of them; `summary`, the
// element of the count and the links.
export function showMessages(root, placed, found, summary) {
  const document = root.ownerDocument;
  for (const list of root.querySelectorAll('[data-messages-for]')) list.replaceChildren();
  for (const control of root.querySelectorAll('[aria-invalid]')) control.removeAttribute('aria-invalid');
  const links = [];
  for (const [field, messages] of placed) {
    const list = messageList(root, field);
    const control = controlOfField(root, field);
    for (const {severity, message} of messages) {
      const word = kSeverityWords[severity] || kSeverityWords.warning;
      list.append(makeElement(document, 'li', {class: `message ${severity}`},
        makeElement(document, 'strong', {text: `${word} : `}), message));
      // A message of no control of its own links to its list, which then takes the focus.
      if (!control) list.tabIndex = -1;
      const target = control ? control.id : list.id;
      links.push(makeElement(document, 'li', {class: `message ${severity}`},
        makeElement(document, 'a', {href: `#${target}`, 'data-goes-to': target, text: `${word} : ${message}`})));
    }
    if (control && messages.some(({severity}) => severity === 'error')) control.setAttribute('aria-invalid', 'true');
    const closed = list.closest('details:not([open])');
    if (closed) closed.open = true;
  }
  // Announced only when it says something new, not after each pause in the typing.
  const count = summary.querySelector('.summary-count');
  const said = summaryText(countBySeverity(found));
  if (count.textContent !== said) count.textContent = said;
  summary.querySelector('.summary-list').replaceChildren(...links);
}
