/*
 * Checks the numbering that ties answer fields to questions, answer slots and lines of the answers
 * file. A table of layouts and answer counts is run through the lookups in both directions, field
 * to question and question to fields, so the two must agree. The other tests use numbers outside
 * the quiz and question counts that disagree with its list.
 */
#include "core/answers/field_map.h"

#include <gtest/gtest.h>

#include "quiz_fixture.h"

namespace zorvi {
namespace {

constexpr int kQuestions = 3;
constexpr int kMostFields = 2 * kQuestions;

struct MappingCase {
  const char* name;
  QuizLayout layout;
  int answersPerQuestion;
  int fields;
  int lines;
  // The accepted answer of fields 1 to 6; "" where the field does not exist.
  const char* accepted[kMostFields];
  // First field and field count of each question: {3, 2} for question 2 means that fields 3 and 4
  // belong to it.
  QuestionFields questions[kQuestions];
};

const MappingCase kMappingCases[] = {
    {"list, one answer", QuizLayout::list, 1, 3, 3,
     {"Q1-1", "Q2-1", "Q3-1", "", "", ""}, {{1, 1}, {2, 1}, {3, 1}}},
    // One field per question, judged against answer1; the file keeps a line per answer slot.
    {"list, two answers", QuizLayout::list, 2, 3, 6,
     {"Q1-1", "Q2-1", "Q3-1", "", "", ""}, {{1, 1}, {2, 1}, {3, 1}}},
    {"picture cards, one answer", QuizLayout::pictures, 1, 3, 3,
     {"Q1-1", "Q2-1", "Q3-1", "", "", ""}, {{1, 1}, {2, 1}, {3, 1}}},
    {"picture cards, two answers", QuizLayout::pictures, 2, 6, 6,
     {"Q1-1", "Q1-2", "Q2-1", "Q2-2", "Q3-1", "Q3-2"}, {{1, 2}, {3, 2}, {5, 2}}},
    {"audio cards, two answers", QuizLayout::audio, 2, 6, 6,
     {"Q1-1", "Q1-2", "Q2-1", "Q2-2", "Q3-1", "Q3-2"}, {{1, 2}, {3, 2}, {5, 2}}},
    {"video cards, one answer", QuizLayout::video, 1, 3, 3,
     {"Q1-1", "Q2-1", "Q3-1", "", "", ""}, {{1, 1}, {2, 1}, {3, 1}}},
    // Any stored value but 2 means one answer, as the content loader reads it.
    {"cards, answers value 3", QuizLayout::pictures, 3, 3, 3,
     {"Q1-1", "Q2-1", "Q3-1", "", "", ""}, {{1, 1}, {2, 1}, {3, 1}}},
    {"cards, answers value 0", QuizLayout::audio, 0, 3, 3,
     {"Q1-1", "Q2-1", "Q3-1", "", "", ""}, {{1, 1}, {2, 1}, {3, 1}}},
};

TEST(FieldMap, MapsFieldsToQuestionsAnswersAndLines) {
  for (const MappingCase& c : kMappingCases) {
    SCOPED_TRACE(c.name);
    const auto quiz = makeQuiz(c.layout, c.answersPerQuestion, kQuestions);
    EXPECT_EQ(existingFieldCount(*quiz), c.fields);
    EXPECT_EQ(answersFileLineCount(*quiz), c.lines);
    // Runs to the largest possible number of fields, so a case with 3 fields also proves that 4 to
    // 6 do not exist and give "".
    for (int f = 1; f <= kMostFields; ++f) {
      EXPECT_EQ(fieldExists(*quiz, f), f <= c.fields) << "field " << f;
      EXPECT_STREQ(acceptedAnswer(*quiz, f), c.accepted[f - 1]) << "field " << f;
    }
    for (int j = 1; j <= kQuestions; ++j) {
      const QuestionFields fields = questionFields(*quiz, j);
      EXPECT_EQ(fields.first, c.questions[j - 1].first) << "question " << j;
      EXPECT_EQ(fields.count, c.questions[j - 1].count) << "question " << j;
      // Every field of the question leads back to it.
      for (int k = 0; k < fields.count; ++k) {
        // With two answers per card, question 2 starts at field 3: k = 0 must give answer 1 and k
        // = 1 answer 2, as answers count from 1.
        EXPECT_EQ(fieldAnswer(*quiz, fields.first + k).question, j);
        EXPECT_EQ(fieldAnswer(*quiz, fields.first + k).answer, k + 1);
      }
    }
  }
}

TEST(FieldMap, FieldsAndQuestionsOutsideTheQuizMapToNothing) {
  const auto quiz = makeQuiz(QuizLayout::pictures, 2, kQuestions);
  for (int f : {0, -1, kMostFields + 1}) {
    EXPECT_FALSE(fieldExists(*quiz, f)) << f;
    EXPECT_EQ(fieldAnswer(*quiz, f).question, 0) << f;
    EXPECT_STREQ(acceptedAnswer(*quiz, f), "") << f;
  }
  for (int j : {0, -1, kQuestions + 1}) EXPECT_EQ(questionFields(*quiz, j).count, 0) << j;

  // The three questions stay in the list; a negative count alone must bring both totals to 0, not
  // to a negative number.
  quiz->questionCount = -4;
  EXPECT_EQ(existingFieldCount(*quiz), 0);
  EXPECT_EQ(answersFileLineCount(*quiz), 0);
}

TEST(FieldMap, CountedQuestionsBeyondTheListTakeTheLastQuestion) {
  // The built-in test content counts more questions than its list holds.
  const auto quiz = makeQuiz(QuizLayout::list, 1, 2);
  // Changes the count but not the list, which still holds 2 questions. Fields follow the count, so
  // field 7 exists and takes its answer from question 2.
  quiz->questionCount = 7;
  EXPECT_EQ(existingFieldCount(*quiz), 7);
  EXPECT_STREQ(acceptedAnswer(*quiz, 7), "Q2-1");

  // With an empty list there is no last question to fall back on, so the accepted answer is "".
  const auto empty = makeQuiz(QuizLayout::list, 1, 0);
  empty->questionCount = 2;
  EXPECT_STREQ(acceptedAnswer(*empty, 1), "");
}

}  // namespace
}  // namespace zorvi
