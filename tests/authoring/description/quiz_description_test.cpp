/*
 * Pins how a TOML quiz description becomes a QuizDescription and which diagnostics come with it.
 * Most tests hand a document held in memory to parse or diagnosticsOf, while the last three go
 * through loadDiagnostics with real paths, because missing files, folders, oversized files and
 * pipes exist only on disk. The refused documents sit in two tables that pair each one with its
 * complete diagnostic text, so a changed word, place or order fails the case. Accepted documents
 * are checked field by field, with texts expected in code page 1252 although the input is UTF-8.
 */
#include "authoring/description/quiz_description.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "test_support.h"

namespace zorvi {
namespace {

// Base folder for the file names written in a document. It must hold picture.png: ReadsEveryField
// names that file, and a name that leads to no file is reported as an error.
const std::string kDataFolder = ZORVI_TEST_DATA;

// Stands in for loading a file: the document comes from memory, and the caller keeps both the quiz
// and the diagnostics. Nothing is written to disk, so a case can hold bytes that are not valid
// UTF-8.
QuizDescription parse(const std::string& document, Diagnostics& diagnostics) {
  // Set before parsing so that messages open with this name. The expected texts in both tables
  // begin with "quiz.toml:" and depend on it.
  diagnostics.file = "quiz.toml";
  return parseQuizDescription(document, kDataFolder, diagnostics);
}

// Drops the parsed quiz and keeps the messages. An empty result means that nothing at all was
// reported, warnings included, since formatDiagnostics prints those too.
std::string diagnosticsOf(const std::string& document) {
  Diagnostics diagnostics;
  parse(document, diagnostics);
  return formatDiagnostics(diagnostics);
}

std::string questions(int count) {
  std::string text;
  for (int j = 1; j <= count; ++j) text += "[[question]]\nanswer = \"A" + std::to_string(j) + "\"\n";
  return text;
}

// Builds the deeply dotted keys. With "a." repeated, the letters stand in odd columns and the dots
// in even ones, so the dot after part 65 is in column 130, where the error is expected. The table
// header has a bracket in front, which moves the same dot to column 131.
std::string repeated(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

// The second question has no prompt, reward or picture although the layout is pictures and the
// reward is text+picture, and the document must still pass without a message: those fields are
// optional for a question.
TEST(QuizDescription, ReadsEveryField) {
  Diagnostics diagnostics;
  const QuizDescription quiz = parse(
      "title = \"Capitales d'Europe\"\n"
      "author = \"Camille\"\n"
      "explanation = \"Trouvez la capitale de chaque pays.\"\n"
      "layout = \"pictures\"\n"
      "answers = 2\n"
      "captions = [\"Ville\", \"Pays\"]\n"
      "reward = \"text+picture\"\n"
      "background = \"#5a5F96\"\n"
      "codes = [\"A\", \"AB\"]\n"
      "scramble = false\n"
      "link = \"MAILTO:cam@example.org\"\n"
      "footer = \"Quiz de Camille\"\n"
      "mastery = 80\n"
      "[[question]]\n"
      "answer = \"Paris\"\n"
      "answer2 = \"France\"\n"
      "prompt = \"Où ?\"\n"
      "reward = \"Bravo !\"\n"
      "picture = \"picture.png\"\n"
      "\n"
      "[[question]]\n"
      "answer = \"Rome\"\n"
      "answer2 = \"-\"\n",
      diagnostics);
  // Compared with the empty text rather than tested for errors alone, so an unexpected warning
  // fails here as well, and its wording appears in the test output.
  EXPECT_EQ(formatDiagnostics(diagnostics), "");
  EXPECT_EQ(quiz.title.value, "Capitales d'Europe");
  EXPECT_EQ(quiz.author.value, "Camille");
  EXPECT_EQ(quiz.layout.value, QuizLayout::pictures);
  EXPECT_EQ(quiz.answersPerQuestion.value, 2);
  EXPECT_EQ(quiz.answerCaption1.value, "Ville");
  EXPECT_EQ(quiz.answerCaption2.value, "Pays");
  EXPECT_EQ(quiz.rewardMode.value, QuizReward::textAndPicture);
  // The document writes #5a5F96 in mixed case: hexadecimal digits are accepted in either case, and
  // each pair gives one colour component.
  EXPECT_EQ(quiz.background.value.red, 0x5A);
  EXPECT_EQ(quiz.background.value.green, 0x5F);
  EXPECT_EQ(quiz.background.value.blue, 0x96);
  // ASSERT stops the test here if the size is wrong. With EXPECT it would go on and index past the
  // end of the vector below.
  ASSERT_EQ(quiz.codes.size(), 2u);
  EXPECT_EQ(quiz.codes[1].value, "AB");
  // The default is true, so false can come only from the document.
  EXPECT_FALSE(quiz.scramble.value);
  EXPECT_EQ(quiz.mastery.value, 80);
  // The scheme is recognised in capitals and the link keeps the case it was written in. At 22
  // bytes it also fits the link's own limit of 24, which is far below the 259 of a title.
  EXPECT_EQ(quiz.link.value, "MAILTO:cam@example.org");
  EXPECT_EQ(quiz.footer.value, "Quiz de Camille");
  ASSERT_EQ(quiz.questions.size(), 2u);
  const QuestionDescription& first = quiz.questions[0];
  // The document holds ù as two UTF-8 bytes; the stored text holds the single byte F9 of code page
  // 1252. Expected values with accents must therefore be written as code page 1252 bytes, not as
  // they look in the document.
  EXPECT_EQ(first.prompt.value, "O\xF9 ?");
  EXPECT_EQ(first.reward.value, "Bravo !");
  // A file name is kept twice: resolved against the folder given to the parser, for opening the
  // file, and as written, which is the form the "file not found" message shows.
  EXPECT_EQ(first.picture.value.resolved, kDataFolder + "/picture.png");
  EXPECT_EQ(first.picture.value.written, "picture.png");
  // An absent key leaves a field that says it was not given, so callers can tell it from a value
  // without comparing texts.
  EXPECT_FALSE(first.media.given());
  // The dash is stored as it stands, not turned into an empty text. It marks a question that has
  // no second answer, while leaving answer2 out when answers = 2 is an error.
  EXPECT_EQ(quiz.questions[1].answer2.value, "-");
  EXPECT_EQ(quiz.questions[1].position.line, 21);
  EXPECT_EQ(first.answer2.position.line, 16);
  // A field's position is where its value starts, not its key: "answer2 = " takes ten columns, so
  // the opening quote is in column 11.
  EXPECT_EQ(first.answer2.position.column, 11);
}

// A list is split on reading: its first text goes to the plain answer field and the rest to the
// list of other answers, in the order written. Code that handles a single answer thus sees the
// same field in both cases.
TEST(QuizDescription, ReadsListsOfAcceptedAnswers) {
  Diagnostics diagnostics;
  const QuizDescription quiz = parse(
      "title = \"T\"\n"
      "answers = 2\n"
      "[[question]]\n"
      "answer = [\"le Portugal\", \"Portugal\"]\n"
      "answer2 = [\"Lisbonne\"]\n"
      "[[question]]\n"
      "answer = \"Espagne\"\n"
      "answer2 = [\"Madrid\", \"madrid\", \"Madrid!\"]\n",
      diagnostics);
  EXPECT_EQ(formatDiagnostics(diagnostics),
            "quiz.toml:8:22: warning: question 2: answer2: this answer is accepted already (as answer 1 of the "
            "list): the player judges them the same\n");
  ASSERT_EQ(quiz.questions.size(), 2u);
  const QuestionDescription& portugal = quiz.questions[0];
  EXPECT_EQ(portugal.answer.value, "le Portugal");
  EXPECT_EQ(portugal.answer.position.line, 4);
  // The position is that of the first text in the list, in column 11, not that of the bracket in
  // column 10. A message about an answer can then point at the very text concerned.
  EXPECT_EQ(portugal.answer.position.column, 11);
  ASSERT_EQ(portugal.otherAnswers.size(), 1u);
  EXPECT_EQ(portugal.otherAnswers[0].value, "Portugal");
  EXPECT_EQ(portugal.answer2.value, "Lisbonne");
  // A list of one text reads exactly like a plain text: nothing is left over for the other
  // answers.
  EXPECT_TRUE(portugal.otherAnswers2.empty());
  const QuestionDescription& spain = quiz.questions[1];
  EXPECT_EQ(spain.answer.value, "Espagne");
  EXPECT_TRUE(spain.otherAnswers.empty());
  // Both later texts are there, although "madrid" drew a warning: a repeated answer is reported
  // but stays in the list.
  ASSERT_EQ(spain.otherAnswers2.size(), 2u);
  EXPECT_EQ(spain.otherAnswers2[1].value, "Madrid!");
}

// The smallest document that passes: a title and one question. The remaining values checked here
// come from the parser's own defaults, so a changed default shows up in this test.
TEST(QuizDescription, DefaultsMatchThePlayer) {
  Diagnostics diagnostics;
  const QuizDescription quiz = parse("title = \"T\"\n" + questions(1), diagnostics);
  EXPECT_FALSE(diagnostics.hasErrors());
  EXPECT_EQ(quiz.author.value, "");
  EXPECT_EQ(quiz.layout.value, QuizLayout::list);
  // With one answer per question, a question that has no answer2 is complete. That is why
  // questions() can leave it out.
  EXPECT_EQ(quiz.answersPerQuestion.value, 1);
  EXPECT_EQ(quiz.rewardMode.value, QuizReward::none);
  // The default colour 90, 95, 150 is #5A5F96 in decimal, the same colour that the error about a
  // badly written background gives as its example.
  EXPECT_EQ(quiz.background.value.red, 90);
  EXPECT_EQ(quiz.background.value.green, 95);
  EXPECT_EQ(quiz.background.value.blue, 150);
  EXPECT_TRUE(quiz.scramble.value);
  EXPECT_EQ(quiz.mastery.value, 0);
  EXPECT_EQ(quiz.questions.size(), 1u);
}

// One refused document with the messages it must give. Both tables use it, and their tests run the
// document through withAQuestion first.
struct BadDescription {
  // Shown by SCOPED_TRACE when the case fails, which is the quickest way to find the entry in a
  // long table.
  const char* name;
  // Characters outside ASCII may be written as byte escapes. A C++ hexadecimal escape runs on for
  // as long as hexadecimal digits follow, so end the literal and open a new one when the next
  // character is a digit or a letter from a to f.
  std::string document;
  // The whole formatted output, not an extract. Every message ends with a line break, and a
  // document with several problems lists them all here, one after the other.
  std::string diagnostics;
};

// One byte over the 259 that a title may hold; AcceptsTheLimits covers 259 itself. It must stay
// above the table: the table's entries copy it while globals are being initialised, which happens
// in order of definition within a file.
const std::string kLong(260, 'x');

const BadDescription kBadDescriptions[] = {
    {"syntax", "title = \n", "quiz.toml:1:9: error: title has no value: write it after =, as in title = \"...\"\n"},
    {"no title", "author = \"Camille\"\n", "quiz.toml:1:1: error: the quiz has no title: add title = \"...\"\n"},
    {"unknown key", "title = \"T\"\ncolour = \"#000000\"\n",
     "quiz.toml:2:1: error: unknown key \"colour\"; allowed keys: title, author, explanation, layout, answers, "
     "captions, reward, background, codes, link, footer, scramble, mastery, question\n"},
    {"unknown question key", "title = \"T\"\n[[question]]\nanswer = \"A\"\n  anwser = \"B\"\n",
     "quiz.toml:4:3: error: unknown key \"anwser\" in a question: did you mean `answer`?\n"},
    {"title not a text", "title = 12\n",
     "quiz.toml:1:9: error: title must be a text: put it between double quotes, as in title = \"12\"\n"},
    {"layout", "title = \"T\"\nlayout = \"grid\"\n",
     "quiz.toml:2:10: error: unknown layout \"grid\"; allowed values: list, pictures, audio, video\n"},
    {"layout not a text", "title = \"T\"\nlayout = 1\n",
     "quiz.toml:2:10: error: layout must be a text, one of: list, pictures, audio, video\n"},
    {"reward", "title = \"T\"\nreward = \"texte\"\n",
     "quiz.toml:2:10: error: unknown reward \"texte\"; allowed values: none, picture, text, text+picture, "
     "all-solved, word-count\n"},
    {"answers", "title = \"T\"\nanswers = 3\n",
     "quiz.toml:2:11: error: answers must be 1 or 2 (answer fields per question)\n"},
    {"background", "title = \"T\"\nbackground = \"#5A5F9\"\n",
     "quiz.toml:2:14: error: background must be a colour written #RRGGBB, such as \"#5A5F96\"\n"},
    {"scramble", "title = \"T\"\nscramble = \"yes\"\n", "quiz.toml:2:12: error: scramble must be true or false\n"},
    {"mastery past 100", "title = \"T\"\nmastery = 120\n",
     "quiz.toml:2:11: error: mastery is the share of questions to get right to pass, in per cent: 1 to 100, as in "
     "mastery = 80\n"},
    {"mastery as a text", "title = \"T\"\nmastery = \"80\"\n",
     "quiz.toml:2:11: error: mastery is the share of questions to get right to pass, in per cent: 1 to 100, as in "
     "mastery = 80\n"},
    {"three captions", "title = \"T\"\ncaptions = [\"a\", \"b\", \"c\"]\n",
     "quiz.toml:2:12: error: captions must be a list of at most two texts, such as [\"Ville\", \"Pays\"]\n"},
    {"codes not a list", "title = \"T\"\ncodes = \"A\"\n",
     "quiz.toml:2:9: error: codes must be a list of texts, such as [\"A\", \"AB\"]\n"},
    {"question not tables", "title = \"T\"\nquestion = \"Paris\"\n",
     "quiz.toml:2:12: error: each question starts with [[question]] (two brackets)\n"},
    {"text too long", "title = \"" + kLong + "\"\n",
     "quiz.toml:1:9: error: this text is 260 bytes long in code page 1252; the player holds at most 259\n"},
    {"not in 1252", "title = \"Győr\"\n",
     "quiz.toml:1:12: error: character U+0151 '\xC5\x91' is not in code page 1252, the player's character set\n"},
    {"not in 1252 after an escape", "title = \"a\\t\\\"ő\"\n",
     "quiz.toml:1:15: error: character U+0151 '\xC5\x91' is not in code page 1252, the player's character set\n"},
    {"escaped character not in 1252", "title = \"ab\\u0151\"\n",
     "quiz.toml:1:12: error: character U+0151 '\xC5\x91' is not in code page 1252, the player's character set\n"},
    {"not in 1252 in a literal string", "title = 'T'\n[[question]]\nanswer = 'Ω'\n",
     "quiz.toml:3:11: error: character U+03A9 '\xCE\xA9' is not in code page 1252, the player's character set\n"},
    {"not in 1252 in a multi-line string", "title = \"T\"\nexplanation = \"\"\"\nLigne\nGyőr\"\"\"\n",
     "quiz.toml:4:3: error: character U+0151 '\xC5\x91' is not in code page 1252, the player's character set\n"},
    {"not in 1252 after a line-ending backslash", "title = \"\"\"a \\\n   Győr\"\"\"\n",
     "quiz.toml:2:6: error: character U+0151 '\xC5\x91' is not in code page 1252, the player's character set\n"},
    {"link to a program", "title = \"T\"\nlink = \"file:///C:/jeu.exe\"\n",
     "quiz.toml:2:8: error: the link must be a web address (http:// or https://) or an e-mail address (mailto:), "
     "such as \"https://example.org\"\n"},
    {"link without an address", "title = \"T\"\nlink = \"https://\"\n",
     "quiz.toml:2:8: error: the link must be a web address (http:// or https://) or an e-mail address (mailto:), "
     "such as \"https://example.org\"\n"},
    {"link too long", "title = \"T\"\nlink = \"https://example.org/abcdef\"\n",
     "quiz.toml:2:8: error: this text is 26 bytes long in code page 1252; the player holds at most 24\n"},
    {"footer too long", "title = \"T\"\nfooter = \"" + std::string(43, 'f') + "\"\n",
     "quiz.toml:2:10: error: this text is 43 bytes long in code page 1252; the player holds at most 42\n"},
    {"bar", "title = \"T\"\n[[question]]\nanswer = \"A\"\nprompt = \"oui|non\"\n",
     "quiz.toml:4:14: error: a text cannot contain '|': the player uses it to separate texts\n"},
    {"line break in a code", "title = \"T\"\ncodes = [\"A\", \"B\\nC\"]\n" + questions(2),
     "quiz.toml:2:17: error: a code cannot contain a line break: each code is one line\n"},
    {"more codes than questions", "title = \"T\"\ncodes = [\"A\", \"B\", \"C\"]\n" + questions(2),
     "quiz.toml:2:20: error: more codes (3) than questions (2): a code is shown after each solved question\n"},
    {"too many questions", "title = \"T\"\n" + questions(97),
     "quiz.toml:194:1: error: too many questions: 97; the player holds at most 96\n"},
    {"question without answer", "title = \"T\"\n[[question]]\nprompt = \"France\"\n",
     "quiz.toml:2:1: error: this question has no answer\n"},
    {"two answers, second missing", "title = \"T\"\nanswers = 2\n[[question]]\nanswer = \"Paris\"\n",
     "quiz.toml:3:1: error: this question has no answer2 (write answer2 = \"-\" for a question with one answer)\n"},
    {"missing picture", "title = \"T\"\n[[question]]\nanswer = \"A\"\npicture = \"images/none.jpg\"\n",
     "quiz.toml:4:11: error: file not found: images/none.jpg\n"},
    {"picture not a text", "title = \"T\"\n[[question]]\nanswer = \"A\"\nmedia = 3\n",
     "quiz.toml:4:9: error: media must be a file name\n"},
    {"empty file name", "title = \"T\"\n[[question]]\nanswer = \"A\"\npicture = \"\"\n",
     "quiz.toml:4:11: error: picture must be a file name\n"},
    // Outside quotes and comments toml++ 3.3 cannot be given such characters at all.
    {"a key with an accent", "title = \"T\"\nr\xC3\xA9ponse = \"Paris\"\n",
     "quiz.toml:2:2: error: a character outside ASCII stands outside quotes: only quoted texts and comments may hold "
     "one\n"},
    {"U+FB30 after a text", "title = \"\xC3\xA9t\xC3\xA9\" \xEF\xAC\xB0\n",
     "quiz.toml:1:15: error: a character outside ASCII stands outside quotes: only quoted texts and comments may hold "
     "one\n"},
    {"accent after a quote inside a value", "title = 12st\"\xC3\xA9\"\n",
     "quiz.toml:1:14: error: a character outside ASCII stands outside quotes: only quoted texts and comments may hold "
     "one\n"},
    // Nor keys so deeply dotted that its reading overflows the stack.
    {"a key of 150,000 parts", repeated("a.", 150000) + "b = 1\n",
     "quiz.toml:1:130: error: this key has more than 65 parts between dots: a quiz description's keys have one or "
     "two\n"},
    {"a table header of 150,000 parts", "title = \"T\"\n[" + repeated("t.", 150000) + "t]\n",
     "quiz.toml:2:131: error: this key has more than 65 parts between dots: a quiz description's keys have one or "
     "two\n"},
    // Nor a backslash before one in a text, nor one just after a line-ending backslash.
    {"backslash before an accent", "title = \"\"\"\\\xC3\xA9\"\"\"\n",
     "quiz.toml:1:12: error: a backslash before a character outside ASCII is not an escape: write \\\\ for a "
     "backslash\n"},
    {"backslash before an accent, one line", "title = \"a\\\xC3\xA9\"\n",
     "quiz.toml:1:11: error: a backslash before a character outside ASCII is not an escape: write \\\\ for a "
     "backslash\n"},
    {"accent after a line-ending backslash", "title = \"\"\"a \\  \n\n  \xC3\xA9t\xC3\xA9\"\"\"\n",
     "quiz.toml:3:3: error: after a backslash that ends a line, the text cannot go on with a character outside ASCII: "
     "remove that backslash and join the lines\n"},
    // A malformed line is told by its ASCII shadow: toml++ never sees what follows its mistake.
    {"a quote after a second equals sign", "l=2='=2=g\xD7\x82\xD0\x82",
     "quiz.toml:1:4: error: zorvi cannot read this line: write each setting as key = \"text\", key = 12 or key = "
     "true, and start each question with [[question]]\n"},
    {"not UTF-8", "title = \"T\"\n# \xC3\xA9t\xC3\xA9\nauthor = \"Ren\xE9\"\n",
     "quiz.toml:3:14: error: this file is not UTF-8 text (line 3 is the first that is not): save the file as UTF-8\n"},
    {"a byte-order mark is not a character", "\xEF\xBB\xBFtitle = 3\n",
     "quiz.toml:1:9: error: title must be a text: put it between double quotes, as in title = \"3\"\n"},
    // What the player cannot show or a pupil cannot type.
    {"NUL in a title", "title = \"a\\u0000b\"\n",
     "quiz.toml:1:11: error: a text cannot hold the control character U+0000: the player cannot show it\n"},
    {"escape character in an author", "title = \"T\"\nauthor = \"\\u001B[1m\"\n",
     "quiz.toml:2:11: error: a text cannot hold the control character U+001B: the player cannot show it\n"},
    {"delete in a prompt", "title = \"T\"\n[[question]]\nanswer = \"A\"\nprompt = \"x\\u007F\"\n",
     "quiz.toml:4:12: error: a text cannot hold the control character U+007F: the player cannot show it\n"},
    {"line break in a title", "title = \"Deux\\nlignes\"\n",
     "quiz.toml:1:14: error: this text is shown on one line: only the explanation and reward texts can hold a line "
     "break\n"},
    {"line break in an answer", "title = \"T\"\n[[question]]\nanswer = \"\"\"A\nB\"\"\"\n",
     "quiz.toml:3:14: error: this text is shown on one line: only the explanation and reward texts can hold a line "
     "break\n"},
    {"tab in an answer", "title = \"T\"\n[[question]]\nanswer = \"A\\tB\"\n",
     "quiz.toml:3:12: error: an answer cannot hold a tab: the Tab key leaves the answer field, so no player can "
     "type it\n"},
    {"answer longer than its field", "title = \"T\"\n[[question]]\nanswer = \"" + std::string(56, 'a') + "\"\n",
     "quiz.toml:3:10: error: question 1: answer is 56 characters long, but an answer field takes at most 55: no "
     "player can type it\n"},
    {"second answer ending with a space", "title = \"T\"\nanswers = 2\n[[question]]\nanswer = \"A\"\nanswer2 = \"B \"\n",
     "quiz.toml:5:11: error: question 1: answer2 ends with a space, which no player can match: the spaces around a "
     "typed answer are removed\n"},
    {"answer written as a number", "title = \"T\"\n[[question]]\nanswer = 12\n",
     "quiz.toml:3:10: error: answer must be a text: put it between double quotes, as in answer = \"12\"\n"},
    {"answer written as a decimal", "title = \"T\"\n[[question]]\nanswer = 1.50 # prix\n",
     "quiz.toml:3:10: error: answer must be a text: put it between double quotes, as in answer = \"1.50\"\n"},
    {"answers written as a text", "title = \"T\"\nanswers = \"2\"\n[[question]]\nanswer = \"A\"\nanswer2 = \"B\"\n",
     "quiz.toml:2:11: error: answers is a number: drop the quotes, as in answers = 2\n"},
    {"one caption for two answers", "title = \"T\"\nlayout = \"audio\"\nanswers = 2\ncaptions = [\"Ville\"]\n"
     "[[question]]\nanswer = \"A\"\nanswer2 = \"B\"\n",
     "quiz.toml:4:13: error: with answers = 2 the cards show two captions, one per answer field: give both, such as "
     "[\"Ville\", \"Pays\"]\n"},
    // Lists of accepted answers.
    {"empty list of answers", "title = \"T\"\n[[question]]\nanswer = []\n",
     "quiz.toml:3:10: error: question 1: answer: a list of accepted answers holds 1 to 10 texts, such as answer = "
     "[\"le Portugal\", \"Portugal\"]\n"},
    {"eleven accepted answers", "title = \"T\"\n[[question]]\nanswer = [\"a1\", \"a2\", \"a3\", \"a4\", \"a5\", \"a6\", "
     "\"a7\", \"a8\", \"a9\", \"a10\", \"a11\"]\n",
     "quiz.toml:3:10: error: question 1: answer: a list of accepted answers holds 1 to 10 texts, such as answer = "
     "[\"le Portugal\", \"Portugal\"]\n"},
    {"number in a list of answers", "title = \"T\"\n[[question]]\nanswer = [\"douze\", 12]\n",
     "quiz.toml:3:20: error: answer must be a text: put it between double quotes, as in answer = \"12\"\n"},
    {"list in a list of answers", "title = \"T\"\n[[question]]\nanswer = [\"douze\", [\"12\"]]\n",
     "quiz.toml:3:20: error: answer must be a text\n"},
    {"each accepted answer is checked", "title = \"T\"\n[[question]]\nanswer = [\"Portugal\", \" Portugal\", \"P\\tx\"]\n",
     "quiz.toml:3:23: error: question 1: answer starts with a space, which no player can match: the spaces around a "
     "typed answer are removed\n"
     "quiz.toml:3:38: error: an answer cannot hold a tab: the Tab key leaves the answer field, so no player can type "
     "it\n"},
    {"a dash among second answers", "title = \"T\"\nanswers = 2\n[[question]]\nanswer = \"A\"\nanswer2 = [\"-\", \"B\"]\n",
     "quiz.toml:5:12: error: question 1: answer2: \"-\" stands alone, as answer2 = \"-\": it means that the question "
     "asks no such answer\n"},
    // An unknown key names the key meant.
    {"mistyped key", "titel = \"T\"\n",
     "quiz.toml:1:1: error: unknown key \"titel\": did you mean `title`?\n"
     "quiz.toml:1:1: error: the quiz has no title: add title = \"...\"\n"},
    {"answer before the questions", "title = \"T\"\nanswer = \"A\"\n",
     "quiz.toml:2:1: error: unknown key \"answer\": answer belongs in a [[question]] block\n"},
    {"title in a question", "title = \"T\"\n[[question]]\nanswer = \"A\"\nauthor = \"Moi\"\n",
     "quiz.toml:4:1: error: unknown key \"author\" in a question: author belongs before the first [[question]]\n"},
    {"every problem, in file order", "reward = \"x\"\nanswers = 0\n",
     "quiz.toml:1:1: error: the quiz has no title: add title = \"...\"\n"
     "quiz.toml:1:10: error: unknown reward \"x\"; allowed values: none, picture, text, text+picture, all-solved, "
     "word-count\n"
     "quiz.toml:2:11: error: answers must be 1 or 2 (answer fields per question)\n"},
};

// A quiz needs a question: a case without one gets it at its end, where it moves no place.
std::string withAQuestion(const std::string& document) {
  // This is a plain search for the word, so a key, a header or even a comment containing
  // "question" keeps the document as it is. A document that does not end with a line break gets
  // [[question]] joined to its last line, as happens to the malformed "l=2=" case, whose error
  // lies earlier, in column 4.
  return document.find("question") == std::string::npos ? document + questions(1) : document;
}

// The appended question keeps the message about a missing question out of the results, so each
// entry lists just the problems it is about.
TEST(QuizDescription, ReportsEachProblemWithItsPlace) {
  for (const BadDescription& bad : kBadDescriptions) {
    SCOPED_TRACE(bad.name);
    // EXPECT rather than ASSERT, so one failing case does not hide those after it.
    EXPECT_EQ(diagnosticsOf(withAQuestion(bad.document)), bad.diagnostics);
  }
}

// The mistakes teachers make in TOML, each told in their words at the place to mend it, never
// in the TOML reader's.
const BadDescription kTomlMistakes[] = {
    {"text not closed", "title = \"Quiz\n",
     "quiz.toml:1:14: error: the text is not closed: add \" at the end of the line\n"},
    {"answer not closed", "title = \"Q\"\n[[question]]\nanswer = \"Paris\n",
     "quiz.toml:3:16: error: the text is not closed: add \" at the end of the line\n"},
    {"text without quotes", "title = \"Q\"\n[[question]]\nanswer = Paris\n",
     "quiz.toml:3:10: error: put the text between double quotes: answer = \"Paris\"\n"},
    {"accented text without quotes", "title = \"Q\"\n[[question]]\nanswer = Périgueux # préfecture\n",
     "quiz.toml:3:10: error: put the text between double quotes: answer = \"Périgueux\"\n"},
    {"number and words without quotes", "title = 12 travaux\n",
     "quiz.toml:1:9: error: put the text between double quotes: title = \"12 travaux\"\n"},
    {"curly quotes", "title = \"Q\"\n[[question]]\nanswer = \u201cParis\u201d\n",
     "quiz.toml:3:10: error: write texts between straight double quotes \"...\" (an apostrophe inside them is "
     "fine): answer = \"...\"\n"},
    {"French quotes", "title = \u00ab Quiz \u00bb\n",
     "quiz.toml:1:9: error: write texts between straight double quotes \"...\" (an apostrophe inside them is "
     "fine): title = \"...\"\n"},
    {"single quotes around an apostrophe", "title = \"Q\"\n[[question]]\nanswer = 'l'école'\n",
     "quiz.toml:3:10: error: write texts between straight double quotes \"...\" (an apostrophe inside them is "
     "fine): answer = \"...\"\n"},
    {"single quotes around an ASCII apostrophe", "title = 'l'ete'\n",
     "quiz.toml:1:9: error: write texts between straight double quotes \"...\" (an apostrophe inside them is "
     "fine): title = \"...\"\n"},
    {"title twice", "title = \"A\"\nauthor = \"M\"\ntitle = \"B\"\n",
     "quiz.toml:3:1: error: title is given twice, on line 1 and line 3: keep one\n"},
    {"answer twice in a question", "title = \"Q\"\n[[question]]\nanswer = \"A\"\nprompt = \"P\"\n  answer = \"B\"\n",
     "quiz.toml:5:3: error: answer is given twice in this question, on line 3 and line 5: keep one\n"},
    {"one bracket", "title = \"Q\"\n[question]\nanswer = \"A\"\n",
     "quiz.toml:2:1: error: each question starts with [[question]] (two brackets)\n"},
    {"one bracket twice", "title = \"Q\"\n[question]\nanswer = \"A\"\n[question]\nanswer = \"B\"\n",
     "quiz.toml:4:1: error: each question starts with [[question]] (two brackets)\n"},
    {"one bracket then two", "title = \"Q\"\n[question]\nanswer = \"A\"\n[[question]]\nanswer = \"B\"\n",
     "quiz.toml:2:1: error: each question starts with [[question]] (two brackets)\n"},
    {"no value", "title =\n", "quiz.toml:1:8: error: title has no value: write it after =, as in title = \"...\"\n"},
    {"true for a text", "title = true\n",
     "quiz.toml:1:9: error: title must be a text: put it between double quotes, as in title = \"true\"\n"},
    {"a number for a prompt", "title = \"Q\"\n[[question]]\nanswer = \"A\"\nprompt = 1789\n",
     "quiz.toml:4:10: error: prompt must be a text: put it between double quotes, as in prompt = \"1789\"\n"},
    {"a number for a file", "title = \"Q\"\nlayout = \"pictures\"\n[[question]]\nanswer = \"A\"\npicture = 3\n",
     "quiz.toml:5:11: error: picture must be a file name\n"},
    {"a text for a number", "title = \"Q\"\nanswers = \"1\"\n",
     "quiz.toml:2:11: error: answers is a number: drop the quotes, as in answers = 1\n"},
    {"a text for true", "title = \"Q\"\nscramble = \"false\"\n",
     "quiz.toml:2:12: error: scramble is true or false without quotes: scramble = false\n"},
    {"a number for a choice", "title = \"Q\"\nlayout = 2\n",
     "quiz.toml:2:10: error: layout must be a text, one of: list, pictures, audio, video\n"},
    {"a control character written as an escape", "title = \"Q\\u0001\"\n",
     "quiz.toml:1:11: error: a text cannot hold the control character U+0001: the player cannot show it\n"},
    {"a control character as it stands", "title = \"Q\"\nauthor = \"a\x01" "b\"\n",
     "quiz.toml:2:12: error: this line holds an invisible control character (U+0001): delete it; in a text, write "
     "\\n for a line break\n"},
};

// Each entry of this table expects a single message: a mistake must not bring others in its wake,
// such as a missing title when the title's line could not be read. Where something is missing at
// the end of a line, the place is the column just after it: title = "Quiz has 13 characters, so
// the closing quote is asked for in column 14.
TEST(QuizDescription, TellsTomlMistakesInTheAuthorsWords) {
  for (const BadDescription& bad : kTomlMistakes) {
    SCOPED_TRACE(bad.name);
    EXPECT_EQ(diagnosticsOf(withAQuestion(bad.document)), bad.diagnostics);
  }
}

// Accents are allowed in comments and in TOML's four kinds of string, so the search for characters
// outside quotes must follow each kind correctly. The apostrophe in the opening comment must not
// start a string, nor must the double quote inside the single-quoted title.
TEST(QuizDescription, AcceptsAccentsInEveryKindOfTextAndInComments) {
  Diagnostics diagnostics;
  const QuizDescription quiz = parse(
      "# Questions d'\xC3\xA9t\xC3\xA9\ntitle = '\xC3\xA0 \"'\nauthor = \"\\\"\xC3\xA7\"  # \xC3\xA9\n"
      "explanation = \"\"\"\n\xC3\xA9\"\"\"\"\"\ncaptions = ['''\xC3\xAA''']\n" + questions(1),
      diagnostics);
  EXPECT_EQ(formatDiagnostics(diagnostics), "");
  EXPECT_EQ(quiz.title.value, "\xE0 \"");
  // The escaped quote does not end the text, so the ç after it is still inside quotes, and the é
  // further on belongs to a comment.
  EXPECT_EQ(quiz.author.value, "\"\xE7");
  // Five quotes end this text: TOML takes the last three as the closing mark and leaves two in the
  // value. The line break right after the opening quotes is dropped, so the text starts with é.
  EXPECT_EQ(quiz.explanation.value, "\xE9\"\"");
  EXPECT_EQ(quiz.answerCaption1.value, "\xEA");
}

// The mark must be skipped before the first key is read. Were it taken as part of that key, title
// would be unknown and the quiz would have no title.
TEST(QuizDescription, ReadsAFileWithAByteOrderMark) {
  Diagnostics diagnostics;
  const QuizDescription quiz = parse("\xEF\xBB\xBFtitle = \"\xC3\xA9t\xC3\xA9\"\n" + questions(1), diagnostics);
  EXPECT_EQ(formatDiagnostics(diagnostics), "");
  EXPECT_EQ(quiz.title.value, "\xE9t\xE9");
}

TEST(QuizDescription, RefusesAQuizWithoutQuestions) {
  // Calls diagnosticsOf directly, because withAQuestion would add the very question whose absence
  // is tested. With no line to blame, the message points at 1:1.
  EXPECT_EQ(diagnosticsOf("title = \"T\"\n"),
            "quiz.toml:1:1: error: the quiz has no question: add a [[question]] block with its answer for each\n");
}

// Line breaks show in the labels that wrap, tabs in every label; the answer field takes 55
// characters however long their comparison form (œ compares as OE).
TEST(QuizDescription, AcceptsWhatThePlayerShows) {
  Diagnostics diagnostics;
  std::string hearts;
  // These two bytes are œ in UTF-8. The answer has 55 characters but 110 bytes in the document,
  // and would have 110 letters when compared as OE, so it passes only if the limit counts
  // characters.
  for (int i = 0; i < 55; ++i) hearts += "\xC5\x93";
  const QuizDescription quiz = parse("title = \"Un\\tdeux\"\nexplanation = \"Ligne 1\\r\\nLigne 2\"\nlayout = \"audio\"\n"
                                     "reward = \"text\"\n[[question]]\nanswer = \"" + std::string(55, 'a') +
                                         "\"\nreward = \"Bravo\\n!\"\n[[question]]\nanswer = \"" + hearts + "\"\n",
                                     diagnostics);
  EXPECT_FALSE(diagnostics.hasErrors()) << formatDiagnostics(diagnostics);
  EXPECT_EQ(quiz.title.value, "Un\tdeux");
  // Both the carriage return and the line feed are kept: line breaks are not normalised on
  // reading.
  EXPECT_EQ(quiz.explanation.value, "Ligne 1\r\nLigne 2");
  // at() checks the index, so a missing second question makes the test fail with an exception
  // instead of reading out of bounds. In code page 1252 œ is the single byte 9C.
  EXPECT_EQ(quiz.questions.at(1).answer.value, std::string(55, '\x9C'));
}

// The accepting side of limits that kBadDescriptions crosses: 259 bytes against 260, 96 questions
// against 97, and as many codes as questions against one more. Change a limit in both places.
TEST(QuizDescription, AcceptsTheLimits) {
  Diagnostics diagnostics;
  std::string codes;
  // Leaves a comma after the last code, which TOML allows in a list.
  for (int k = 0; k < 96; ++k) codes += "\"C\", ";
  const QuizDescription quiz =
      parse("title = \"" + std::string(259, 'x') + "\"\ncodes = [" + codes + "]\n" + questions(96), diagnostics);
  EXPECT_EQ(formatDiagnostics(diagnostics), "");
  EXPECT_EQ(quiz.questions.size(), 96u);
  EXPECT_EQ(quiz.codes.size(), 96u);
}

// The counterpart of diagnosticsOf for a real path. No file name is set here: the expected
// messages start with the path, so loading must supply it. The diagnostics are local, which also
// lets the pipe test call this from another thread.
std::string loadDiagnostics(const std::string& path) {
  Diagnostics diagnostics;
  loadQuizDescription(path, diagnostics);
  return formatDiagnostics(diagnostics);
}

// These messages have no line or column, since no text was read.
TEST(QuizDescription, NamesTheFileItCannotRead) {
  const std::string folder = makeTestFolder("description-kinds");
  // Makes a folder whose name ends in .toml, so the refusal has to come from what the path is and
  // not from its name.
  std::filesystem::create_directories(folder + "/quiz.toml");
  EXPECT_EQ(loadDiagnostics(folder + "/missing.toml"),
            folder + "/missing.toml: error: cannot read the file: there is no such file\n");
  EXPECT_EQ(loadDiagnostics(folder + "/quiz.toml"),
            folder + "/quiz.toml: error: this is a folder, not a quiz description: give the .toml file inside it\n");
}

// A description is a short text: one over 2 MB is refused before it is read, so that no input
// takes zorvi's memory (16 MB of keys took 500 MB).
TEST(QuizDescription, RefusesADescriptionOverTwoMegabytes) {
  const std::string folder = makeTestFolder("description-size");
  const std::string quiz = "title = \"T\"\n[[question]]\nanswer = \"A\"\n";
  // Two characters, 1021 dashes and a line break make 1024 bytes. Comments add size without adding
  // keys, so the document stays valid however long it grows.
  const std::string comment = "# " + std::string(1021, '-') + "\n";  // 1 KB a line
  std::string largest = quiz;
  while (largest.size() + comment.size() <= (2u << 20)) largest += comment;
  // Fills the rest to the byte. The quiz takes 38 bytes and 2047 comment lines fit after it,
  // giving 2,096,166 of 2,097,152 bytes. The last line takes the missing 986: a #, 984 dashes and
  // a line break, the two bytes subtracted here.
  largest += "#" + std::string((2u << 20) - largest.size() - 2, '-') + "\n";
  // Guards the arithmetic above: if the size were off by one, the two checks below would no longer
  // stand on either side of the limit.
  ASSERT_EQ(largest.size(), 2u << 20);
  EXPECT_EQ(loadDiagnostics(writeTextFile(folder, "largest.toml", largest)), "");
  // One more line break is harmless TOML, so the size alone can cause the refusal.
  const std::string over = writeTextFile(folder, "over.toml", largest + "\n");
  EXPECT_EQ(loadDiagnostics(over), over + ": error: this file is larger than 2 MB: a quiz description is a short text\n");
}

// Opening a pipe waits for a writer: the kind is checked first. Should the load block all the
// same, the test opens the pipe's other end to let it go, and fails.
TEST(QuizDescription, RefusesAPipeWithoutWaitingForIt) {
  const std::string pipe = makeTestFolder("description-pipe") + "/quiz.toml";
  // mkfifo fails when the name is already taken, so the folder must not still hold the pipe of an
  // earlier run.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The async policy forces a separate thread. With the default policy the call could be deferred,
  // and wait_for would return at once without having tested anything.
  std::future<std::string> loaded = std::async(std::launch::async, [&] { return loadDiagnostics(pipe); });
  if (loaded.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    // Opening the write end releases a reader blocked in open, and closing it gives that reader an
    // end of file. Without this the test would hang instead of failing: the destructor of a future
    // from std::async waits for its thread.
    const int writer = open(pipe.c_str(), O_WRONLY);
    if (writer >= 0) close(writer);
    // FAIL returns from the test, so get() below is not reached after a timeout.
    FAIL() << "loading a pipe blocked";
  }
  EXPECT_EQ(loaded.get(), pipe + ": error: this is not a regular file (a pipe, a device or a socket): give the quiz "
                                 "description's .toml file\n");
}

}  // namespace
}  // namespace zorvi
