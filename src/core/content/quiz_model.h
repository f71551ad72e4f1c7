// The portable half of the one quiz record: the quiz's content as it was packed (texts, questions,
// codes, layout, colours), and nothing that changes while it is played: the progress belongs to
// the QuizGame, the panel's geometry to the front end. The Windows side derives its QuizState
// from it and adds the GDI and window handles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/quiz_facts.h"

namespace zorvi {

constexpr int kTextSize = 260;  // every quiz text: at most 259 bytes and a terminating zero
constexpr int kLinkSize = 25;
constexpr int kFooterSize = 43;
constexpr int kMaxQuestions = 96;
constexpr int kMaxCardRows = 32;

struct Question {
  char answer1[kTextSize];
  char answer2[kTextSize];
  char prompt[kTextSize];
  char rewardText[kTextSize];
  // The accepted answers after answer1 and after answer2 (the AnswerLists stream); most
  // questions have none.
  std::vector<std::string> otherAnswers1;
  std::vector<std::string> otherAnswers2;
  Question* prev;
  Question* next;
};

// The doubly linked question list; owns its nodes.
struct QuestionList {
  Question* first = nullptr;
  Question* last = nullptr;

  QuestionList() = default;
  QuestionList(const QuestionList&) = delete;
  QuestionList& operator=(const QuestionList&) = delete;
  ~QuestionList();
};

struct QuizModel {
  QuizLayout layout = QuizLayout::list;
  char title[kTextSize] = "nom du zorvi";
  char author[kTextSize] = " createur";
  char explanation[kTextSize] = "";
  char answerCaption1[kTextSize] = "";
  char answerCaption2[kTextSize] = "";
  int32_t questionCount = 2;
  int32_t answersPerQuestion = 1;
  char codes[kMaxQuestions][kTextSize] = {};
  QuizReward rewardMode = QuizReward::none;
  uint8_t backgroundRed = 90;
  uint8_t backgroundBlue = 150;
  uint8_t backgroundGreen = 95;
  char linkText[kLinkSize] = "";
  char footerText[kFooterSize] = "";
  QuestionList questions;
};

// Appends a question at the end of the list; each text is cut to 259 bytes.
void appendQuestion(QuizModel& quiz, const char* answer1, const char* answer2, const char* prompt);

// Question j (from 1); a number past the end gives the last question, an empty list null.
Question* questionAt(const QuizModel& quiz, int j);

// Copies text into a buffer of `size` bytes, cutting it so that the terminator fits.
void copyText(char* buffer, size_t size, const char* text);

}  // namespace zorvi
