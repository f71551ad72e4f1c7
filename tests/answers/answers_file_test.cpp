/*
 * Checks the answers file from its name to its contents: how the name is derived from the
 * program's path, how texts become lines, and how lines are read back. Writing goes through
 * answersFileBytes and reading through an AnswersCursor that readAnswerLine moves forward, so
 * lines must be read in file order. One test joins both halves, for several layouts, and another
 * checks that the compact form reads back to the same lines.
 */
#include "core/answers/answers_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/answers/field_map.h"
#include "quiz_fixture.h"

namespace zorvi {
namespace {

// The name is what follows the last slash or backslash, with ".exe" in either case of letters
// replaced by ".txt". Other endings are kept and ".txt" is added: "quiz.ex" gives "quiz.ex.txt".
TEST(AnswersFileName, ReplacesTheProgramsExtension) {
  struct Case {
    const char* modulePath;
    bool named;
    const char* name;
  };
  const Case cases[] = {
      {"C:\\Jeux\\quiz.exe", true, "quiz.txt"},
      {"quiz.exe", true, "quiz.txt"},
      {"C:\\Jeux\\Quiz.EXE", true, "Quiz.txt"},
      {"C:\\a.b\\x.exe", true, "x.txt"},
      {"/home/joueur/quiz.exe", true, "quiz.txt"},
      {"a.exe", true, "a.txt"},
      // Names too short for an extension, or without one, get ".txt" added.
      {"C:\\Jeux\\ab", true, "ab.txt"},
      {"C:\\Jeux\\q", true, "q.txt"},
      {"C:\\Jeux\\quiz", true, "quiz.txt"},
      {"C:\\Jeux\\quiz.ex", true, "quiz.ex.txt"},
      // A program that is itself named .txt must not be overwritten by its answers.
      {"C:\\Jeux\\quiz.TXT", true, "quiz.TXT.txt"},
      // No file name at all.
      {"", false, ""},
      {"C:\\Jeux\\", false, ""},
  };
  for (const Case& c : cases) {
    char name[kTextSize];
    // Filled with a value that is no answer, so that a refused path shows that name was really set
    // to "" and a good one that its end was written.
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(answersFileName(c.modulePath, name), c.named) << c.modulePath;
    EXPECT_STREQ(name, c.name) << c.modulePath;
  }
}

TEST(AnswersFileName, RefusesANameThatWouldNotFit) {
  char name[kTextSize];
  // Without an extension to replace, ".txt" would make 263 characters, while the buffer holds 259
  // and the terminator.
  const std::string longest = "C:\\" + std::string(kTextSize - 1, 'q');  // 259, no extension
  EXPECT_FALSE(answersFileName(longest.c_str(), name));
  EXPECT_STREQ(name, "");

  // 255 letters and ".exe" are 259 characters; replacing the extension keeps that length, so this
  // one just fits.
  const std::string fits = std::string(kTextSize - 1 - 4, 'q') + ".exe";
  EXPECT_TRUE(answersFileName(fits.c_str(), name));
  EXPECT_EQ(std::strlen(name), static_cast<size_t>(kTextSize - 1));
}

// Reads `count` lines from a copy of `data` held in a buffer of exactly its size.
std::vector<std::string> readLines(const std::string& data, int count) {
  // Empty data still gets one byte to point at, while the cursor is told a size of 0 and so must
  // not read it.
  std::unique_ptr<char[]> bytes(new char[data.size() > 0 ? data.size() : 1]);
  std::memcpy(bytes.get(), data.data(), data.size());
  AnswersCursor cursor{bytes.get(), data.size(), 0};
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    char line[kTextSize];
    readAnswerLine(cursor, line);
    // Checked after each read, because the callers also ask for lines past the end, where the
    // cursor has to stay put.
    EXPECT_LE(cursor.position, cursor.size);
    lines.push_back(line);
  }
  return lines;
}

using Lines = std::vector<std::string>;

// An LF ends a line and a CR ends only its text: what stands between a CR and the next LF is
// skipped. So "un\rjunk\ndeux\r\n" gives "un" and "deux", while "un\rdeux\rtrois\r", with no LF,
// gives "un" alone. Texts are cut at 55 characters, and the rest of a long line is skipped rather
// than read as the next one.
TEST(ReadAnswerLine, TakesTheTextUpToEachCr) {
  const std::string sixtyLetters(60, 'a');
  const std::string longLine = sixtyLetters + "\r\n";
  struct Case {
    const char* name;
    std::string data;
    Lines lines;
  };
  const Case cases[] = {
      {"written file", std::string("Paris\r\n\r\n"), {"Paris", "", ""}},
      {"spaces kept", std::string("  paris \r\nLyon\r\n"), {"  paris ", "Lyon", ""}},
      {"no data", std::string(), {"", ""}},
      {"last line without end", std::string("Paris\r\nLyon"), {"Paris", "Lyon", ""}},
      // An LF with no CR before it ends the line as well: a file saved by another editor.
      {"LF only", std::string("un\ndeux\ntrois\n"), {"un", "deux", "trois", ""}},
      {"LF only, empty lines", std::string("\n\nParis\n"), {"", "", "Paris", ""}},
      {"LF and CR LF mixed", std::string("un\r\ndeux\ntrois\r\n"), {"un", "deux", "trois", ""}},
      {"LF only over 55", sixtyLetters + "\nLyon\n", {sixtyLetters.substr(0, 55), "Lyon", ""}},
      {"CR only", std::string("un\rdeux\rtrois\r"), {"un", "", ""}},
      {"junk between CR and LF", std::string("un\rjunk\ndeux\r\n"), {"un", "deux", ""}},
      {"line over 55", longLine + "Lyon\r\n", {sixtyLetters.substr(0, 55), "Lyon", ""}},
      {"line of exactly 55", std::string(55, 'b') + "\r\nLyon\r\n", {std::string(55, 'b'), "Lyon", ""}},
      {"over 55 at the end", sixtyLetters, {sixtyLetters.substr(0, 55), ""}},
      {"ends on CR", std::string("Paris\r"), {"Paris", ""}},
      {"ends on LF", std::string("Paris\r\n"), {"Paris", ""}},
  };
  for (const Case& c : cases) {
    // The expected list sets how many lines are read. Each case lists at least one line past its
    // data, which must come back empty.
    EXPECT_EQ(readLines(c.data, static_cast<int>(c.lines.size())), c.lines) << c.name;
  }
}

// A default cursor has no data to read; the line must still be set to "", or the "x" put there
// beforehand would show.
TEST(ReadAnswerLine, ACursorWithoutDataGivesEmptyLines) {
  AnswersCursor cursor;
  char line[kTextSize] = "x";
  readAnswerLine(cursor, line);
  EXPECT_STREQ(line, "");
  EXPECT_EQ(cursor.position, 0u);
}

TEST(AnswersFileBytes, WritesOneCrLfLinePerSlot) {
  const auto quiz = makeQuiz(QuizLayout::list, 1, 2);
  EXPECT_EQ(answersFileBytes(*quiz, {"Paris", ""}), std::string("Paris\r\n\r\n"));
  // Five letters and two line ends of two bytes: 5 + 2 + 2 = 9.
  EXPECT_EQ(answersFileBytes(*quiz, {"Paris", ""}).size(), 9u);
}

// Outer spaces and accented bytes are written unchanged; trimming belongs to the judging of an
// answer, not to its storage.
TEST(AnswersFileBytes, KeepsTextsAsTyped) {
  const auto quiz = makeQuiz(QuizLayout::pictures, 2, 2);
  EXPECT_EQ(answersFileBytes(*quiz, {"  paris ", "-", "\xE9t\xE9", "x\ny"}),
            std::string("  paris \r\n-\r\n\xE9t\xE9\r\nx\ny\r\n"));
}

// Lines with no field, or no text given, stay empty; texts of fields the layout lacks are not used.
TEST(AnswersFileBytes, WritesEmptyLinesWhereNoFieldOrTextIs) {
  // Three questions with two answers make six lines, but the list layout has only three fields. So
  // "quatre" is dropped and the last three lines are empty.
  const auto list = makeQuiz(QuizLayout::list, 2, 3);
  EXPECT_EQ(answersFileBytes(*list, {"un", "deux", "trois", "quatre"}),
            std::string("un\r\ndeux\r\ntrois\r\n\r\n\r\n\r\n"));
  const auto cards = makeQuiz(QuizLayout::video, 1, 3);
  EXPECT_EQ(answersFileBytes(*cards, {"un"}), std::string("un\r\n\r\n\r\n"));
}

// A text ends at its first CR or NUL, or at 259 characters, so three texts still give three lines.
// The length 9 is given for "Nice\0Metz" so that the NUL and the letters after it reach the
// function.
TEST(AnswersFileBytes, NeverLetsATextSplitItsLine) {
  const auto quiz = makeQuiz(QuizLayout::list, 1, 3);
  EXPECT_EQ(answersFileBytes(*quiz, {"Paris\rLyon", std::string(300, 'a'), std::string("Nice\0Metz", 9)}),
            "Paris\r\n" + std::string(kTextSize - 1, 'a') + "\r\nNice\r\n");
}

TEST(AnswersFileBytes, HoldsTheLargestQuiz) {
  const auto quiz = makeQuiz(QuizLayout::pictures, 2, kMaxQuestions);
  const std::string file = answersFileBytes(*quiz, std::vector<std::string>(2 * kMaxQuestions, std::string(259, 'a')));
  // 259 characters and CR LF for each of the two slots of a question: no text may be cut or left
  // out at the largest size.
  EXPECT_EQ(file.size(), static_cast<size_t>(2 * kMaxQuestions * (259 + 2)));
}

// What the panel does on the next start: one line per field it creates, in field order.
TEST(AnswersFile, EveryFieldGetsItsOwnTextBack) {
  struct Case {
    QuizLayout layout;
    int answersPerQuestion;
  };
  const Case cases[] = {{QuizLayout::list, 1}, {QuizLayout::list, 2}, {QuizLayout::video, 1}, {QuizLayout::pictures, 2}};
  for (const Case& c : cases) {
    const auto quiz = makeQuiz(c.layout, c.answersPerQuestion, 4);
    std::vector<std::string> texts;
    // The field number makes the texts distinct, so two swapped lines would show; the leading
    // space and the accent must survive as well.
    for (int f = 1; f <= existingFieldCount(*quiz); ++f) texts.push_back(" r\xE9ponse " + std::to_string(f));
    const std::string data = answersFileBytes(*quiz, texts);

    const Lines lines = readLines(data, answersFileLineCount(*quiz));
    for (int f = 1; f <= existingFieldCount(*quiz); ++f) {
      // answersFileLine and the fields count from 1, the vectors from 0, hence the two
      // subtractions.
      EXPECT_EQ(lines[static_cast<size_t>(answersFileLine(f) - 1)], texts[static_cast<size_t>(f - 1)])
          << "layout " << static_cast<uint32_t>(c.layout) << ", field " << f;
    }
  }
}

// What a learning platform keeps: smaller, and read back to the very same fields.
TEST(CompactAnswers, DropsCrsAndTheEmptyLinesAtTheEndAndReadsBackTheSame) {
  struct Case {
    const char* file;
    const char* compact;
  } cases[] = {
      {"Paris\r\n\r\n Rome \r\n\r\n\r\n", "Paris\n\n Rome "},
      {"\r\n\r\n", ""},
      {"", ""},
      {"Paris\r\n", "Paris"},
  };
  for (const Case& c : cases) {
    const std::string compact = compactAnswers(c.file);
    EXPECT_EQ(compact, c.compact) << c.file;
    // Five lines are read from both forms. The first compact text holds only three, and the two it
    // lacks read as empty, which is why empty lines at the end can be dropped.
    const Lines full = readLines(c.file, 5);
    EXPECT_EQ(readLines(compact, 5), full) << c.file;
  }
}

}  // namespace
}  // namespace zorvi
