/*
 * Compares what a parsed quiz description sets with what its layout, answer count and reward mode
 * put on screen, and adds a warning for each mismatch found. Quiz-wide keys are checked first,
 * then the widths of texts against the labels they go into, then the fields of each question. The
 * functions share one Linter, which holds the description and the diagnostics list. That list is
 * also read: a text that already has an error is not measured, so the reader's errors must be in
 * it beforehand.
 */
#include "authoring/description/quiz_lint.h"

#include <algorithm>

#include "authoring/description/label_fonts.h"
#include "authoring/language/translation.h"

namespace zorvi {

namespace {

// Holds references, so the description and the diagnostics must outlive it. The helpers turn the
// quiz-wide values into the questions that the checks ask again and again.
struct Linter {
  const QuizDescription& quiz;
  Diagnostics& diagnostics;

  bool cards() const { return quiz.layout.value != QuizLayout::list; }
  bool twoAnswers() const { return quiz.answersPerQuestion.value == 2; }
  // Looks at the reward mode alone. The list layout shows no rewards whatever the mode, so callers
  // combine this with cards().
  bool showsRewardTexts() const {
    const QuizReward mode = quiz.rewardMode.value;
    return mode == QuizReward::text || mode == QuizReward::textAndPicture || mode == QuizReward::allSolved;
  }
};

// Warns at the field's own position when it was given but `used` is false. `reason` arrives
// untranslated, wrapped in toTranslate by the caller, and is translated here before it goes into
// the message.
template <typename T>
void warnUnused(Linter& lint, int j, const char* key, const Located<T>& field, bool used, const char* reason) {
  if (!field.given() || used) return;
  lint.diagnostics.warning(field.position, tr("question {}: {} is not used: {}", j, key, tr(reason)));
}

void lintQuizFields(Linter& lint) {
  const QuizDescription& quiz = lint.quiz;
  const bool captionsGiven = quiz.answerCaption1.given() || quiz.answerCaption2.given();
  // Captions need both conditions: a card layout with one answer warns, and so does a list with
  // two. When both captions are given, one warning at the first stands for the pair.
  if (captionsGiven && !(lint.cards() && lint.twoAnswers())) {
    const SourcePosition position =
        quiz.answerCaption1.given() ? quiz.answerCaption1.position : quiz.answerCaption2.position;
    lint.diagnostics.warning(position, tr("captions are not used: only cards with answers = 2 show them"));
  }
  // The record starts out with reward mode none, so a description that leaves the key out gets no
  // warning here.
  if (!lint.cards() && quiz.rewardMode.value != QuizReward::none) {
    lint.diagnostics.warning(quiz.rewardMode.position,
                             tr("the list layout shows no rewards: only the score and the codes change"));
  }
  if (!lint.cards() && lint.twoAnswers()) {
    lint.diagnostics.warning(quiz.answersPerQuestion.position,
                             tr("the list layout shows one answer field per question: the second answers are never "
                                "asked"));
  }
}

void lintQuestionFields(Linter& lint, int j, const QuestionDescription& question) {
  const QuizLayout layout = lint.quiz.layout.value;
  const QuizReward mode = lint.quiz.rewardMode.value;
  const bool showsPicture = layoutShowsPictures(layout);
  const bool showsRewardPicture = layoutShowsRewardPictures(layout, mode);
  warnUnused(lint, j, "prompt", question.prompt, !lint.cards(), toTranslate("only the list layout shows the question text"));
  warnUnused(lint, j, "answer2", question.answer2, lint.twoAnswers(),
             toTranslate("only quizzes with answers = 2 ask a second answer"));
  // In the list layout the quiz-wide warning about rewards says it already.
  const bool listWithRewards = !lint.cards() && mode != QuizReward::none;
  // A list quiz with a reward mode counts the field as used, to avoid one repeated warning per
  // question. A list quiz with mode none still warns here, as nothing quiz-wide was said.
  warnUnused(lint, j, "reward", question.reward, lint.showsRewardTexts() || listWithRewards,
             toTranslate("only reward \"text\", \"text+picture\" or \"all-solved\" shows reward texts"));
  warnUnused(lint, j, "picture", question.picture, showsPicture, toTranslate("only the pictures layout shows pictures"));
  warnUnused(lint, j, "reward_picture", question.rewardPicture, showsRewardPicture,
             toTranslate("only the pictures layout with reward \"picture\" or \"text+picture\" shows reward pictures"));
  warnUnused(lint, j, "media", question.media, isMediaLayout(layout),
             toTranslate("only the audio and video layouts play media"));

  // From here on the check is reversed: a field the layout needs is missing. A missing key has no
  // position of its own, so the warning points at the question's header.
  if (showsPicture && !question.picture.given()) {
    lint.diagnostics.warning(question.position, tr("question {} has no picture: its card shows an empty box", j));
  }
  if (showsRewardPicture && !question.rewardPicture.given()) {
    lint.diagnostics.warning(question.position, tr("question {} has no reward_picture: with reward \"{}\" its picture "
                                                   "stays when it is solved",
                                                   j, rewardModeName(mode)));
  }
  if (isMediaLayout(layout) && !question.media.given()) {
    lint.diagnostics.warning(question.position, tr("question {} has no media: its play button does nothing", j));
  }
}

// The labels of header_panel.cpp and question_panel.cpp at the window's first size.
const LabelRoom kTitleRoom{kTitleFont, kHeaderWidth - 350, 1};
const LabelRoom kAuthorRoom{kGuiFont, 105, 1};
// The integer division keeps whole lines only: with a line height of 13, a label 28 pixels high
// would hold 2 lines.
const LabelRoom kExplanationRoom{kGuiFont, kHeaderWidth - 324, 28 / kGuiFont.lineHeight};
const LabelRoom kLinkRoom{kLinkFont, 115, 1};
const LabelRoom kCodeRoom{kGuiFont, kCodeBoxTextWidth, 1};
const LabelRoom kRewardRoom{kGuiFont, 260, 65 / kGuiFont.lineHeight};
// The list's prompt label is 550 pixels wide within its border, and centres one line.
const LabelRoom kPromptRoom{kQuestionFont, 548, 1};

// A text the reader refused already (too long, a line break on one line) is not measured.
bool refused(const Diagnostics& diagnostics, const LocatedText& text) {
  // An error may point at a character inside the text, so a match is any error on the same line at
  // or after the text's start. For a text at column 10, an error at column 14 counts and one at
  // column 3 does not. Warnings are ignored, including those added by this linter.
  return std::any_of(diagnostics.entries.begin(), diagnostics.entries.end(), [&](const Diagnostic& d) {
    return d.severity == Severity::kError && d.position.line == text.position.line &&
           d.position.column >= text.position.column;
  });
}

enum class Cut { kEnd, kBothEnds };

// A label that centres its one line (the list's prompts) cuts it at both ends.
void warnTooWide(Linter& lint, const std::string& what, const LocatedText& text, const LabelRoom& room,
                 Cut cut = Cut::kEnd) {
  if (!text.given() || refused(lint.diagnostics, text)) return;
  // Texts are in code page 1252, one byte per character, so size() is also the number of
  // characters and can be compared with the count that fits.
  const size_t shown = shownCharacters(text.value, room);
  if (shown >= text.value.size()) return;
  std::string message;
  // This must be tested before the line count: the prompt label has one line too and would
  // otherwise get the message for a text cut at its end.
  if (cut == Cut::kBothEnds) {
    message = tr("{} is wider than its label in the player, which cuts it at both ends: about {} of its {} characters "
                 "show",
                 what, shown, text.value.size());
  } else if (room.lines == 1) {
    message = tr("{} is wider than its label in the player: about {} of its {} characters show", what, shown,
                 text.value.size());
  } else {
    message = tr("{} takes more than the {} lines of its label in the player: about {} of its {} characters show", what,
                 room.lines, shown, text.value.size());
  }
  lint.diagnostics.warning(text.position, message);
}

void lintLabelWidths(Linter& lint) {
  const QuizDescription& quiz = lint.quiz;
  warnTooWide(lint, tr("the title"), quiz.title, kTitleRoom);
  warnTooWide(lint, tr("the author"), quiz.author, kAuthorRoom);
  warnTooWide(lint, tr("the explanation"), quiz.explanation, kExplanationRoom);
  warnTooWide(lint, tr("the link"), quiz.link, kLinkRoom);
  for (size_t k = 0; k < quiz.codes.size(); ++k) {
    warnTooWide(lint, tr("code {}", k + 1), quiz.codes[k], kCodeRoom);
  }
  if (!lint.cards()) {
    for (size_t q = 0; q < quiz.questions.size(); ++q) {
      warnTooWide(lint, tr("question {}: the prompt", q + 1), quiz.questions[q].prompt, kPromptRoom, Cut::kBothEnds);
    }
  }
  // Reward texts are measured only where they are shown. This return ends the function for other
  // quizzes, so a check that applies to all layouts belongs above it.
  if (!lint.cards() || !lint.showsRewardTexts()) return;
  for (size_t q = 0; q < quiz.questions.size(); ++q) {
    warnTooWide(lint, tr("question {}: the reward", q + 1), quiz.questions[q].reward, kRewardRoom);
  }
}

}  // namespace

void lintQuizDescription(const QuizDescription& description, Diagnostics& diagnostics) {
  Linter lint{description, diagnostics};
  lintQuizFields(lint);
  lintLabelWidths(lint);
  for (size_t q = 0; q < description.questions.size(); ++q) {
    const QuestionDescription& question = description.questions[q];
    // Questions are numbered from 1 in messages, as in the width warnings.
    const int j = static_cast<int>(q) + 1;
    lintQuestionFields(lint, j, question);
  }
}

}  // namespace zorvi
