/*
 * Maps field numbers to questions, answers and file lines by arithmetic on the quiz's counts, with
 * no stored table. The same fields-per-question figure serves both directions, so questionFields
 * and fieldAnswer stay inverse to each other. The answer lookups go through fieldAnswer first,
 * then fetch the question from the quiz.
 */
#include "core/answers/field_map.h"

namespace zorvi {

namespace {

int questionCountOf(const QuizModel& quiz) { return quiz.questionCount > 0 ? quiz.questionCount : 0; }

int fieldsPerQuestion(const QuizModel& quiz) {
  return quiz.layout == QuizLayout::list ? 1 : answersPerQuestionOf(quiz);
}

}  // namespace

int answersPerQuestionOf(const QuizModel& quiz) { return quiz.answersPerQuestion == 2 ? 2 : 1; }

int existingFieldCount(const QuizModel& quiz) { return questionCountOf(quiz) * fieldsPerQuestion(quiz); }

bool fieldExists(const QuizModel& quiz, int fieldNumber) {
  return fieldNumber >= 1 && fieldNumber <= existingFieldCount(quiz);
}

FieldAnswer fieldAnswer(const QuizModel& quiz, int fieldNumber) {
  if (!fieldExists(quiz, fieldNumber)) return FieldAnswer{0, 0};
  // With two fields per question, field 5 gives (5 - 1) / 2 + 1 = question 3 and (5 - 1) % 2 + 1 =
  // answer 1.
  const int perQuestion = fieldsPerQuestion(quiz);
  return FieldAnswer{(fieldNumber - 1) / perQuestion + 1, (fieldNumber - 1) % perQuestion + 1};
}

const char* acceptedAnswer(const QuizModel& quiz, int fieldNumber) {
  const FieldAnswer slot = fieldAnswer(quiz, fieldNumber);
  // A counted question can still be null: loadTestContent counts seven and appends two.
  const Question* question = slot.question > 0 ? questionAt(quiz, slot.question) : nullptr;
  if (question == nullptr) return "";
  return slot.answer == 2 ? question->answer2 : question->answer1;
}

AcceptedAnswers acceptedAnswers(const QuizModel& quiz, int fieldNumber) {
  const FieldAnswer slot = fieldAnswer(quiz, fieldNumber);
  const Question* question = slot.question > 0 ? questionAt(quiz, slot.question) : nullptr;
  if (question == nullptr) return AcceptedAnswers{};
  if (slot.answer == 2) return AcceptedAnswers{question->answer2, &question->otherAnswers2};
  return AcceptedAnswers{question->answer1, &question->otherAnswers1};
}

QuestionFields questionFields(const QuizModel& quiz, int questionNumber) {
  if (questionNumber < 1 || questionNumber > questionCountOf(quiz)) return QuestionFields{0, 0};
  const int perQuestion = fieldsPerQuestion(quiz);
  return QuestionFields{(questionNumber - 1) * perQuestion + 1, perQuestion};
}

int answersFileLineCount(const QuizModel& quiz) {
  // Counts slots, not fields: ten questions with two answers in the list layout give 20 lines for
  // 10 fields.
  return questionCountOf(quiz) * answersPerQuestionOf(quiz);
}

int answersFileLine(int fieldNumber) { return fieldNumber; }

}  // namespace zorvi
