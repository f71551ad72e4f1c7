/*
 * Checks the writers of quiz records, code lists, answer lists, stored resources and built-in
 * blocks against the readers and decoders that take their output. The quiz tests fill a QuizModel
 * with fillQuiz, change what the case is about and write it to a byte vector, then read it into a
 * second model or compare it with a literal. The literals pin the format itself, which a round
 * trip would miss if writer and reader changed together. Stored resources add LZW and scrambling,
 * with kKey shared by encoder and decoder.
 */
#include "core/content/content_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/content/content_format.h"
#include "core/content/lzw_decoder.h"
#include "core/content/lzw_encoder.h"
#include "core/content/scramble.h"
#include "test_bytes.h"

namespace zorvi {
namespace {

using test::bytesOf;
using test::textOf;

// ScrambledStreamNeverDecodesUnscrambled depends on these exact letters: its sample text collides
// with this key by chance, so another key can make its first decode assertion fail.
constexpr char kKey[] = "ABCDEFGHIJKLMNOPQRSTU";

// Expects a model without questions, since question j is fetched by position right after it is
// appended. Fields the writer skips stay empty (answer2 unless there are two answers, rewardText
// unless the mode has one), so that expectSameContent can compare them after a round trip.
void fillQuiz(QuizModel& quiz, int count, int answersPerQuestion, int rewardMode) {
  copyText(quiz.title, kTextSize, "Capitales d'Europe");
  copyText(quiz.author, kTextSize, "Moi");
  copyText(quiz.explanation, kTextSize, "");
  copyText(quiz.answerCaption1, kTextSize, "Ville");
  copyText(quiz.answerCaption2, kTextSize, "Pays");
  quiz.layout = QuizLayout::video;
  quiz.questionCount = count;
  quiz.answersPerQuestion = answersPerQuestion;
  quiz.rewardMode = static_cast<QuizReward>(rewardMode);
  quiz.backgroundRed = 12;
  quiz.backgroundGreen = 34;
  quiz.backgroundBlue = 56;
  for (int j = 1; j <= count; ++j) {
    std::string n = std::to_string(j);
    appendQuestion(quiz, ("Ville " + n).c_str(), answersPerQuestion == 2 ? ("Pays " + n).c_str() : "",
                   ("Question " + n + " ?").c_str());
    if (rewardTextsPerQuestion(quiz.rewardMode) > 0) copyText(questionAt(quiz, j)->rewardText, kTextSize, ("Bravo " + n).c_str());
    copyText(quiz.codes[j - 1], kTextSize, ("CODE" + n).c_str());
  }
}

// Compares what a quiz record carries. Codes are left out because they travel in the separate code
// list, which the round-trip test checks itself.
void expectSameContent(const QuizModel& read, const QuizModel& written) {
  EXPECT_EQ(read.layout, written.layout);
  EXPECT_EQ(read.questionCount, written.questionCount);
  EXPECT_EQ(read.answersPerQuestion, written.answersPerQuestion);
  EXPECT_STREQ(read.title, written.title);
  EXPECT_STREQ(read.author, written.author);
  EXPECT_STREQ(read.explanation, written.explanation);
  EXPECT_STREQ(read.answerCaption1, written.answerCaption1);
  EXPECT_STREQ(read.answerCaption2, written.answerCaption2);
  EXPECT_EQ(read.rewardMode, written.rewardMode);
  EXPECT_EQ(read.backgroundRed, written.backgroundRed);
  EXPECT_EQ(read.backgroundGreen, written.backgroundGreen);
  EXPECT_EQ(read.backgroundBlue, written.backgroundBlue);
  for (int j = 1; j <= written.questionCount; ++j) {
    const Question* a = questionAt(read, j);
    const Question* b = questionAt(written, j);
    // Null means fewer questions were read than written. The assertion returns before the
    // dereferences below, though only from this helper, not from the calling test.
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->answer1, b->answer1) << "question " << j;
    EXPECT_STREQ(a->answer2, b->answer2) << "question " << j;
    EXPECT_STREQ(a->prompt, b->prompt) << "question " << j;
    EXPECT_STREQ(a->rewardText, b->rewardText) << "question " << j;
  }
}

struct Shape {
  const char* name;
  int count;
  int answersPerQuestion;
  int rewardMode;
};

class QuizContentWriterTest : public testing::TestWithParam<Shape> {};

TEST_P(QuizContentWriterTest, ReadsBackTheSameRecord) {
  const Shape& shape = GetParam();
  QuizModel written;
  fillQuiz(written, shape.count, shape.answersPerQuestion, shape.rewardMode);
  std::vector<uint8_t> content;
  ASSERT_EQ(writeQuizContent(written, content), WriteResult::kOk);
  QuizModel read;
  readQuizContent(content.data(), content.size(), read);
  expectSameContent(read, written);

  std::vector<uint8_t> codes;
  ASSERT_EQ(writeCodeList(written, codes), WriteResult::kOk);
  readCodeList(codes.data(), codes.size(), read);
  for (int k = 0; k < kMaxQuestions; ++k) EXPECT_STREQ(read.codes[k], written.codes[k]);
}

INSTANTIATE_TEST_SUITE_P(Shapes, QuizContentWriterTest,
                         testing::Values(Shape{"NoQuestions", 0, 1, 0}, Shape{"OneAnswerNoReward", 3, 1, 0},
                                         Shape{"TwoAnswersMode1", 3, 2, 1}, Shape{"Mode2", 3, 1, 2},
                                         Shape{"Mode3", 3, 2, 3}, Shape{"Mode4", 3, 1, 4},
                                         Shape{"Mode5", 3, 1, 5}, Shape{"AllQuestions", 96, 2, 3}),
                         [](const testing::TestParamInfo<Shape>& info) { return info.param.name; });

TEST(QuizContentWriter, WritesTheFormatByteForByte) {
  QuizModel quiz;
  fillQuiz(quiz, 1, 1, 3);
  quiz.layout = QuizLayout::list;
  std::vector<uint8_t> content;
  ASSERT_EQ(writeQuizContent(quiz, content), WriteResult::kOk);
  // The explicit length 4 keeps the leading zero byte, which would otherwise end the string at
  // once. The empty explanation leaves two bars in a row, and a question with one answer has no
  // answer2 field. The last three bytes are the background colour: 12, 34 and 56 are 0x0C, 0x22
  // and 0x38.
  std::string expected = std::string("\0\1\1\1", 4) + "Capitales d'Europe|Moi||Ville|Pays|Ville 1|Question 1 ?|" +
                         "\3Bravo 1||" + "\x0C\x22\x38";
  EXPECT_EQ(std::string(content.begin(), content.end()), expected);
}

// Byte 1 holds the layout plus one, so 0xFFFFFFFF wraps round to 0 and still fits, while the 255
// of LayoutTooLarge in kFaults would need 256 and is refused.
TEST(QuizContentWriter, LayoutWithoutMeaningRoundTrips) {
  QuizModel quiz;
  fillQuiz(quiz, 1, 1, 0);
  quiz.layout = static_cast<QuizLayout>(0xFFFFFFFFu);
  std::vector<uint8_t> content;
  ASSERT_EQ(writeQuizContent(quiz, content), WriteResult::kOk);
  EXPECT_EQ(content[1], 0);
  QuizModel read;
  readQuizContent(content.data(), content.size(), read);
  EXPECT_EQ(read.layout, static_cast<QuizLayout>(0xFFFFFFFFu));
}

struct Fault {
  const char* name;
  void (*spoil)(QuizModel& quiz);
  WriteResult result;
};

// Each entry spoils the quiz built in IsRefused: two questions, one answer each, reward mode 2,
// whose reward texts are written and so searched for bars. A count of 3 therefore exceeds the
// questions present, and a reward mode of 256 is one more than a byte holds.
const Fault kFaults[] = {
    {"BarInTitle", [](QuizModel& q) { copyText(q.title, kTextSize, "a|b"); }, WriteResult::kTextHasBar},
    {"BarInPrompt", [](QuizModel& q) { copyText(q.questions.last->prompt, kTextSize, "|"); }, WriteResult::kTextHasBar},
    {"BarInRewardText", [](QuizModel& q) { copyText(q.questions.first->rewardText, kTextSize, "|"); },
     WriteResult::kTextHasBar},
    {"TooManyQuestions", [](QuizModel& q) { q.questionCount = 97; }, WriteResult::kBadQuestionCount},
    {"NegativeQuestionCount", [](QuizModel& q) { q.questionCount = -1; }, WriteResult::kBadQuestionCount},
    {"FewerQuestionsThanCounted", [](QuizModel& q) { q.questionCount = 3; }, WriteResult::kBadQuestionCount},
    {"LayoutTooLarge", [](QuizModel& q) { q.layout = static_cast<QuizLayout>(255); }, WriteResult::kValueOutOfRange},
    {"RewardModeTooLarge", [](QuizModel& q) { q.rewardMode = static_cast<QuizReward>(256); }, WriteResult::kValueOutOfRange},
    {"AnswersPerQuestionNegative", [](QuizModel& q) { q.answersPerQuestion = -1; }, WriteResult::kValueOutOfRange},
};

class QuizContentFaultTest : public testing::TestWithParam<Fault> {};

TEST_P(QuizContentFaultTest, IsRefused) {
  QuizModel quiz;
  fillQuiz(quiz, 2, 1, 2);
  GetParam().spoil(quiz);
  std::vector<uint8_t> content{1, 2, 3};
  EXPECT_EQ(writeQuizContent(quiz, content), GetParam().result);
  EXPECT_EQ(content, (std::vector<uint8_t>{1, 2, 3})) << "a refused record leaves the output alone";
}

INSTANTIATE_TEST_SUITE_P(Faults, QuizContentFaultTest, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

// With one answer per question and reward mode 0, neither answer2 nor rewardText is written, so a
// bar in them cannot be mistaken for a separator and is accepted.
TEST(QuizContentWriter, TextsThatAreNotWrittenMayHoldBars) {
  QuizModel quiz;
  fillQuiz(quiz, 1, 1, 0);
  copyText(quiz.questions.first->answer2, kTextSize, "|");
  copyText(quiz.questions.first->rewardText, kTextSize, "|");
  std::vector<uint8_t> content;
  EXPECT_EQ(writeQuizContent(quiz, content), WriteResult::kOk);
}

// Lines of the code list end in carriage return and line feed, so a carriage return inside a code
// would blur where that code ends.
TEST(CodeListWriter, RefusesCarriageReturns) {
  QuizModel quiz;
  fillQuiz(quiz, 2, 1, 0);
  copyText(quiz.codes[1], kTextSize, "A\rB");
  std::vector<uint8_t> codes;
  EXPECT_EQ(writeCodeList(quiz, codes), WriteResult::kCodeHasLineBreak);
}

TEST(CodeListWriter, WithoutQuestionsWritesOneEmptyLine) {
  QuizModel quiz;
  quiz.questionCount = 0;
  std::vector<uint8_t> codes;
  ASSERT_EQ(writeCodeList(quiz, codes), WriteResult::kOk);
  EXPECT_EQ(codes, bytesOf("\r\n"));
}

TEST(AnswerListsWriter, WritesEachAnswersOthersAndReadsThemBack) {
  QuizModel written;
  fillQuiz(written, 2, 2, 0);
  EXPECT_FALSE(hasOtherAnswers(written));
  written.questions.last->otherAnswers2 = {"Italia", "l'Italie"};
  EXPECT_TRUE(hasOtherAnswers(written));
  std::vector<uint8_t> lists;
  ASSERT_EQ(writeAnswerLists(written, lists), WriteResult::kOk);
  // The first byte is 0, then each list is one count byte followed by its texts, each closed by a
  // bar. Three empty lists give three more zeros and the last list gives 2, so the length is 5 + 7
  // + 9 = 21. It is passed explicitly because the text holds zero bytes.
  EXPECT_EQ(lists, bytesOf(std::string("\0\0\0\0\2Italia|l'Italie|", 21)));

  QuizModel read;
  // The lists carry no number of questions or answers, so the reading model needs the same
  // questions in place first.
  fillQuiz(read, 2, 2, 0);
  readAnswerLists(lists.data(), lists.size(), read);
  EXPECT_TRUE(read.questions.first->otherAnswers1.empty());
  EXPECT_TRUE(read.questions.first->otherAnswers2.empty());
  EXPECT_TRUE(read.questions.last->otherAnswers1.empty());
  EXPECT_EQ(read.questions.last->otherAnswers2, written.questions.last->otherAnswers2);
}

// A quiz of one answer per question writes one list each, and a second answer's list, which no
// field uses, is left out.
TEST(AnswerListsWriter, OneAnswerPerQuestionWritesOneListEach) {
  QuizModel quiz;
  fillQuiz(quiz, 2, 1, 0);
  quiz.questions.first->otherAnswers1 = {"Lyon"};
  quiz.questions.first->otherAnswers2 = {"unused"};
  std::vector<uint8_t> lists;
  ASSERT_EQ(writeAnswerLists(quiz, lists), WriteResult::kOk);
  EXPECT_EQ(lists, bytesOf(std::string("\0\1Lyon|\0", 8)));
}

TEST(AnswerListsWriter, RefusesBarsAndListsTooLongForTheirCount) {
  QuizModel quiz;
  fillQuiz(quiz, 1, 1, 0);
  std::vector<uint8_t> lists;
  quiz.questions.first->otherAnswers1 = {"A|B"};
  EXPECT_EQ(writeAnswerLists(quiz, lists), WriteResult::kTextHasBar);
  // The count is a single byte: 256 texts cannot be counted, 255 can.
  quiz.questions.first->otherAnswers1.assign(256, "Lyon");
  EXPECT_EQ(writeAnswerLists(quiz, lists), WriteResult::kValueOutOfRange);
  quiz.questions.first->otherAnswers1.resize(255);
  EXPECT_EQ(writeAnswerLists(quiz, lists), WriteResult::kOk);
}

// Copies the output while decoded still holds it. The braces choose the iterator-range
// constructor, since pointers cannot become uint8_t elements. The result code is dropped, so a
// failed decode shows only as an empty vector.
std::vector<uint8_t> decodedOrEmpty(const std::vector<uint8_t>& stored) {
  LzwDecoded decoded = decodeStored(stored.data(), stored.size(), kKey, nullptr);
  return {decoded.output.data(), decoded.output.data() + decoded.output.size()};
}

TEST(StoredResource, PlainStreamDecodesAsItIs) {
  std::vector<uint8_t> plain = bytesOf("Un\r\nDeux\r\n");
  std::vector<uint8_t> stored;
  ASSERT_EQ(encodeStoredResource(plain, nullptr, stored), WriteResult::kOk);
  LzwDecoded decoded = lzwDecode(stored.data(), stored.size());
  ASSERT_EQ(decoded.result, kLzwOk);
  EXPECT_EQ(textOf(decoded.output), "Un\r\nDeux\r\n");
}

// Now and then a scrambled stream also decodes unscrambled; the player, which tries that first,
// would then load garbage. With kKey this text's first stream is such a one.
TEST(StoredResource, ScrambledStreamNeverDecodesUnscrambled) {
  std::vector<uint8_t> plain = bytesOf("UUUTGUQ");
  std::vector<uint8_t> first = lzwEncode(plain.data(), plain.size());
  scrambleResource(first.data(), first.size(), kKey);
  // Confirms the premise: if this stream no longer decoded unscrambled, the checks below would
  // pass without testing the case.
  ASSERT_EQ(lzwDecode(first.data(), first.size()).result, kLzwOk);

  std::vector<uint8_t> stored;
  ASSERT_EQ(encodeStoredResource(plain, kKey, stored), WriteResult::kOk);
  EXPECT_NE(lzwDecode(stored.data(), stored.size()).result, kLzwOk);
  EXPECT_EQ(decodedOrEmpty(stored), plain);
}

TEST(StoredResource, RefusesWhatThePlayerCannotDecode) {
  std::vector<uint8_t> stored;
  EXPECT_EQ(encodeStoredResource({}, kKey, stored), WriteResult::kEmptyContent);
  EXPECT_EQ(encodeStoredResource(std::vector<uint8_t>(kLzwMaxOutput + 1, 'a'), kKey, stored),
            WriteResult::kContentTooLarge);
  // Random bytes do not compress, so content of the permitted length still gives a stream over the
  // limit. The fixed seed makes each run use the same bytes.
  std::mt19937 generator(3);
  std::vector<uint8_t> noise(kLzwMaxOutput);
  for (uint8_t& byte : noise) byte = static_cast<uint8_t>(generator());
  EXPECT_EQ(encodeStoredResource(noise, kKey, stored), WriteResult::kStreamTooLarge);
  EXPECT_TRUE(stored.empty());
}

TEST(StoredResource, FullSizeContentFits) {
  std::vector<uint8_t> plain(kLzwMaxOutput, 'a');
  std::vector<uint8_t> stored;
  ASSERT_EQ(encodeStoredResource(plain, kKey, stored), WriteResult::kOk);
  EXPECT_EQ(decodedOrEmpty(stored), plain);
}

// The decoder gets the whole block, padding included, and stops at the end code. The result is
// checked with EXPECT because a fatal assertion cannot be used in a function that returns a value.
std::vector<std::string> readBlock(const uint8_t (&block)[kBuiltInBlockSize]) {
  LzwDecoded decoded = lzwDecode(block, kBuiltInBlockSize);
  EXPECT_EQ(decoded.result, kLzwOk);
  QuizModel quiz;
  readBuiltInBlock(decoded.output.data(), decoded.output.size(), quiz);
  return {quiz.linkText, quiz.footerText};
}

TEST(BuiltInBlockWriter, CarriesLinkAndFooter) {
  uint8_t block[kBuiltInBlockSize];
  ASSERT_EQ(buildBuiltInBlock("mailto:quiz@example.org", "Fait avec Zorvi", block), WriteResult::kOk);
  EXPECT_EQ(readBlock(block), (std::vector<std::string>{"mailto:quiz@example.org", "Fait avec Zorvi"}));
  EXPECT_EQ(block[kBuiltInBlockSize - 1], 0) << "the stream is padded with zero bytes";
}

TEST(BuiltInBlockWriter, LongestTextsFitWhenTheyCompress) {
  uint8_t block[kBuiltInBlockSize];
  std::string link(24, 'w');
  std::string footer(42, '-');
  ASSERT_EQ(buildBuiltInBlock(link.c_str(), footer.c_str(), block), WriteResult::kOk);
  EXPECT_EQ(readBlock(block), (std::vector<std::string>{link, footer}));
}

TEST(BuiltInBlockWriter, RefusesWhatDoesNotFit) {
  uint8_t block[kBuiltInBlockSize] = {};
  EXPECT_EQ(buildBuiltInBlock(std::string(25, 'w').c_str(), "", block), WriteResult::kLinkTooLong);
  EXPECT_EQ(buildBuiltInBlock("", std::string(43, '-').c_str(), block), WriteResult::kFooterTooLong);
  EXPECT_EQ(buildBuiltInBlock("a|b", "", block), WriteResult::kTextHasBar);
  // The link has 24 characters and the footer 42, so both pass the length checks; it is the
  // compressed stream that outgrows the block.
  EXPECT_EQ(buildBuiltInBlock("https://zorvi.example/q1", "Un pied de page de quarante-deux lettres !", block),
            WriteResult::kStreamTooLarge);
}

}  // namespace
}  // namespace zorvi
