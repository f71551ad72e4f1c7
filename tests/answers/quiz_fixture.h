// A small quiz for the answer tests: question j has answers "Qj-1" and "Qj-2".
#pragma once

#include <cstdio>
#include <memory>

#include "core/content/quiz_model.h"

namespace zorvi {

inline std::unique_ptr<QuizModel> makeQuiz(QuizLayout layout, int answersPerQuestion, int questionCount) {
  auto quiz = std::make_unique<QuizModel>();
  quiz->layout = layout;
  quiz->answersPerQuestion = answersPerQuestion;
  quiz->questionCount = questionCount;
  for (int j = 1; j <= questionCount; ++j) {
    char first[16];
    char second[16];
    std::snprintf(first, sizeof first, "Q%d-1", j);
    std::snprintf(second, sizeof second, "Q%d-2", j);
    appendQuestion(*quiz, first, second, "");
  }
  return quiz;
}

}  // namespace zorvi
