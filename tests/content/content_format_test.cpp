/*
 * Feeds hand-built decoded bytes to the four readers of quiz content and checks the quiz each one
 * fills in. Every reader has a table of cases, a parameterized test that runs them, and a fresh
 * QuizModel per case. The tables fix both the normal layout of the bytes and what happens when
 * texts are too long, lack their bar or are cut off by the end of the data.
 */
#include "core/content/content_format.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content_expectations.h"

namespace zorvi {
namespace {

using test::ExpectedQuestion;
using test::ExpectedQuiz;
using test::expectQuiz;
using test::withEmptyTexts;

// The first four bytes of a QuizContent: unread, layout + 1, question count, answers per question.
std::string header(int layoutByte, int count, int answersPerQuestion) {
  // Built from single characters because the first is a zero byte, which would end a string
  // literal converted the usual way.
  return std::string{'\0', static_cast<char>(layoutByte), static_cast<char>(count),
                     static_cast<char>(answersPerQuestion)};
}

// Also works for 0: the length is given, so the zero byte is kept as data.
std::string byte(int value) { return std::string(1, static_cast<char>(value)); }
std::string colour(int r, int g, int b) { return byte(r) + byte(g) + byte(b); }

struct ContentCase {
  // Becomes the end of the test's name, so it may hold only letters and digits and must be unique
  // within the table.
  const char* name;
  std::string decoded;
  ExpectedQuiz expected;
};

// Builds each case as header, five quiz texts, the texts of each question, the reward mode byte,
// any reward texts and three colour bytes. Many expectations are copies of an earlier one with a
// few fields changed, so a change to `base`, `list`, `two`, `noLayout` or `bare` reaches the cases
// derived from it.
std::vector<ContentCase> contentCases() {
  const std::string texts = "Titre|Auteur|Explications|Ville|Pays|";
  ExpectedQuiz base;
  base.title = "Titre";
  base.author = "Auteur";
  base.explanation = "Explications";
  base.answerCaption1 = "Ville";
  base.answerCaption2 = "Pays";
  std::vector<ContentCase> cases;

  ExpectedQuiz list = base;
  list.layout = QuizLayout::list;
  // With one answer a question takes two texts, the answer and then the prompt; answer2 stays
  // empty.
  list.questions = {{"Paris", "", "Capitale ?", ""}, {"Rome", "", "Et celle-ci ?", ""}};
  list.colour = {255, 255, 255};
  cases.push_back({"ListOneAnswerNoRewards",
                   header(1, 2, 1) + texts + "Paris|Capitale ?|Rome|Et celle-ci ?|" + byte(0) +
                       colour(255, 255, 255),
                   list});

  ExpectedQuiz two = base;
  two.layout = QuizLayout::pictures;
  two.answersPerQuestion = 2;
  two.questions = {{"Paris", "France", "Capitale ?", ""}};
  two.colour = {1, 2, 3};
  cases.push_back({"TwoAnswersPerQuestion",
                   header(2, 1, 2) + texts + "Paris|France|Capitale ?|" + byte(0) + colour(1, 2, 3), two});

  // Only a count of 2 brings in a second answer. With 3 the number is kept in the record, but each
  // question still takes just an answer and a prompt.
  ExpectedQuiz three = two;
  three.answersPerQuestion = 3;
  three.questions = {{"Paris", "", "Capitale ?", ""}};
  cases.push_back({"AnswersPerQuestionThreeReadsTwoTexts",
                   header(2, 1, 3) + texts + "Paris|Capitale ?|" + byte(0) + colour(1, 2, 3), three});

  // In these modes one reward text per question follows the mode byte, in the order of the
  // questions.
  for (int mode : {2, 4}) {
    ExpectedQuiz rewarded = list;
    rewarded.rewardMode = static_cast<QuizReward>(mode);
    rewarded.questions[0].rewardText = "Bravo Paris";
    rewarded.questions[1].rewardText = "Bravo Rome";
    cases.push_back({mode == 2 ? "RewardMode2OneTextEach" : "RewardMode4OneTextEach",
                     header(1, 2, 1) + texts + "Paris|Capitale ?|Rome|Et celle-ci ?|" + byte(mode) +
                         "Bravo Paris|Bravo Rome|" + colour(255, 255, 255),
                     rewarded});
  }

  // Mode 3 stores two texts per question and the record keeps the first. The second must still be
  // stepped over: otherwise "pas lu" would become the reward of Rome and the colour would be read
  // from the wrong place.
  ExpectedQuiz mode3 = list;
  mode3.rewardMode = QuizReward::textAndPicture;
  mode3.questions[0].rewardText = "Bravo Paris";
  mode3.questions[1].rewardText = "Bravo Rome";
  cases.push_back({"RewardMode3TwoTextsEach",
                   header(1, 2, 1) + texts + "Paris|Capitale ?|Rome|Et celle-ci ?|" + byte(3) +
                       "Bravo Paris|pas lu|Bravo Rome|pas lu non plus|" + colour(255, 255, 255),
                   mode3});

  // Colour bytes of '|' show that no reward text is read in these modes.
  for (int mode : {0, 1, 5}) {
    ExpectedQuiz plain = list;
    plain.rewardMode = static_cast<QuizReward>(mode);
    plain.colour = {'|', '|', '|'};
    // Indexed by the mode itself; the empty names stand at 2, 3 and 4, which this loop does not
    // visit.
    static const char* const names[] = {"RewardMode0NoTexts", "RewardMode1NoTexts", "", "", "",
                                        "RewardMode5NoTexts"};
    cases.push_back({names[mode],
                     header(1, 2, 1) + texts + "Paris|Capitale ?|Rome|Et celle-ci ?|" + byte(mode) +
                         colour('|', '|', '|'),
                     plain});
  }

  // The layout is the byte less one, so 0 wraps round to 0xFFFFFFFF. The seven bars end seven
  // empty texts: the five of the quiz, then the answer and the prompt of the single question.
  ExpectedQuiz noLayout = withEmptyTexts({});
  noLayout.layout = static_cast<QuizLayout>(0xFFFFFFFFu);
  noLayout.questions = {{"", "", "", ""}};
  noLayout.colour = {9, 8, 7};
  cases.push_back({"LayoutByteZeroMatchesNoLayout", header(0, 1, 1) + "|||||||" + byte(0) + colour(9, 8, 7),
                   noLayout});

  ExpectedQuiz video = noLayout;
  video.layout = QuizLayout::video;
  cases.push_back({"LayoutByteFourIsVideo", header(4, 1, 1) + "|||||||" + byte(0) + colour(9, 8, 7), video});

  // A text keeps at most kTextSize - 1 characters, which leaves room for the closing zero. The
  // rest up to the bar is skipped, so the author and the prompt after the long texts still arrive
  // whole. The 300 and 400 letters must stay longer than the field for the case to test anything.
  ExpectedQuiz cut = base;
  cut.title = std::string(kTextSize - 1, 'T');
  cut.questions = {{std::string(kTextSize - 1, 'A'), "", "Capitale ?", ""}};
  cut.colour = {4, 5, 6};
  cases.push_back({"OverlongTextsAreCutToTheField",
                   header(1, 1, 1) + std::string(300, 'T') + "|Auteur|Explications|Ville|Pays|" +
                       std::string(400, 'A') + "|Capitale ?|" + byte(0) + colour(4, 5, 6),
                   cut});

  // The prompt takes everything up to the end of the data. What follows reads as empty or zero: a
  // second question without texts, no rewards and a black colour, while the count stays 2 as the
  // header says.
  ExpectedQuiz unended = base;
  unended.questions = {{"Paris", "", "Capitale sans fin", ""}, {"", "", "", ""}};
  unended.colour = {0, 0, 0};
  cases.push_back({"TextWithoutBarRunsToTheEnd",
                   header(1, 2, 1) + texts + "Paris|Capitale sans fin", unended});

  // The header alone still yields its three questions, all empty. The colour becomes 0, 0, 0
  // rather than staying at the 90, 95, 150 of a fresh record.
  ExpectedQuiz bare = withEmptyTexts({});
  bare.layout = QuizLayout::audio;
  bare.questions = {{"", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}};
  bare.colour = {0, 0, 0};
  cases.push_back({"DataEndingAfterTheHeader", header(3, 3, 1), bare});

  // Missing header bytes read as 0: the layout becomes 0 - 1, and the answers per question become
  // 0 instead of the fresh record's 1.
  ExpectedQuiz nothing = bare;
  nothing.layout = static_cast<QuizLayout>(0xFFFFFFFFu);
  nothing.answersPerQuestion = 0;
  nothing.questions = {};
  cases.push_back({"NoDataAtAll", "", nothing});

  // 100 questions with rewards: the first 96 are kept, the colour still comes from its place.
  std::string many = header(1, 100, 1) + texts;
  ExpectedQuiz kept = base;
  for (int j = 1; j <= 100; ++j) many += "R" + std::to_string(j) + "|Q" + std::to_string(j) + "|";
  many += byte(2);
  // All 100 reward texts are in the data, so E97 to E100 have to be read past, though their
  // questions were dropped, before the colour is reached.
  for (int j = 1; j <= 100; ++j) many += "E" + std::to_string(j) + "|";
  many += colour(10, 20, 30);
  // The expected count is left to the list's length, so the record must report kMaxQuestions and
  // not the 100 of the header.
  for (int j = 1; j <= kMaxQuestions; ++j)
    kept.questions.push_back({"R" + std::to_string(j), "", "Q" + std::to_string(j), "E" + std::to_string(j)});
  kept.rewardMode = QuizReward::text;
  kept.colour = {10, 20, 30};
  cases.push_back({"MoreThan96QuestionsKeepTheFirst96", many, kept});
  return cases;
}

class QuizContentTest : public testing::TestWithParam<ContentCase> {};

TEST_P(QuizContentTest, ReadsTheRecord) {
  const ContentCase& content = GetParam();
  // An exact-size block, so that a read past the data is caught by the address sanitizer.
  std::unique_ptr<uint8_t[]> data(new uint8_t[content.decoded.size()]);
  // For an empty `decoded` the block has no bytes at all, so reading even the first one is caught.
  std::copy(content.decoded.begin(), content.decoded.end(), data.get());
  QuizModel quiz;
  readQuizContent(data.get(), content.decoded.size(), quiz);
  expectQuiz(quiz, content.expected);
}

INSTANTIATE_TEST_SUITE_P(Contents, QuizContentTest, testing::ValuesIn(contentCases()),
                         [](const testing::TestParamInfo<ContentCase>& info) { return info.param.name; });

struct CodeListCase {
  const char* name;
  std::string decoded;
  // Set on the quiz before the read. `codes` needs at least this many entries, since the test
  // indexes it up to here.
  int questionCount;
  std::vector<std::string> codes;  // codes[0] to codes[questionCount - 1]
};

const std::string kLongLine(300, 'x');

// A line ends at its CR, and the byte after the CR is dropped whatever it is: in "Un\rXDeux" the X
// disappears and the second code is "Deux". Questions without a line get an empty code, and lines
// beyond the last question are left out.
std::vector<CodeListCase> codeListCases() {
  return {
      {"OneLineEach", "Un\r\nDeux\r\n", 2, {"Un", "Deux"}},
      {"FewerLinesThanQuestions", "Un\r\n", 3, {"Un", "", ""}},
      {"MoreLinesThanQuestions", "Un\r\nDeux\r\nTrois\r\n", 2, {"Un", "Deux"}},
      {"LastLineWithoutCrLf", "Un\r\nDeux", 3, {"Un", "Deux", ""}},
      {"ByteAfterCrIsNotLookedAt", "Un\rXDeux\r\n", 2, {"Un", "Deux"}},
      {"EmptyLines", "\r\n\r\nTrois", 3, {"", "", "Trois"}},
      {"CrAsLastByte", "Un\r", 2, {"Un", ""}},
      {"OverlongLineIsCut", kLongLine + "\r\nDeux\r\n", 2, {std::string(kTextSize - 1, 'x'), "Deux"}},
      {"NoQuestions", "Un\r\n", 0, {}},
  };
}

class CodeListTest : public testing::TestWithParam<CodeListCase> {};

TEST_P(CodeListTest, ReadsOneCodePerQuestion) {
  const CodeListCase& list = GetParam();
  std::unique_ptr<uint8_t[]> data(new uint8_t[list.decoded.size()]);
  std::copy(list.decoded.begin(), list.decoded.end(), data.get());
  QuizModel quiz;
  // readCodeList() takes the number of codes to read from the quiz, so this must be set first.
  quiz.questionCount = list.questionCount;
  readCodeList(data.get(), list.decoded.size(), quiz);
  for (int k = 0; k < list.questionCount; ++k) EXPECT_EQ(quiz.codes[k], list.codes[k]) << "code " << k;
  // The slots after the last question must stay empty; in MoreLinesThanQuestions "Trois" must not
  // turn up in codes[2].
  for (int k = list.questionCount; k < kMaxQuestions; ++k) EXPECT_STREQ(quiz.codes[k], "") << "code " << k;
}

INSTANTIATE_TEST_SUITE_P(CodeLists, CodeListTest, testing::ValuesIn(codeListCases()),
                         [](const testing::TestParamInfo<CodeListCase>& info) { return info.param.name; });

struct BuiltInCase {
  const char* name;
  std::string decoded;
  const char* link;
  const char* footer;
};

// The block is two unread bytes, then the link and the footer, each up to a bar or the end of the
// data. Text after the second bar is ignored, and a block shorter than two bytes gives two empty
// texts.
std::vector<BuiltInCase> builtInCases() {
  return {
      {"TwoTextsAfterTwoBytes", std::string("\0\0", 2) + "mailto:a@b.fr|Pied de page|reste", "mailto:a@b.fr",
       "Pied de page"},
      {"BarsInTheFirstTwoBytesAreNotRead", "||lien|pied|", "lien", "pied"},
      {"OverlongTextsAreCut", "xx" + std::string(30, 'L') + "|" + std::string(50, 'F') + "|",
       "LLLLLLLLLLLLLLLLLLLLLLLL", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
      {"FooterWithoutBar", "xxlien|pied", "lien", "pied"},
      {"ShorterThanTwoBytes", "x", "", ""},
  };
}

class BuiltInBlockTest : public testing::TestWithParam<BuiltInCase> {};

TEST_P(BuiltInBlockTest, ReadsLinkAndFooter) {
  const BuiltInCase& block = GetParam();
  std::unique_ptr<uint8_t[]> data(new uint8_t[block.decoded.size()]);
  std::copy(block.decoded.begin(), block.decoded.end(), data.get());
  QuizModel quiz;
  readBuiltInBlock(data.get(), block.decoded.size(), quiz);
  EXPECT_STREQ(quiz.linkText, block.link);
  EXPECT_STREQ(quiz.footerText, block.footer);
}

INSTANTIATE_TEST_SUITE_P(Blocks, BuiltInBlockTest, testing::ValuesIn(builtInCases()),
                         [](const testing::TestParamInfo<BuiltInCase>& info) { return info.param.name; });

using Answers = std::vector<std::string>;

struct AnswerListsCase {
  const char* name;
  int answersPerQuestion;
  std::string decoded;
  std::vector<Answers> lists;  // otherAnswers1 and, with two answers, otherAnswers2, of each question in turn
};

// After one unread byte, each answer has a count byte and that many texts. In TwoAnswersEach the
// counts 1, 0, 0, 2 go to the first question's two answers and then the second's; the third
// question finds no data and gets empty lists. A count larger than the data, such as 9 with two
// texts left, gives just the texts that are there.
std::vector<AnswerListsCase> answerListsCases() {
  return {
      {"OneAnswerEach", 1, byte(0) + byte(2) + "le Portugal|Portugal!|" + byte(0) + byte(1) + "Espana|",
       {{"le Portugal", "Portugal!"}, {}, {"Espana"}}},
      {"TwoAnswersEach", 2, byte(0) + byte(1) + "Lut\xE8" "ce|" + byte(0) + byte(0) + byte(2) + "Roma|Rom|",
       {{"Lut\xE8" "ce"}, {}, {}, {"Roma", "Rom"}, {}, {}}},
      {"ByteZeroIsNotRead", 1, byte(7) + byte(1) + "Lyon|", {{"Lyon"}, {}, {}}},
      {"EndsBeforeTheLastQuestions", 1, byte(0) + byte(1) + "Lyon|", {{"Lyon"}, {}, {}}},
      {"CountBeyondTheData", 1, byte(0) + byte(9) + "Lyon|Nice|", {{"Lyon", "Nice"}, {}, {}}},
      {"LastTextWithoutBar", 1, byte(0) + byte(1) + "Lyon", {{"Lyon"}, {}, {}}},
      {"OverlongTextIsCut", 1, byte(0) + byte(1) + kLongLine + "|" + byte(1) + "Nice|",
       {{std::string(kTextSize - 1, 'x')}, {"Nice"}, {}}},
      {"Empty", 1, "", {{}, {}, {}}},
  };
}

class AnswerListsTest : public testing::TestWithParam<AnswerListsCase> {};

TEST_P(AnswerListsTest, GiveEachAnswerItsOthers) {
  const AnswerListsCase& lists = GetParam();
  std::unique_ptr<uint8_t[]> data(new uint8_t[lists.decoded.size() + 1]);
  std::copy(lists.decoded.begin(), lists.decoded.end(), data.get());
  QuizModel quiz;
  // Three questions, so `lists` in a case needs 3 entries with one answer each and 6 with two.
  quiz.questionCount = 3;
  quiz.answersPerQuestion = lists.answersPerQuestion;
  for (const char* answer : {"Portugal", "Paris", "Espagne"}) appendQuestion(quiz, answer, "Italie", "");
  readAnswerLists(data.get(), lists.decoded.size(), quiz);
  // Flattens the lists question by question, the first answer's before the second's, which is the
  // order the cases are written in.
  std::vector<Answers> read;
  for (const Question* question = quiz.questions.first; question != nullptr; question = question->next) {
    read.push_back(question->otherAnswers1);
    if (lists.answersPerQuestion == 2) read.push_back(question->otherAnswers2);
  }
  EXPECT_EQ(read, lists.lists);
  // The other answers are kept beside the authored one and must not replace it.
  EXPECT_STREQ(quiz.questions.first->answer1, "Portugal");
}

INSTANTIATE_TEST_SUITE_P(Lists, AnswerListsTest, testing::ValuesIn(answerListsCases()),
                         [](const testing::TestParamInfo<AnswerListsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zorvi
