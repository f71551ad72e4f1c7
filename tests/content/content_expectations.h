// The whole quiz record a content test expects, compared field by field.
#pragma once

#include <string>
#include <vector>

#include "core/content/quiz_model.h"

namespace zorvi::test {

struct ExpectedQuestion {
  std::string answer1;
  std::string answer2;
  std::string prompt;
  std::string rewardText;
};

struct ExpectedColour {
  int red;
  int green;
  int blue;
};

// Starts as a freshly constructed record with no questions.
struct ExpectedQuiz {
  QuizLayout layout = QuizLayout::list;
  int questionCount = -1;  // -1: as many as `questions`
  int answersPerQuestion = 1;
  std::string title = "nom du zorvi";
  std::string author = " createur";
  std::string explanation;
  std::string answerCaption1;
  std::string answerCaption2;
  std::vector<ExpectedQuestion> questions;  // the list, in order
  QuizReward rewardMode = QuizReward::none;
  ExpectedColour colour = {90, 95, 150};
  std::string linkText;
  std::string footerText;
  std::vector<std::string> codes;  // the first codes; every other one empty
};

// A record whose five quiz texts are all empty, as content with empty texts leaves it.
ExpectedQuiz withEmptyTexts(ExpectedQuiz quiz);

void expectQuiz(const QuizModel& quiz, const ExpectedQuiz& expected);

}  // namespace zorvi::test
