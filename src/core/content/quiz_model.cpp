/*
 * Builds, walks and frees the question list of a quiz record. Nodes are allocated in
 * appendQuestion and deleted with the list; appending leaves questionCount alone, so count and
 * list can differ.
 */
#include "core/content/quiz_model.h"

#include <cstring>
#include <new>

namespace zorvi {

QuestionList::~QuestionList() {
  Question* node = first;
  while (node != nullptr) {
    Question* next = node->next;
    delete node;
    node = next;
  }
  first = nullptr;
  last = nullptr;
}

void copyText(char* buffer, size_t size, const char* text) {
  if (size == 0) return;
  size_t length = std::strlen(text);
  // One byte is kept for the terminator: 300 characters for a 260-byte buffer are cut to 259.
  if (length >= size) length = size - 1;
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
}

void appendQuestion(QuizModel& quiz, const char* answer1, const char* answer2, const char* prompt) {
  // Out of memory for a question node ends the program, as it does for the record itself.
  Question* node = new Question{};
  copyText(node->answer1, kTextSize, answer1);
  copyText(node->answer2, kTextSize, answer2);
  copyText(node->prompt, kTextSize, prompt);
  node->prev = quiz.questions.last;
  if (quiz.questions.last != nullptr) quiz.questions.last->next = node;
  if (quiz.questions.first == nullptr) quiz.questions.first = node;
  quiz.questions.last = node;
}

Question* questionAt(const QuizModel& quiz, int j) {
  Question* node = quiz.questions.first;
  // Stopping at the last node keeps node valid for a j past the end; a j below 1 gives the first
  // question.
  for (int step = 1; step < j && node != nullptr && node->next != nullptr; ++step) node = node->next;
  return node;
}

}  // namespace zorvi
