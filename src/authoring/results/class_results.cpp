/*
 * Turns the files found for a class into the figures the report shows. collectClassResults screens
 * and names each file, replays the usable ones through a game of their own, then sorts the pupils
 * before it counts. That order matters: flagSameNames compares neighbours only, and
 * summariseFields reads the finished pupils and groups their wrong answers in the order it meets
 * them. Questions and fields are numbered from 1 in the game and stored from 0 in the vectors,
 * hence the many `- 1`.
 */
#include "authoring/results/class_results.h"

#include <algorithm>
#include <map>
#include <memory>

#include "core/text/cp1252.h"
#include "authoring/packing/quiz_packing.h"
#include "authoring/results/name_order.h"
#include "authoring/results/pupil_name.h"
#include "core/answers/field_map.h"
#include "core/answers/normalise.h"
#include "core/answers/verdict.h"
#include "core/game/quiz_game.h"

namespace zorvi {

namespace {

// Cuts spaces only, at both ends; a text made of nothing but spaces comes back empty.
std::string trimmedText(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Expects a file that passed the screening and has a name. The model is filled anew for each file,
// so no pupil's game starts from what another left; it is declared before the game built on it and
// so outlives it.
PupilResult playAnswers(const QuizDescription& description, const FoundFile& file, const std::string& name) {
  auto quiz = std::make_unique<QuizModel>();
  fillQuizModel(description, *quiz);
  QuizGame game(*quiz);
  game.start(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
  PupilResult pupil;
  pupil.name = name;
  pupil.source = file.source;
  pupil.solved = game.solvedCount();
  pupil.code = pupil.solved > 0 ? trimmedText(game.code()) : std::string();
  for (int f = 1; f <= game.fieldCount(); ++f) {
    pupil.fields.push_back({game.fieldText(f), game.verdict(f)});
  }
  for (int j = 1; j <= quiz->questionCount; ++j) pupil.right.push_back(game.questionRight(j));
  return pupil;
}

// Pupils in class order, so that the files of one pupil lie side by side.
void flagSameNames(std::vector<PupilResult>& pupils) {
  // Three files of one pupil are all flagged: the first pair marks 0 and 1, the second marks 1 and
  // 2. Starting at 1 also covers an empty list.
  for (size_t i = 1; i < pupils.size(); ++i) {
    if (sameNameInClassList(pupils[i - 1].name, pupils[i].name)) {
      pupils[i - 1].sameNameAsAnother = true;
      pupils[i].sameNameAsAnother = true;
    }
  }
}

void describeQuestions(const QuizDescription& description, ClassResults& results) {
  const bool cards = description.layout.value != QuizLayout::list;
  for (size_t i = 0; i < description.questions.size(); ++i) {
    // Only the list layout shows a prompt here; without one the third question is "Question 3",
    // and in the other layouts "Carte 3".
    const std::string& prompt = description.questions[i].prompt.value;
    results.prompts.push_back(!cards && !prompt.empty() ? cp1252ToUtf8(prompt)
                                                        : (cards ? "Carte " : "Question ") + std::to_string(i + 1));
  }
  results.answerCaptions = {cp1252ToUtf8(description.answerCaption1.value), cp1252ToUtf8(description.answerCaption2.value)};
}

// Per field: who got it right, who left it empty, and the wrong answers grouped by the text they
// compare as.
void summariseFields(const QuizModel& quiz, ClassResults& results) {
  const int fields = existingFieldCount(quiz);
  for (int f = 1; f <= fields; ++f) {
    FieldSummary summary;
    summary.field = f;
    summary.question = fieldAnswer(quiz, f).question;
    summary.answer = fieldAnswer(quiz, f).answer;
    const AcceptedAnswers accepted = acceptedAnswers(quiz, f);
    for (int a = 0; a < accepted.count(); ++a) summary.accepted.emplace_back(accepted.at(a));
    // The field stays in the results even when it is not shown, so that field f remains at f - 1;
    // the report's tables skip it.
    summary.shown = !(summary.answer == 2 && summary.accepted[0] == "-");
    std::map<std::string, size_t> groups;  // comparison form → index in wrong
    for (const PupilResult& pupil : results.pupils) {
      const FieldResult& field = pupil.fields[static_cast<size_t>(f - 1)];
      char form[kTextSize];
      comparisonForm(field.text.c_str(), form);
      // The verdict is tested first, so an answer judged right never counts as empty or wrong.
      // Each pupil lands in exactly one of the three counts, which therefore add up to the class.
      if (field.verdict == Verdict::right) {
        ++summary.right;
      } else if (form[0] == '\0') {
        ++summary.empty;
      } else {
        // The first "Berlni" enters as group 0 with a count of 0, raised to 1 below; a later "
        // berlni " finds group 0 again and makes it 2, keeping the first spelling. Indexes stay
        // valid while the vector grows, as pointers to its elements would not.
        const auto [group, added] = groups.emplace(form, summary.wrong.size());
        if (added) summary.wrong.push_back({trimmedText(field.text), 0});
        ++summary.wrong[group->second].count;
      }
    }
    // Answers given equally often stay in the order they were met, which is the class order of the
    // pupils.
    std::stable_sort(summary.wrong.begin(), summary.wrong.end(),
                     [](const WrongAnswer& a, const WrongAnswer& b) { return a.count > b.count; });
    results.fields.push_back(std::move(summary));
  }
}

}  // namespace

ClassResults collectClassResults(const QuizDescription& description, const std::string& quizName,
                                 const std::vector<FoundFile>& found) {
  auto quiz = std::make_unique<QuizModel>();
  fillQuizModel(description, *quiz);
  ClassResults results;
  results.quizTitle = cp1252ToUtf8(description.title.value);
  results.questionCount = quiz->questionCount;
  // More fields than questions means cards with a second answer: 10 questions with 20 fields give
  // 2.
  results.answersPerCard = existingFieldCount(*quiz) > quiz->questionCount ? 2 : 1;
  describeQuestions(description, results);
  for (const FoundFile& file : found) {
    FileRejection rejection = file.rejection;
    // A reason found while gathering the files is kept, and the missing name is looked at last, so
    // kUnnamed is given only to files that are otherwise usable.
    if (rejection == FileRejection::kNone) rejection = screenAnswersFile(*quiz, file.bytes);
    const std::string name = pupilNameOf(quizName, file.fileName, file.folderName);
    if (rejection == FileRejection::kNone && name.empty()) rejection = FileRejection::kUnnamed;
    if (rejection != FileRejection::kNone) {
      results.rejected.push_back({file.source, rejection});
      continue;
    }
    results.pupils.push_back(playAnswers(description, file, name));
  }
  // Stable, so files with identical names keep the order in which they were found.
  std::stable_sort(results.pupils.begin(), results.pupils.end(), [](const PupilResult& a, const PupilResult& b) {
    return comesBeforeInClassList(a.name, b.name);
  });
  flagSameNames(results.pupils);
  // Sized even when there are no pupils, since the chart reads one entry per question.
  results.rightPerQuestion.assign(static_cast<size_t>(results.questionCount), 0);
  for (const PupilResult& pupil : results.pupils) {
    for (int j = 0; j < results.questionCount; ++j) results.rightPerQuestion[j] += pupil.right[j] ? 1 : 0;
  }
  summariseFields(*quiz, results);
  return results;
}

std::string scoreOf(const PupilResult& pupil, const ClassResults& results) {
  return std::to_string(pupil.solved) + " / " + std::to_string(results.questionCount);
}

}  // namespace zorvi
