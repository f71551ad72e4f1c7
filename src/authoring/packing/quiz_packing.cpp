/*
 * Packs a description in two stages: it is first copied into a QuizModel, the record from which
 * the text, code and answer streams are written, then the question files and the link block are
 * added straight from the description. The steps append to one PackedQuiz and report to one
 * Diagnostics. A failing step does not stop the later ones, so one run can report several
 * problems, and the caller has to check for errors before using the result.
 */
#include "authoring/packing/quiz_packing.h"

#include <algorithm>
#include <memory>

#include "authoring/packing/file_packing.h"
#include "authoring/packing/player_block.h"
#include "core/content/content_writer.h"
#include "authoring/language/translation.h"

namespace zorvi {

namespace {

using StreamWriter = WriteResult (*)(const QuizModel&, std::vector<uint8_t>&);

// `what` names the stream for the author: "the quiz texts", "the codes".
void packStream(const QuizModel& quiz, StreamWriter write, uint16_t id, PackedKind kind, const char* what,
                const char* key, PackedQuiz& packed, Diagnostics& diagnostics) {
  std::vector<uint8_t> plain;
  PackedResource resource;
  WriteResult result = write(quiz, plain);
  // The first failure is the one reported: encoding runs only when writing succeeded. A failed
  // stream adds an error and no resource, so the list never holds a half-made stream.
  if (result == WriteResult::kOk) result = encodeStoredResource(plain, key, resource.resource.data);
  if (result != WriteResult::kOk) {
    diagnostics.error({}, tr("{} cannot be packed: {}", tr(what), tr(writeResultText(result))));
    return;
  }
  resource.resource.type = ResourceName::named(kContentResourceType);
  resource.resource.name = ResourceName::number(id);
  resource.kind = kind;
  // The size is taken from the stream before encoding; the stored data has its own size.
  resource.plainSize = plain.size();
  packed.resources.push_back(std::move(resource));
}

void packBuiltInBlock(const QuizDescription& description, PackedQuiz& packed, Diagnostics& diagnostics) {
  // With neither text set, no block is built and hasBuiltInBlock stays false, which leaves the
  // player's own block untouched.
  if (!description.link.given() && !description.footer.given()) return;
  const LinkAndFooter defaults = defaultLinkAndFooter();
  // The block holds both texts and is replaced whole, so a text the quiz does not set has to be
  // filled in from the default. A quiz that sets only its footer is packed with its footer and the
  // default link.
  const std::string& link = description.link.given() ? description.link.value : defaults.link;
  const std::string& footer = description.footer.given() ? description.footer.value : defaults.footer;
  const WriteResult result = buildBuiltInBlock(link.c_str(), footer.c_str(), packed.builtInBlock);
  if (result != WriteResult::kOk) {
    // The limit is on both texts together, so the error can point at only one of them: the link
    // when the quiz sets it, otherwise the footer.
    const SourcePosition position = description.link.given() ? description.link.position : description.footer.position;
    diagnostics.error(position, tr("the link and the footer are too long together: the player keeps both in {} "
                                   "compressed bytes; shorten one of them",
                                   kBuiltInBlockSize));
    return;
  }
  // Set only after the block was built, since packIntoPlayer copies builtInBlock on the strength
  // of this flag alone.
  packed.hasBuiltInBlock = true;
}

}  // namespace

// Expects a fresh record: questions and their other answers are appended to what is there, not
// replaced.
void fillQuizModel(const QuizDescription& description, QuizModel& quiz) {
  quiz.layout = description.layout.value;
  copyText(quiz.title, kTextSize, description.title.value.c_str());
  copyText(quiz.author, kTextSize, description.author.value.c_str());
  copyText(quiz.explanation, kTextSize, description.explanation.value.c_str());
  copyText(quiz.answerCaption1, kTextSize, description.answerCaption1.value.c_str());
  copyText(quiz.answerCaption2, kTextSize, description.answerCaption2.value.c_str());
  quiz.questionCount = static_cast<int32_t>(description.questions.size());
  quiz.answersPerQuestion = description.answersPerQuestion.value;
  quiz.rewardMode = description.rewardMode.value;
  for (const QuestionDescription& question : description.questions) {
    // With one answer per question, a second answer left in the description is packed as an empty
    // text, and its other answers are skipped below.
    const std::string& answer2 = quiz.answersPerQuestion == 2 ? question.answer2.value : std::string();
    appendQuestion(quiz, question.answer.value.c_str(), answer2.c_str(), question.prompt.value.c_str());
    // questions.last is the question that appendQuestion has just added, so these lines have to
    // follow that call.
    copyText(quiz.questions.last->rewardText, kTextSize, question.reward.value.c_str());
    for (const LocatedText& other : question.otherAnswers) quiz.questions.last->otherAnswers1.push_back(other.value);
    if (quiz.answersPerQuestion == 2) {
      for (const LocatedText& other : question.otherAnswers2) quiz.questions.last->otherAnswers2.push_back(other.value);
    }
  }
  // Codes beyond kMaxQuestions are dropped here, which keeps the index inside the record's fixed
  // array.
  for (size_t k = 0; k < description.codes.size() && k < static_cast<size_t>(kMaxQuestions); ++k) {
    copyText(quiz.codes[k], kTextSize, description.codes[k].value.c_str());
  }
  quiz.backgroundRed = description.background.value.red;
  quiz.backgroundGreen = description.background.value.green;
  quiz.backgroundBlue = description.background.value.blue;
}

size_t PackedQuiz::count(PackedKind kind) const {
  return static_cast<size_t>(std::count_if(resources.begin(), resources.end(),
                                           [kind](const PackedResource& resource) { return resource.kind == kind; }));
}

void packQuiz(const QuizDescription& description, const char* key, RunTool convert, PackedQuiz& packed,
              Diagnostics& diagnostics, PreparedPictures* remembered) {
  // The record holds 96 codes of 260 bytes: too large for the stack.
  const auto quiz = std::make_unique<QuizModel>();
  fillQuizModel(description, *quiz);
  // A null key is how a description without scrambling reaches the encoder; the same choice holds
  // for all the streams.
  const char* streamKey = description.scramble.value ? key : nullptr;
  packStream(*quiz, writeQuizContent, kQuizContentResource, PackedKind::kQuizContent, toTranslate("the quiz texts"), streamKey, packed,
             diagnostics);
  packStream(*quiz, writeCodeList, kCodeListResource, PackedKind::kCodeList, toTranslate("the codes"), streamKey,
             packed, diagnostics);
  // A quiz of single answers is packed as players without lists read it.
  if (hasOtherAnswers(*quiz)) {
    packStream(*quiz, writeAnswerLists, kAnswerListsResource, PackedKind::kAnswerLists,
               toTranslate("the accepted answers"), streamKey, packed, diagnostics);
  }
  packQuestionFiles(description, convert, packed, diagnostics, remembered);
  packBuiltInBlock(description, packed, diagnostics);
}

}  // namespace zorvi
