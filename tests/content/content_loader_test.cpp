/*
 * Makes stored resources from an authored quiz with the project's own writers, loads them back and
 * checks the outcome, the reported faults and the resulting quiz. Sources builds the built-in
 * block and three resources, each stored in a chosen way, and hands the loader a view of them. The
 * faults are gathered in state shared by the tests, so a test that checks them clears it before
 * loading. Later tests take away a buffer in mid-load and send a quiz of the largest size through
 * the round trip.
 */
#include "core/content/content_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/content/content_writer.h"
#include "core/content/scramble.h"
#include "content_expectations.h"
#include "test_bytes.h"

namespace zorvi {
namespace {

using test::ExpectedQuiz;
using test::FailingAllocation;
using test::ReportedFaults;

// Both the scrambled resources and the view given to the loader use this key; kOtherKey stores
// with a different one, so the loader's key does not fit.
constexpr char kKey[] = "ABCDEFGHIJKLMNOPQRSTU";
constexpr char kLink[] = "mailto:quiz@example.org";
constexpr char kFooter[] = "Fait avec Zorvi";

constexpr ContentFault kOutOfMemory = ContentFault::kOutOfMemory;
constexpr ContentFault kBuiltInFailed = ContentFault::kBuiltInFailed;
constexpr ContentFault kMissing = ContentFault::kContentMissing;
constexpr ContentFault kQuizContentFailed = ContentFault::kQuizContentFailed;
constexpr ContentFault kCodeListFailed = ContentFault::kCodeListFailed;
constexpr ContentFault kAnswerListsFailed = ContentFault::kAnswerListsFailed;

// The authored quiz every case starts from: two answers, reward mode 3, a colour of its own.
void authorQuiz(QuizModel& quiz) {
  copyText(quiz.title, kTextSize, "G\xE9ographie");
  copyText(quiz.author, kTextSize, "Anne");
  copyText(quiz.explanation, kTextSize, "Une ville et son pays");
  copyText(quiz.answerCaption1, kTextSize, "Ville");
  copyText(quiz.answerCaption2, kTextSize, "Pays");
  quiz.layout = QuizLayout::pictures;
  // Set by hand beside the two appendQuestion() calls below; the numbers must agree.
  quiz.questionCount = 2;
  quiz.answersPerQuestion = 2;
  quiz.rewardMode = QuizReward::textAndPicture;
  quiz.backgroundRed = 200;
  quiz.backgroundGreen = 100;
  quiz.backgroundBlue = 0;
  appendQuestion(quiz, "Paris", "France", "Tour Eiffel ?");
  // The literal is split after \xE9 because the e that follows is a hex digit and would be taken
  // into the escape.
  appendQuestion(quiz, "Rome", "Italie", "Colis\xE9" "e ?");
  // Only the first question gets a reward text, so the expectation has an empty one for Rome.
  copyText(quiz.questions.first->rewardText, kTextSize, "Bravo !");
  copyText(quiz.codes[0], kTextSize, "1234");
  copyText(quiz.codes[1], kTextSize, "5678");
}

// Must mirror authorQuiz() field by field. The link and the footer are not in the authored quiz:
// they come from the built-in block that Sources makes.
ExpectedQuiz authoredExpectation() {
  ExpectedQuiz quiz;
  quiz.title = "G\xE9ographie";
  quiz.author = "Anne";
  quiz.explanation = "Une ville et son pays";
  quiz.answerCaption1 = "Ville";
  quiz.answerCaption2 = "Pays";
  quiz.layout = QuizLayout::pictures;
  quiz.answersPerQuestion = 2;
  quiz.rewardMode = QuizReward::textAndPicture;
  quiz.colour = {200, 100, 0};
  quiz.questions = {{"Paris", "France", "Tour Eiffel ?", "Bravo !"}, {"Rome", "Italie", "Colis\xE9" "e ?", ""}};
  quiz.codes = {"1234", "5678"};
  quiz.linkText = kLink;
  quiz.footerText = kFooter;
  return quiz;
}

// kDamaged: a good stream whose resource claims more bytes than the program holds.
enum class Stored { kPlain, kScrambled, kOtherKey, kBroken, kEmpty, kMissing, kDamaged };

// kDamaged gives the same bytes as kScrambled, and kMissing the same empty result as kEmpty. What
// tells them apart is added by Sources::resource(), so both functions must be given the same
// `how`.
std::vector<uint8_t> storedAs(const std::vector<uint8_t>& plain, Stored how) {
  std::vector<uint8_t> stored;
  switch (how) {
    case Stored::kPlain: EXPECT_EQ(encodeStoredResource(plain, nullptr, stored), WriteResult::kOk); break;
    case Stored::kScrambled:
    case Stored::kDamaged: EXPECT_EQ(encodeStoredResource(plain, kKey, stored), WriteResult::kOk); break;
    case Stored::kOtherKey:
      EXPECT_EQ(encodeStoredResource(plain, "abcdefghijklmnopqrstu", stored), WriteResult::kOk);
      break;
    case Stored::kBroken: stored.assign(40, 0xFF); break;  // codes of 511, above the next free code
    case Stored::kEmpty:
    case Stored::kMissing: break;
  }
  return stored;
}

// The program's sources, made by the writers from the authored quiz.
struct Sources {
  uint8_t builtIn[kBuiltInBlockSize];
  std::vector<uint8_t> quizContent;
  std::vector<uint8_t> codeList;
  std::vector<uint8_t> answerLists;
  // Holds pointers into the array and vectors above. The Sources object must therefore outlive the
  // load, and a copy of it would still point at the original's bytes.
  ContentSources view;

  // The quiz's lists of answers are stored as `lists`.
  Sources(bool builtInBroken, Stored content, Stored codes, Stored lists = Stored::kMissing) {
    QuizModel quiz;
    authorQuiz(quiz);
    // Other answers are given to the second answer of the first question and the first answer of
    // the last, so a list attached to the wrong answer is noticed.
    quiz.questions.first->otherAnswers2 = {"la France", "R\xE9" "publique fran\xE7" "aise"};
    quiz.questions.last->otherAnswers1 = {"Roma"};
    EXPECT_EQ(buildBuiltInBlock(kLink, kFooter, builtIn), WriteResult::kOk);
    // Overwrites a block that was built correctly, so its size stays right and only the content is
    // bad.
    if (builtInBroken) std::fill(std::begin(builtIn), std::end(builtIn), 0xFF);  // codes of 511
    // Reused by the three writers, so each result has to be stored before the next writer runs.
    std::vector<uint8_t> plain;
    EXPECT_EQ(writeQuizContent(quiz, plain), WriteResult::kOk);
    quizContent = storedAs(plain, content);
    EXPECT_EQ(writeCodeList(quiz, plain), WriteResult::kOk);
    codeList = storedAs(plain, codes);
    EXPECT_EQ(writeAnswerLists(quiz, plain), WriteResult::kOk);
    answerLists = storedAs(plain, lists);
    view.builtInBlock = builtIn;
    // The view is filled in after the vectors have their final contents, since assigning to them
    // could move their bytes.
    view.quizContent = resource(quizContent, content);
    view.codeList = resource(codeList, codes);
    view.answerLists = resource(answerLists, lists);
    view.key = kKey;
  }

  // Turns stored bytes into what the loader sees. A missing resource is a default StoredBytes, and
  // a damaged one has good bytes with the last field set.
  static StoredBytes resource(const std::vector<uint8_t>& bytes, Stored how) {
    if (how == Stored::kMissing) return {};
    // An empty resource still has an address, unlike a missing one.
    static const uint8_t kNoBytes[1] = {};
    // data() of an empty vector may be null, which would look like a missing resource. The static
    // array gives a valid address with a size of 0.
    return {bytes.empty() ? kNoBytes : bytes.data(), bytes.size(), how == Stored::kDamaged};
  }
};

// The quiz expected when the content is missing or empty. Its codes stay empty even though those
// cases supply a good code list.
ExpectedQuiz testContent() {
  ExpectedQuiz quiz;
  quiz.title = "Nom du zorvi";
  quiz.author = "Createur zorvi";
  quiz.explanation = "Explications du zorvi";
  quiz.answerCaption1 = "TEST";
  quiz.answerCaption2 = "TEST";
  quiz.rewardMode = QuizReward::textAndPicture;
  // Given outright, because the list holds two questions and its length would otherwise be taken
  // as the count.
  quiz.questionCount = 7;
  quiz.layout = QuizLayout::pictures;
  quiz.colour = {51, 102, 255};
  quiz.questions = {{"TEST", "TEST", "emplacement", ""}, {"TEST", "TEST", "emplacement", ""}};
  quiz.linkText = kLink;
  quiz.footerText = kFooter;
  return quiz;
}

ExpectedQuiz noQuestions(ExpectedQuiz quiz) {
  quiz.questionCount = 0;
  return quiz;
}

// For a failed code list: the quiz itself has been read by then, and just the codes are lost.
ExpectedQuiz withoutCodes(ExpectedQuiz quiz) {
  quiz.codes.clear();
  return quiz;
}

// The link and the footer are read before the quiz content, so they survive its failure. The other
// fields remain as in a fresh record.
ExpectedQuiz builtInTextsOnly() {
  ExpectedQuiz quiz = noQuestions({});
  quiz.linkText = kLink;
  quiz.footerText = kFooter;
  return quiz;
}

struct LoaderCase {
  const char* name;
  bool builtInBroken;
  Stored quizContent;
  Stored codeList;
  ContentOutcome outcome;
  // In the order they are reported, as the whole vector is compared.
  std::vector<ContentFault> messages;
  ExpectedQuiz quiz;
};

// Plain and scrambled resources load alike, even mixed in one program. A broken built-in block
// ends the load before anything is filled in. Absent quiz content brings up the test content,
// while content that is there but cannot be decoded is a failure of its own. A missing code list,
// by contrast, counts as a failed one.
std::vector<LoaderCase> loaderCases() {
  return {
      {"AllPlain", false, Stored::kPlain, Stored::kPlain, ContentOutcome::kLoaded, {}, authoredExpectation()},
      {"AllScrambled", false, Stored::kScrambled, Stored::kScrambled, ContentOutcome::kLoaded, {},
       authoredExpectation()},
      {"PlainContentScrambledCodes", false, Stored::kPlain, Stored::kScrambled, ContentOutcome::kLoaded, {},
       authoredExpectation()},
      {"BuiltInBlockBroken", true, Stored::kPlain, Stored::kPlain, ContentOutcome::kBuiltInFailed,
       {kBuiltInFailed}, noQuestions({})},
      {"QuizContentMissing", false, Stored::kMissing, Stored::kPlain, ContentOutcome::kTestContent, {kMissing},
       testContent()},
      {"QuizContentEmpty", false, Stored::kEmpty, Stored::kPlain, ContentOutcome::kTestContent, {kMissing},
       testContent()},
      {"QuizContentBroken", false, Stored::kBroken, Stored::kPlain, ContentOutcome::kQuizContentFailed,
       {kQuizContentFailed}, builtInTextsOnly()},
      {"QuizContentOtherKey", false, Stored::kOtherKey, Stored::kPlain, ContentOutcome::kQuizContentFailed,
       {kQuizContentFailed}, builtInTextsOnly()},
      {"CodeListMissing", false, Stored::kScrambled, Stored::kMissing, ContentOutcome::kCodeListFailed,
       {kCodeListFailed}, withoutCodes(authoredExpectation())},
      {"CodeListBroken", false, Stored::kScrambled, Stored::kBroken, ContentOutcome::kCodeListFailed,
       {kCodeListFailed}, withoutCodes(authoredExpectation())},
      {"QuizContentDamaged", false, Stored::kDamaged, Stored::kPlain, ContentOutcome::kQuizContentFailed,
       {kQuizContentFailed}, builtInTextsOnly()},
      {"CodeListDamaged", false, Stored::kScrambled, Stored::kDamaged, ContentOutcome::kCodeListFailed,
       {kCodeListFailed}, withoutCodes(authoredExpectation())},
  };
}

class ContentLoaderTest : public testing::TestWithParam<LoaderCase> {
 protected:
  // The reported faults are static, so those of an earlier test would otherwise be counted here.
  void SetUp() override { ReportedFaults::clear(); }
};

TEST_P(ContentLoaderTest, GivesTheOutcomeAndItsMessages) {
  const LoaderCase& test = GetParam();
  // The answer lists are left at their default, missing, which adds no message to any of these
  // cases.
  Sources sources(test.builtInBroken, test.quizContent, test.codeList);
  QuizModel quiz;
  EXPECT_EQ(loadQuizContentFrom(quiz, sources.view, ReportedFaults::report), test.outcome);
  EXPECT_EQ(ReportedFaults::reported, test.messages);
  test::expectQuiz(quiz, test.quiz);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ContentLoaderTest, testing::ValuesIn(loaderCases()),
                         [](const testing::TestParamInfo<LoaderCase>& info) { return info.param.name; });

// Unrelated to the struct of the same name in content_format_test.cpp; the unnamed namespaces keep
// the two apart.
struct AnswerListsCase {
  const char* name;
  Stored lists;
  std::vector<ContentFault> messages;
  // Whether the lists reach the quiz. False covers both absent lists, which are passed over
  // silently, and unreadable ones, which are reported.
  bool read;
};

// Lists that cannot be read are told, and leave every field judged by its first answer; nothing
// else of the quiz is lost.
TEST(ContentLoader, AnswerListsAreReadWhenThereAreAny) {
  const AnswerListsCase cases[] = {
      {"plain", Stored::kPlain, {}, true},
      {"scrambled", Stored::kScrambled, {}, true},
      {"missing", Stored::kMissing, {}, false},
      {"empty", Stored::kEmpty, {}, false},
      {"broken", Stored::kBroken, {kAnswerListsFailed}, false},
      {"other key", Stored::kOtherKey, {kAnswerListsFailed}, false},
      {"damaged", Stored::kDamaged, {kAnswerListsFailed}, false},
  };
  for (const AnswerListsCase& c : cases) {
    ReportedFaults::clear();
    Sources sources(false, Stored::kScrambled, Stored::kScrambled, c.lists);
    QuizModel quiz;
    // The outcome is kLoaded in every case: a fault in the answer lists is reported but does not
    // fail the load.
    EXPECT_EQ(loadQuizContentFrom(quiz, sources.view, ReportedFaults::report), ContentOutcome::kLoaded) << c.name;
    EXPECT_EQ(ReportedFaults::reported, c.messages) << c.name;
    test::expectQuiz(quiz, authoredExpectation());
    const std::vector<std::string> second =
        c.read ? std::vector<std::string>{"la France", "R\xE9" "publique fran\xE7" "aise"} : std::vector<std::string>{};
    const std::vector<std::string> roma = c.read ? std::vector<std::string>{"Roma"} : std::vector<std::string>{};
    // No other answers were authored for this one, so it stays empty even when the lists are read.
    EXPECT_TRUE(quiz.questions.first->otherAnswers1.empty()) << c.name;
    EXPECT_EQ(quiz.questions.first->otherAnswers2, second) << c.name;
    EXPECT_EQ(quiz.questions.last->otherAnswers1, roma) << c.name;
  }
}

// The colour comes with the quiz content or the test content. A failed code list comes after the
// content has been read, so the colour holds there too; the other two failures happen before any
// colour is known.
TEST(ContentLoader, BackgroundIsSetWhereTheContentGaveIt) {
  EXPECT_TRUE(contentSetsBackground(ContentOutcome::kLoaded));
  EXPECT_TRUE(contentSetsBackground(ContentOutcome::kTestContent));
  EXPECT_TRUE(contentSetsBackground(ContentOutcome::kCodeListFailed));
  EXPECT_FALSE(contentSetsBackground(ContentOutcome::kBuiltInFailed));
  EXPECT_FALSE(contentSetsBackground(ContentOutcome::kQuizContentFailed));
}

TEST(ContentLoader, TestContentNumbersSevenQuestionsOnTwo) {
  Sources sources(false, Stored::kMissing, Stored::kMissing);
  QuizModel quiz;
  ASSERT_EQ(loadQuizContentFrom(quiz, sources.view, ReportedFaults::report), ContentOutcome::kTestContent);
  EXPECT_EQ(questionAt(quiz, 1), quiz.questions.first);
  // Numbers past the end of the list stay on its last question, so 3 to 7 give the same one as 2.
  for (int j = 2; j <= 7; ++j) EXPECT_EQ(questionAt(quiz, j), quiz.questions.last) << "question " << j;
}

// The decoder's own message comes first, then the one of the source it was decoding.
TEST(ContentLoader, NoOutputBufferForTheBuiltInBlock) {
  ReportedFaults::clear();
  Sources sources(false, Stored::kPlain, Stored::kPlain);
  QuizModel quiz;
  FailingAllocation::arm(0, kLzwMaxOutput);
  EXPECT_EQ(loadQuizContentFrom(quiz, sources.view, ReportedFaults::report, FailingAllocation::allocate),
            ContentOutcome::kBuiltInFailed);
  // One more message than a broken block gives, but the same outcome, so the caller needs no
  // separate path for lack of memory.
  EXPECT_EQ(ReportedFaults::reported, (std::vector<ContentFault>{kOutOfMemory, kBuiltInFailed}));
}

TEST(ContentLoader, NoOutputBufferForThePlainDecodeOfTheQuizContent) {
  ReportedFaults::clear();
  Sources sources(false, Stored::kScrambled, Stored::kScrambled);
  QuizModel quiz;
  FailingAllocation::arm(4);  // built-in block: table, output; quiz content: table, output
  // The content is scrambled, so the plain decode that loses its buffer could not have given the
  // quiz anyway. The loader goes on to decode with the key, and the whole quiz arrives with a
  // single message.
  EXPECT_EQ(loadQuizContentFrom(quiz, sources.view, ReportedFaults::report, FailingAllocation::allocate),
            ContentOutcome::kLoaded);
  EXPECT_EQ(ReportedFaults::reported, std::vector<ContentFault>{kOutOfMemory});
  test::expectQuiz(quiz, authoredExpectation());
}

// Fills each field of the added questions to its last usable character and uses every question
// slot, then writes, encodes and loads the result. It checks that neither the writers nor the
// loader cut anything at the limits.
TEST(ContentLoader, LargestQuizRoundTrips) {
  QuizModel authored;
  authorQuiz(authored);
  authored.questionCount = kMaxQuestions;
  // Mode 2 stores one reward text per question, and the loader gives each of them back.
  authored.rewardMode = QuizReward::text;
  ExpectedQuiz expected = authoredExpectation();
  expected.rewardMode = QuizReward::text;
  expected.questions[1].rewardText = "";
  // Starts at 3 because authorQuiz() has already appended two questions, which brings the list to
  // the kMaxQuestions set above.
  for (int j = 3; j <= kMaxQuestions; ++j) {
    // Neighbouring questions get different letters, D for 3 and E for 4, so texts that slip by one
    // question do not match. The letters repeat after 26 questions.
    std::string text(kTextSize - 1, static_cast<char>('A' + j % 26));
    appendQuestion(authored, text.c_str(), text.c_str(), text.c_str());
    copyText(authored.questions.last->rewardText, kTextSize, text.c_str());
    // Questions are numbered from 1 and codes from 0, so question 3 has its code in codes[2].
    copyText(authored.codes[j - 1], kTextSize, text.c_str());
    expected.questions.push_back({text, text, text, text});
    expected.codes.push_back(text);
  }
  uint8_t builtIn[kBuiltInBlockSize];
  ASSERT_EQ(buildBuiltInBlock(kLink, kFooter, builtIn), WriteResult::kOk);
  std::vector<uint8_t> plain, content, codes;
  ASSERT_EQ(writeQuizContent(authored, plain), WriteResult::kOk);
  ASSERT_EQ(encodeStoredResource(plain, kKey, content), WriteResult::kOk);
  ASSERT_EQ(writeCodeList(authored, plain), WriteResult::kOk);
  ASSERT_EQ(encodeStoredResource(plain, kKey, codes), WriteResult::kOk);

  ReportedFaults::clear();
  QuizModel quiz;
  // answerLists is left unset, which the loader treats as missing and does not report.
  ContentSources sources;
  sources.builtInBlock = builtIn;
  sources.quizContent = {content.data(), content.size()};
  sources.codeList = {codes.data(), codes.size()};
  sources.key = kKey;
  EXPECT_EQ(loadQuizContentFrom(quiz, sources, ReportedFaults::report), ContentOutcome::kLoaded);
  EXPECT_TRUE(ReportedFaults::reported.empty());
  test::expectQuiz(quiz, expected);
}

}  // namespace
}  // namespace zorvi
