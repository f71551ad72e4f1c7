/*
 * Reports how a question judges what a player types, with the rule behind the verdict. tryAnswer
 * reads the choice, finds the accepted answers, then judges either the typed words or, without
 * any, a list of slips made from the first answer. Both ways end in the same judging function.
 * Answers and typed text are held in code page 1252, one byte per character, and become UTF-8 only
 * when quoted for output. Nothing is printed here: the report or the refusal is handed back in
 * `said`.
 */
#include "authoring/description/answer_trial.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "authoring/description/answer_variants.h"
#include "authoring/description/diagnostics.h"
#include "authoring/language/translation.h"
#include "core/answers/accepted_verdict.h"
#include "core/answers/normalise.h"
#include "core/answers/verdict.h"
#include "core/answers/word_count.h"
#include "core/text/cp1252.h"

namespace zorvi {

namespace {

std::string quoted(const std::string& cp1252) { return "\"" + cp1252ToUtf8(cp1252) + "\""; }

// Characters of a UTF-8 text, for lining up columns.
size_t characterCount(const std::string& utf8) {
  size_t count = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted: é is C3 A9, where C3
  // counts and A9 does not, which makes one.
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

std::string padded(const std::string& utf8, size_t width) {
  const size_t count = characterCount(utf8);
  // A text that fills or exceeds the width still gets one space, so that two columns never touch.
  // "abc" in a width of 5 gets two.
  return utf8 + std::string(count < width ? width - count : 1, ' ');
}

// Tells which of two normalising functions applies, since accepted answers and typed texts do not
// go through the same one.
enum class Side { kAnswer, kTyped };

// The text the verdict rules compare: in capitals, œ as OE, ’ as ', a typed text trimmed.
std::string comparedAs(const std::string& text, Side side) {
  char form[kTextSize];
  (side == Side::kAnswer ? acceptedForm : comparisonForm)(text.c_str(), form);
  return tr(" (compared as {})", quoted(form));
}

// The rule behind a verdict: its format is a message of the catalog, as verdict.cpp writes it.
std::string ruleText(const VerdictChoice& choice) {
  // All three values are passed whatever the format uses, as printf ignores the surplus ones. A
  // translated rule too long for the buffer is cut, not written past its end.
  char rule[2 * kVerdictRuleSize];
  std::snprintf(rule, sizeof rule, translated(choice.ruleFormat).c_str(), choice.ruleValues[0], choice.ruleValues[1],
                choice.ruleValues[2]);
  return rule;
}

// The verdict and its rule; with several accepted answers, which one gave it.
std::string judged(const std::vector<std::string>& accepted, const std::string& typed) {
  // `accepted` must hold at least one answer. The copy without the first is passed by address, so
  // it has to live until the verdict is chosen.
  const std::vector<std::string> others(accepted.begin() + 1, accepted.end());
  const AcceptedVerdict verdict = chooseAcceptedVerdict(AcceptedAnswers{accepted[0].c_str(), &others}, typed.c_str());
  const std::string judgement = tr("{}: {}", cp1252ToUtf8(verdictText(verdict.choice.verdict)), ruleText(verdict.choice));
  if (accepted.size() == 1) return judgement;
  // verdict.answer counts from 0 over the whole list, the first answer included: 1 means
  // accepted[1], which is others[0], and is shown as answer 2.
  return judgement + tr(", from answer {} ({})", verdict.answer + 1, quoted(accepted[static_cast<size_t>(verdict.answer)]));
}

// The accepted answers chosen by N or N.2, the first first, with an error message when there are
// none.
bool chosenAnswers(const QuizDescription& quiz, int j, int k, std::vector<std::string>& answers, std::string& error) {
  const int count = static_cast<int>(quiz.questions.size());
  // This range check is what makes the index j - 1 below valid; an empty quiz refuses every
  // number.
  if (j < 1 || j > count) {
    error = tr("there is no question {}: the quiz has {}", j, count);
    return false;
  }
  const QuestionDescription& question = quiz.questions[static_cast<size_t>(j - 1)];
  if (k == 2 && quiz.answersPerQuestion.value != 2) {
    error = tr("the quiz asks one answer per question: there is no answer {}.2", j);
    return false;
  }
  if (k == 2 && question.answer2.value == "-") {
    error = tr("question {} has no second answer (answer2 = \"-\")", j);
    return false;
  }
  // The main answer must come first: the slips, the word count hint and the numbering of the list
  // all rely on that place.
  answers = {k == 2 ? question.answer2.value : question.answer.value};
  for (const LocatedText& other : k == 2 ? question.otherAnswers2 : question.otherAnswers) answers.push_back(other.value);
  return true;
}

// "answer "Paris" (compared as "PARIS")", or each of a list on its own line.
void showAcceptedAnswers(const std::string& choice, const std::vector<std::string>& answers, std::ostream& out) {
  if (answers.size() == 1) {
    out << tr("Question {}, answer {}{}\n", choice, quoted(answers[0]), comparedAs(answers[0], Side::kAnswer));
    return;
  }
  out << tr("Question {}, {} accepted answers:\n", choice, answers.size());
  for (size_t i = 0; i < answers.size(); ++i) {
    out << "  " << i + 1 << ". " << quoted(answers[i]) << comparedAs(answers[i], Side::kAnswer) << "\n";
  }
}

// What the player's answer field would hold: code page 1252, at most 55 characters.
bool typedText(const std::vector<std::string>& words, std::string& typed, std::string& note, std::string& error) {
  std::string utf8;
  // Words are joined by one space, so New York typed without quotes is judged as one text.
  for (const std::string& word : words) utf8 += (utf8.empty() ? "" : " ") + word;
  const Cp1252Conversion converted = utf8ToCp1252(utf8);
  if (!converted.ok) {
    error = tr("character {} cannot be typed into the player: it is not in code page 1252",
               describeCharacter(converted.failedCharacter));
    return false;
  }
  typed = converted.text;
  // After the conversion a byte is a character, so size() is the length and the cut cannot split
  // one. On the UTF-8 text it could.
  if (typed.size() > static_cast<size_t>(kAnswerFieldLength)) {
    typed.resize(kAnswerFieldLength);
    note = tr("an answer field takes {} characters: the player keeps {}", kAnswerFieldLength, quoted(typed));
  }
  return true;
}

// The slips of the first answer, each judged against every accepted answer.
void showNearMisses(const std::vector<std::string>& answers, std::ostream& out) {
  const std::vector<AnswerVariant> variants = nearMisses(answers[0]);
  size_t width = 0;
  size_t slipWidth = 0;
  for (const AnswerVariant& variant : variants) {
    // The widths are measured over all slips before the first line is printed, and on the quoted
    // UTF-8 text, since the quotes take up room too.
    width = std::max(width, characterCount(quoted(variant.text)));
    slipWidth = std::max(slipWidth, characterCount(tr(variant.slip)));
  }
  for (const AnswerVariant& variant : variants) {
    out << "  " << padded(tr(variant.slip), slipWidth + 2) << padded(quoted(variant.text), width + 2)
        << judged(answers, variant.text)
        << "\n";
  }
}

}  // namespace

bool parseAnswerChoice(const std::string& text, int& question, int& answer) {
  char* end = nullptr;
  const long j = std::strtol(text.c_str(), &end, 10);
  // strtol also accepts leading spaces and a sign, so the first character is tested to refuse " 3"
  // and "+3". The upper limit keeps the cast in range where long is wider than int.
  if (end == text.c_str() || !std::isdigit(static_cast<unsigned char>(text[0])) || j < 1 || j > INT_MAX) return false;
  question = static_cast<int>(j);
  answer = 1;
  // What follows the number decides: "3.2" leaves ".2" and gives question 3, answer 2. "3.5"
  // returns false with both outputs already set, so they count only after true.
  const std::string rest = end;
  if (rest.empty() || rest == ".1") return true;
  answer = 2;
  return rest == ".2";
}

TrialOutcome tryAnswer(const QuizDescription& quiz, const std::string& description, const std::string& choice,
                       const std::vector<std::string>& typed, std::string& said) {
  int j = 0;
  int k = 0;
  if (!parseAnswerChoice(choice, j, k)) {
    said = tr("zorvi try: \"{}\" is not a question number such as 3, or 3.2 for its second answer\n", choice);
    return TrialOutcome::kNotAChoice;
  }
  // Every refusal after the choice is read goes through here, so each is worded as an error about
  // the description.
  const auto refused = [&](const std::string& error) {
    said = formatDiagnostic(description, {Severity::kError, {}, error}) + "\n";
    return TrialOutcome::kRefused;
  };
  std::vector<std::string> answers;
  std::string error;
  if (!chosenAnswers(quiz, j, k, answers, error)) return refused(error);

  // The report is gathered in a stream first, so that a typed text refused later leaves no half
  // report in `said`.
  std::ostringstream out;
  showAcceptedAnswers(choice, answers, out);
  // The hint is computed from the first accepted answer of the first answer field, and is left out
  // when the choice is N.2.
  if (quiz.rewardMode.value == QuizReward::wordCount && k == 1) {
    char hint[kWordCountHintSize];
    wordCountHint(answers[0].c_str(), hint);
    out << tr("  the card shows the hint \"{}\"\n", hint);
  }
  // This asks whether any words were given, not whether they are blank: one empty word is judged
  // as an empty text.
  if (typed.empty()) {
    showNearMisses(answers, out);
  } else {
    std::string text;
    std::string note;
    if (!typedText(typed, text, note, error)) return refused(error);
    if (!note.empty()) out << tr("  note: {}\n", note);
    out << "  " << quoted(text) << comparedAs(text, Side::kTyped) << "  " << judged(answers, text) << "\n";
  }
  said = out.str();
  return TrialOutcome::kShown;
}

}  // namespace zorvi
