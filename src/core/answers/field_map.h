// Where each answer field belongs: its question, the accepted answer it is judged against, and its
// line in the answers file. Fields are numbered f = 1, 2, ... in creation order, questions j from 1.
//
// Card layouts give a question one field per accepted answer: f = j, or f = 2j - 1 (answer1) and
// f = 2j (answer2). The list layout gives every question one field, f = j, judged against answer1,
// even when the quiz has two answers per question; the answers file still keeps a line for every
// slot (questionCount x answers per question), and the lines with no field stay empty.
#pragma once

#include <string>
#include <vector>

#include "core/content/quiz_model.h"

namespace zorvi {

// The accepted answer behind a field: question j and answer 1 (answer1) or 2 (answer2).
struct FieldAnswer {
  int question;  // 0 when the field does not exist
  int answer;
};

// The fields of one question: first, first + 1, ... (count of them, none for a question that
// does not exist).
struct QuestionFields {
  int first;
  int count;
};

// 2 when the quiz has two answers per question; every other stored value means one.
int answersPerQuestionOf(const QuizModel& quiz);

// Answer fields the layout creates, numbered 1 to this.
int existingFieldCount(const QuizModel& quiz);

bool fieldExists(const QuizModel& quiz, int fieldNumber);

FieldAnswer fieldAnswer(const QuizModel& quiz, int fieldNumber);

// The accepted answer text of a field; empty for a field that does not exist.
const char* acceptedAnswer(const QuizModel& quiz, int fieldNumber);

// Every answer a field accepts: its accepted answer first, then the others of its list.
struct AcceptedAnswers {
  const char* first = "";
  const std::vector<std::string>* others = nullptr;

  int count() const { return 1 + (others != nullptr ? static_cast<int>(others->size()) : 0); }
  // Answer `index` from 0 (the first) to count() - 1.
  const char* at(int index) const { return index == 0 ? first : (*others)[static_cast<size_t>(index - 1)].c_str(); }
};

// A field that does not exist accepts the empty text alone.
AcceptedAnswers acceptedAnswers(const QuizModel& quiz, int fieldNumber);

QuestionFields questionFields(const QuizModel& quiz, int questionNumber);

// Lines of the answers file: one per answer slot, whether or not its field exists.
int answersFileLineCount(const QuizModel& quiz);

// The line (from 1) that holds a field's text. Lines follow field numbers, so a file is read
// back by taking one line per field in creation order.
int answersFileLine(int fieldNumber);

}  // namespace zorvi
