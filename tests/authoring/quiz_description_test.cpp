/*
 * Feeds quiz descriptions written in TOML to the parser and compares the fields it fills and the
 * messages it reports. Two helpers carry most tests: one parses under a fixed file name, the other
 * keeps only the formatted messages. A table pairs faulty documents with the exact text expected,
 * down to line and column. The remaining tests cover defaults, accents, a byte-order mark, the
 * largest sizes accepted and a file that cannot be read. Documents are UTF-8, while the parsed
 * texts are expected in code page 1252.
 */
#include "authoring/quiz_description.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvi {
namespace {

// The folder that file names in a description are resolved against; the build supplies it as a
// macro. It must hold picture.png, since a picture that is not found is reported as an error.
const std::string kDataFolder = ZORVI_TEST_DATA;

// The file name is set before parsing because each message starts with it. The caller owns the
// diagnostics, so it can look at the messages and the quiz side by side.
QuizDescription parse(const std::string& document, Diagnostics& diagnostics) {
  diagnostics.file = "quiz.toml";
  return parseQuizDescription(document, kDataFolder, diagnostics);
}

// Drops the parsed quiz and returns the messages alone; a document without problems gives an empty
// string.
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
      "\n"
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
  // Checked first, so that a stray message shows up before the field comparisons that it may
  // explain.
  EXPECT_EQ(formatDiagnostics(diagnostics), "");
  EXPECT_EQ(quiz.title.value, "Capitales d'Europe");
  EXPECT_EQ(quiz.author.value, "Camille");
  EXPECT_EQ(quiz.layout.value, kLayoutPictures);
  EXPECT_EQ(quiz.answersPerQuestion.value, 2);
  EXPECT_EQ(quiz.answerCaption1.value, "Ville");
  EXPECT_EQ(quiz.answerCaption2.value, "Pays");
  // The reward names are read into numbers: "text+picture" becomes 3, and the default test below
  // expects 0 when the key is absent.
  EXPECT_EQ(quiz.rewardMode.value, 3);
  // The document mixes cases in "#5a5F96", so hexadecimal digits of either case must be read.
  EXPECT_EQ(quiz.background.value.red, 0x5A);
  EXPECT_EQ(quiz.background.value.green, 0x5F);
  EXPECT_EQ(quiz.background.value.blue, 0x96);
  // Two codes go with two questions, the most allowed, as codes may not outnumber questions.
  // ASSERT stops the test here, because the next line indexes the list.
  ASSERT_EQ(quiz.codes.size(), 2u);
  EXPECT_EQ(quiz.codes[1].value, "AB");
  EXPECT_FALSE(quiz.scramble.value);
  // The scheme is in capitals and is kept as written: it is recognised without regard to case, but
  // not rewritten.
  EXPECT_EQ(quiz.link.value, "MAILTO:cam@example.org");
  EXPECT_EQ(quiz.footer.value, "Quiz de Camille");
  ASSERT_EQ(quiz.questions.size(), 2u);
  const QuestionDescription& first = quiz.questions[0];
  // The two UTF-8 bytes of "ù" have become the single byte F9 of code page 1252. The literal ends
  // its escape safely because a space, not a hexadecimal digit, follows.
  EXPECT_EQ(first.prompt.value, "O\xF9 ?");
  EXPECT_EQ(first.reward.value, "Bravo !");
  // Both forms of the path are kept: the resolved one to open the file, the written one as the
  // author typed it.
  EXPECT_EQ(first.picture.value.resolved, kDataFolder + "/picture.png");
  EXPECT_EQ(first.picture.value.written, "picture.png");
  EXPECT_FALSE(first.media.given());
  EXPECT_EQ(quiz.questions[1].answer2.value, "-");
  EXPECT_EQ(quiz.questions[1].position.line, 21);
  EXPECT_EQ(first.answer2.position.line, 16);
  // A value's position is its opening quote: in `answer2 = "France"` the key fills columns 1 to 7,
  // and the quote stands in column 11.
  EXPECT_EQ(first.answer2.position.column, 11);
}

// A title alone is enough for a description without errors, even with no questions. The default
// colour, 90, 95, 150, is #5A5F96 in decimal.
TEST(QuizDescription, DefaultsMatchThePlayer) {
  Diagnostics diagnostics;
  const QuizDescription quiz = parse("title = \"T\"\n", diagnostics);
  EXPECT_FALSE(diagnostics.hasErrors());
  EXPECT_EQ(quiz.author.value, "");
  EXPECT_EQ(quiz.layout.value, kLayoutList);
  EXPECT_EQ(quiz.answersPerQuestion.value, 1);
  EXPECT_EQ(quiz.rewardMode.value, 0);
  EXPECT_EQ(quiz.background.value.red, 90);
  EXPECT_EQ(quiz.background.value.green, 95);
  EXPECT_EQ(quiz.background.value.blue, 150);
  EXPECT_TRUE(quiz.scramble.value);
  EXPECT_TRUE(quiz.questions.empty());
}

// One faulty document and the whole text its messages must form, so a missing, extra or reordered
// message fails the case.
struct BadDescription {
  // Shown by the trace when a case fails, since the loop runs them all in one test.
  const char* name;
  std::string document;
  std::string diagnostics;
};

// One byte over the 259 a text may hold. It has to be defined ahead of the table, whose
// initialiser copies it: within a file, such objects are built in the order they are defined.
const std::string kLong(260, 'x');

// Columns count characters as written in the file, from 1, not bytes. In `title = "Győr"` the
// quote is column 9 and "ő" column 12. An escape counts each of its characters, so in `"a\t\"ő"`
// the same letter is at column 15. In the U+FB30 case, two accented letters of two bytes come
// first, yet the column is 15, not 17. A byte-order mark takes up no column. Limits are tried one
// step beyond: 260 bytes of title, 43 of footer, 97 questions.
const BadDescription kBadDescriptions[] = {
    {"syntax", "title = \n", "quiz.toml:1:9: error: Error while parsing key-value pair: expected value, saw '\\n'\n"},
    {"no title", "author = \"Camille\"\n", "quiz.toml:1:1: error: the quiz has no title: add title = \"...\"\n"},
    {"unknown key", "title = \"T\"\ncolour = \"#000000\"\n",
     "quiz.toml:2:1: error: unknown key \"colour\"; allowed keys: title, author, explanation, layout, answers, "
     "captions, reward, background, codes, link, footer, scramble, question\n"},
    {"unknown question key", "title = \"T\"\n[[question]]\nanswer = \"A\"\n  anwser = \"B\"\n",
     "quiz.toml:4:3: error: unknown key \"anwser\" in a question; allowed keys: answer, answer2, prompt, reward, "
     "picture, reward_picture, media\n"},
    {"title not a text", "title = 12\n", "quiz.toml:1:9: error: title must be a text\n"},
    {"layout", "title = \"T\"\nlayout = \"grid\"\n",
     "quiz.toml:2:10: error: unknown layout \"grid\"; allowed values: list, pictures, audio, video\n"},
    {"layout not a text", "title = \"T\"\nlayout = 1\n",
     "quiz.toml:2:10: error: unknown layout; allowed values: list, pictures, audio, video\n"},
    {"reward", "title = \"T\"\nreward = \"texte\"\n",
     "quiz.toml:2:10: error: unknown reward \"texte\"; allowed values: none, picture, text, text+picture, "
     "all-solved, word-count\n"},
    {"answers", "title = \"T\"\nanswers = 3\n",
     "quiz.toml:2:11: error: answers must be 1 or 2 (answer fields per question)\n"},
    {"background", "title = \"T\"\nbackground = \"#5A5F9\"\n",
     "quiz.toml:2:14: error: background must be a colour written #RRGGBB, such as \"#5A5F96\"\n"},
    {"scramble", "title = \"T\"\nscramble = \"yes\"\n", "quiz.toml:2:12: error: scramble must be true or false\n"},
    {"three captions", "title = \"T\"\ncaptions = [\"a\", \"b\", \"c\"]\n",
     "quiz.toml:2:12: error: captions must be a list of at most two texts, such as [\"Ville\", \"Pays\"]\n"},
    {"codes not a list", "title = \"T\"\ncodes = \"A\"\n",
     "quiz.toml:2:9: error: codes must be a list of texts, such as [\"A\", \"AB\"]\n"},
    {"question not tables", "title = \"T\"\nquestion = \"Paris\"\n",
     "quiz.toml:2:12: error: question must be written as [[question]] tables\n"},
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
    {"not UTF-8", "title = \"T\"\n# \xC3\xA9t\xC3\xA9\nauthor = \"Ren\xE9\"\n",
     "quiz.toml:3:14: error: this file is not UTF-8 text (line 3 is the first that is not): save the file as UTF-8\n"},
    {"a byte-order mark is not a character", "\xEF\xBB\xBFtitle = 3\n", "quiz.toml:1:9: error: title must be a text\n"},
    {"every problem, in file order", "reward = \"x\"\nanswers = 0\n",
     "quiz.toml:1:1: error: the quiz has no title: add title = \"...\"\n"
     "quiz.toml:1:10: error: unknown reward \"x\"; allowed values: none, picture, text, text+picture, all-solved, "
     "word-count\n"
     "quiz.toml:2:11: error: answers must be 1 or 2 (answer fields per question)\n"},
};

TEST(QuizDescription, ReportsEachProblemWithItsPlace) {
  for (const BadDescription& bad : kBadDescriptions) {
    SCOPED_TRACE(bad.name);
    // In the last case the missing title comes first because it is placed at 1:1, ahead of the
    // problems found at 1:10 and 2:11.
    EXPECT_EQ(diagnosticsOf(bad.document), bad.diagnostics);
  }
}

TEST(QuizDescription, AcceptsAccentsInEveryKindOfTextAndInComments) {
  Diagnostics diagnostics;
  // Quotes are put where a scan for the end of a text could go astray: a double quote inside
  // single quotes, an escaped one at the start of a text, and five in a row at the end of a
  // multi-line one. Mistaking any of them would make a quoted accent look unquoted, which is an
  // error.
  const QuizDescription quiz = parse(
      "# Questions d'\xC3\xA9t\xC3\xA9\ntitle = '\xC3\xA0 \"'\nauthor = \"\\\"\xC3\xA7\"  # \xC3\xA9\n"
      "explanation = \"\"\"\n\xC3\xA9\"\"\"\"\"\ncaptions = ['''\xC3\xAA''']\n",
      diagnostics);
  EXPECT_EQ(formatDiagnostics(diagnostics), "");
  EXPECT_EQ(quiz.title.value, "\xE0 \"");
  EXPECT_EQ(quiz.author.value, "\"\xE7");
  // TOML drops the line break right after the opening quotes, and of the five closing quotes the
  // last three end the text, leaving two in it.
  EXPECT_EQ(quiz.explanation.value, "\xE9\"\"");
  EXPECT_EQ(quiz.answerCaption1.value, "\xEA");
}

TEST(QuizDescription, ReadsAFileWithAByteOrderMark) {
  Diagnostics diagnostics;
  // The three bytes of the mark must be skipped, or they would count as characters outside quotes
  // before the first key.
  const QuizDescription quiz = parse("\xEF\xBB\xBFtitle = \"\xC3\xA9t\xC3\xA9\"\n" + questions(1), diagnostics);
  EXPECT_EQ(formatDiagnostics(diagnostics), "");
  EXPECT_EQ(quiz.title.value, "\xE9t\xE9");
}

TEST(QuizDescription, AcceptsTheLimits) {
  Diagnostics diagnostics;
  std::string codes;
  // Leaves a comma after the last code, which TOML allows in an array.
  for (int k = 0; k < 96; ++k) codes += "\"C\", ";
  // Each size sits exactly on its limit: 259 bytes, 96 questions, and as many codes as questions.
  // One more of any of them is an error in the table above.
  const QuizDescription quiz =
      parse("title = \"" + std::string(259, 'x') + "\"\ncodes = [" + codes + "]\n" + questions(96), diagnostics);
  EXPECT_EQ(formatDiagnostics(diagnostics), "");
  EXPECT_EQ(quiz.questions.size(), 96u);
  EXPECT_EQ(quiz.codes.size(), 96u);
}

TEST(QuizDescription, NamesTheFileItCannotRead) {
  Diagnostics diagnostics;
  // No file name is set here, yet the message must begin with the path. It has no line or column,
  // as no text was read to point into.
  loadQuizDescription(kDataFolder + "/missing.toml", diagnostics);
  EXPECT_EQ(formatDiagnostics(diagnostics), kDataFolder + "/missing.toml: error: cannot read the file\n");
}

}  // namespace
}  // namespace zorvi
