/*
 * Packs a quiz description into the resources that hold its content. The description is first
 * copied into a QuizModel, from which two streams are written, one with the quiz and one with its
 * codes. Each stream is encoded with the same key and appended to the packed quiz under its own
 * number. The first failure ends the packing with an error text, and resources appended before it
 * stay in the list.
 */
#include "authoring/quiz_packing.h"

#include <memory>

#include "content/content_writer.h"

namespace zorvi {

namespace {

using StreamWriter = WriteResult (*)(const QuizModel&, std::vector<uint8_t>&);

bool packStream(const QuizModel& quiz, StreamWriter write, uint16_t id, const char* label, const char* key,
                PackedQuiz& packed, std::string& error) {
  std::vector<uint8_t> plain;
  PackedResource resource;
  WriteResult result = write(quiz, plain);
  if (result == WriteResult::kOk) result = encodeStoredResource(plain, key, resource.resource.data);
  if (result != WriteResult::kOk) {
    error = std::string(label) + ": " + writeResultText(result);
    return false;
  }
  resource.resource.type = ResourceName::named(kContentResourceType);
  resource.resource.name = ResourceName::number(id);
  resource.label = label;
  // The size before encoding, which can no longer be read off the stored data.
  resource.plainSize = plain.size();
  packed.resources.push_back(std::move(resource));
  return true;
}

}  // namespace

// Expects a fresh model, because questions are appended to those it already has.
void fillQuizModel(const QuizDescription& description, QuizModel& quiz) {
  quiz.layout = static_cast<uint32_t>(description.layout.value);
  copyText(quiz.title, kTextSize, description.title.value.c_str());
  copyText(quiz.author, kTextSize, description.author.value.c_str());
  copyText(quiz.explanation, kTextSize, description.explanation.value.c_str());
  copyText(quiz.answerCaption1, kTextSize, description.answerCaption1.value.c_str());
  copyText(quiz.answerCaption2, kTextSize, description.answerCaption2.value.c_str());
  quiz.questionCount = static_cast<int32_t>(description.questions.size());
  quiz.answersPerQuestion = description.answersPerQuestion.value;
  quiz.rewardMode = description.rewardMode.value;
  for (const QuestionDescription& question : description.questions) {
    // With one answer per question, an answer2 in the description is dropped here. The reference
    // keeps the temporary string alive for the rest of the loop body.
    const std::string& answer2 = quiz.answersPerQuestion == 2 ? question.answer2.value : std::string();
    appendQuestion(quiz, question.answer.value.c_str(), answer2.c_str(), question.prompt.value.c_str());
    // The reward is not among appendQuestion's arguments, so it is set on the entry just added at
    // the end of the list.
    copyText(quiz.questions.last->extra, kTextSize, question.reward.value.c_str());
  }
  for (size_t k = 0; k < description.codes.size() && k < static_cast<size_t>(kMaxQuestions); ++k) {
    copyText(quiz.codes[k], kTextSize, description.codes[k].value.c_str());
  }
  quiz.backgroundRed = description.background.value.red;
  quiz.backgroundGreen = description.background.value.green;
  quiz.backgroundBlue = description.background.value.blue;
}

bool packQuiz(const QuizDescription& description, const char* key, PackedQuiz& packed, std::string& error) {
  // The record holds 96 codes of 260 bytes: too large for the stack.
  const auto quiz = std::make_unique<QuizModel>();
  fillQuizModel(description, *quiz);
  // Without scrambling a null key is passed on, for both streams alike.
  const char* streamKey = description.scramble.value ? key : nullptr;
  return packStream(*quiz, writeQuizContent, kQuizContentId, "QuizContent", streamKey, packed, error) &&
         packStream(*quiz, writeCodeList, kCodeListId, "CodeList", streamKey, packed, error);
}

}  // namespace zorvi
