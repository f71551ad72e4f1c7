// Reading the decoded content streams into the quiz record.
//
// Texts run up to the next '|', which is skipped. Content that breaks the format is read without
// ever going past a field or past the data:
// - a text longer than its field is cut to the field, and reading goes on after its '|';
// - a text with no '|' before the end runs to the end of the data;
// - past the end of the data every text reads as empty and every byte as 0;
// - a question count above 96 keeps the first 96 questions: the other questions and their reward
//   texts are read and dropped, so the reward mode and the colour still come from their place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/content/quiz_model.h"

namespace zorvi {

constexpr uint8_t kTextEnd = '|';

// Reward texts per question in a QuizContent: modes 2 and 4 one, mode 3 two (the second is read
// and not used), every other mode none.
int rewardTextsPerQuestion(QuizReward rewardMode);

// The BuiltInBlock: linkText from offset 2, then footerText.
void readBuiltInBlock(const uint8_t* decoded, size_t size, QuizModel& quiz);

// The QuizContent ("PATCH" 104): layout, counts, the five quiz texts, the questions appended in
// order, the reward mode and its texts, the background colour.
void readQuizContent(const uint8_t* decoded, size_t size, QuizModel& quiz);

// The CodeList ("PATCH" 105): line k (ended by CR LF) into codes[k] for every question.
void readCodeList(const uint8_t* decoded, size_t size, QuizModel& quiz);

// The AnswerLists ("PATCH" 106), read after the QuizContent: byte 0 is not read; then for each
// question of the list, in order, and each of its answers (answer1, then answer2 when
// answersPerQuestion is 2), one count byte n and n texts, which become the question's
// otherAnswers1 or otherAnswers2. Data that ends early leaves the remaining answers single.
void readAnswerLists(const uint8_t* decoded, size_t size, QuizModel& quiz);

// What the player shows without a QuizContent: seven questions counted, two in the list.
void loadTestContent(QuizModel& quiz);

}  // namespace zorvi
