/*
 * Compares a loaded quiz with an expected record, first the plain fields, then the linked list of
 * questions, then the whole code table. Mismatches are collected rather than ending the
 * comparison, except where the list is too short to go on.
 */
#include "content_expectations.h"

#include <gtest/gtest.h>

namespace zorvi::test {

ExpectedQuiz withEmptyTexts(ExpectedQuiz quiz) {
  quiz.title.clear();
  quiz.author.clear();
  quiz.explanation.clear();
  quiz.answerCaption1.clear();
  quiz.answerCaption2.clear();
  return quiz;
}

void expectQuiz(const QuizModel& quiz, const ExpectedQuiz& expected) {
  EXPECT_EQ(quiz.layout, expected.layout);
  // A negative count stands for the length of the expected list; a count of its own is for quizzes
  // that number more questions than they hold, such as 7 on a list of 2.
  int count = expected.questionCount >= 0 ? expected.questionCount : static_cast<int>(expected.questions.size());
  EXPECT_EQ(quiz.questionCount, count);
  EXPECT_EQ(quiz.answersPerQuestion, expected.answersPerQuestion);
  EXPECT_EQ(quiz.title, expected.title);
  EXPECT_EQ(quiz.author, expected.author);
  EXPECT_EQ(quiz.explanation, expected.explanation);
  EXPECT_EQ(quiz.answerCaption1, expected.answerCaption1);
  EXPECT_EQ(quiz.answerCaption2, expected.answerCaption2);
  EXPECT_EQ(quiz.rewardMode, expected.rewardMode);
  EXPECT_EQ(quiz.backgroundRed, expected.colour.red);
  EXPECT_EQ(quiz.backgroundGreen, expected.colour.green);
  EXPECT_EQ(quiz.backgroundBlue, expected.colour.blue);
  EXPECT_EQ(quiz.linkText, expected.linkText);
  EXPECT_EQ(quiz.footerText, expected.footerText);

  const Question* node = quiz.questions.first;
  const Question* previous = nullptr;
  for (size_t i = 0; i < expected.questions.size(); ++i) {
    // Leaves this function at once, since the lines below read through `node`.
    ASSERT_NE(node, nullptr) << "the list ends before question " << i + 1;
    const ExpectedQuestion& question = expected.questions[i];
    EXPECT_EQ(node->answer1, question.answer1) << "question " << i + 1;
    EXPECT_EQ(node->answer2, question.answer2) << "question " << i + 1;
    EXPECT_EQ(node->prompt, question.prompt) << "question " << i + 1;
    EXPECT_EQ(node->rewardText, question.rewardText) << "question " << i + 1;
    EXPECT_EQ(node->prev, previous);
    previous = node;
    node = node->next;
  }
  EXPECT_EQ(node, nullptr) << "the list holds more questions than expected";
  // For an empty list `previous` is still null, so `last` must be null too.
  EXPECT_EQ(quiz.questions.last, previous);

  for (int k = 0; k < kMaxQuestions; ++k) {
    // Slots beyond the listed codes must be empty, so a stray code shows up.
    std::string code = static_cast<size_t>(k) < expected.codes.size() ? expected.codes[k] : "";
    EXPECT_EQ(quiz.codes[k], code) << "code " << k;
  }
}

}  // namespace zorvi::test
