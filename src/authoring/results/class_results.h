// A class's answers files played through the game, each as the player restores it, and what the
// class got right and confused, question by question. Texts stay in code page 1252 as the game
// holds them; names and sources are UTF-8.
#pragma once

#include <string>
#include <vector>

#include "authoring/description/quiz_description.h"
#include "authoring/results/answers_sources.h"
#include "core/answers/verdict.h"

namespace zorvi {

struct FieldResult {
  std::string text;     // as the field holds it
  Verdict verdict;
};

struct PupilResult {
  std::string name;
  std::string source;
  int solved = 0;                   // the score, n of n / N
  std::string code;                 // the code of that score, empty at 0
  std::vector<FieldResult> fields;  // field f at f - 1
  std::vector<bool> right;          // question j at j - 1: every field of it "BRAVO"
  bool sameNameAsAnother = false;   // another file gives the same pupil
};

struct RejectedFile {
  std::string source;
  FileRejection rejection;
};

// Wrong answers that compare the same ("Berlni", " berlni ") count as one.
struct WrongAnswer {
  std::string text;  // the first spelling met, trimmed
  int count = 0;
};

struct FieldSummary {
  int field = 0;
  int question = 0;
  int answer = 1;     // 2: the second answer of a card
  std::vector<std::string> accepted;  // every right answer, the first one first
  bool shown = true;  // false for a second answer of "-", which no one types
  int right = 0;
  int empty = 0;
  std::vector<WrongAnswer> wrong;  // most frequent first
};

struct ClassResults {
  std::string quizTitle;  // UTF-8
  int questionCount = 0;
  int answersPerCard = 1;           // fields a question has: 2 with two answers on the cards
  std::vector<std::string> prompts;  // question j at j - 1, UTF-8: its prompt or "Carte j"
  std::vector<std::string> answerCaptions;  // with two answers, their captions (UTF-8)
  std::vector<PupilResult> pupils;   // by name
  std::vector<RejectedFile> rejected;
  std::vector<int> rightPerQuestion;  // question j at j - 1
  std::vector<FieldSummary> fields;   // field f at f - 1
};

// Plays every usable file in `found` as pupil answers of the quiz `quizName` (the name its
// answers files carry) and lists every other one with its reason.
ClassResults collectClassResults(const QuizDescription& description, const std::string& quizName,
                                 const std::vector<FoundFile>& found);

// "12 / 20": a pupil's score.
std::string scoreOf(const PupilResult& pupil, const ClassResults& results);

}  // namespace zorvi
