/*
 * Tries answers the way the player would judge them and pins down what the command prints. The
 * tests hand a quiz description to tryAnswer, which writes it to disk and calls runTry in this
 * process with a question choice and the typed words; an exit code and two output streams come
 * back. With typed words the command judges those, and with none it judges slips it makes from the
 * answer itself. Several expectations compare the complete output, so a change of wording or
 * column width fails here.
 */
#include "authoring/cli/try_command.h"

#include <gtest/gtest.h>

#include "authoring/cli/exit_codes.h"
#include "test_support.h"

namespace zorvi {
namespace {

// No player program is needed to judge an answer, so the first argument of runCommand is empty,
// where the build and unpack tests pass the bytes of one.
CommandRun tryAnswer(const std::string& document, const std::string& choice, const std::vector<std::string>& typed) {
  const std::string path = writeTextFile(makeTestFolder("try"), "quiz.toml", document);
  return runCommand({}, [&](const ToolContext& tool) { return runTry(path, choice, typed, tool); });
}

// The accepted text is pasted between quotes into a TOML string, so a sample must hold no quote or
// backslash that is not escaped.
struct Sample {
  const char* accepted;
  const char* typed;
  const char* judged;  // verdict and rule
};

// The player's own verdict samples, in UTF-8 as an author writes them.
const Sample kSamples[] = {
    {"Paris", " paris ", "BRAVO: same text"},
    {"Nil", "Nill", "FAUX: answer of 3 characters: no hints"},
    {"Méditerranée", "Mediterranee", "Presque: 2 edits"},
    {"Chien", "Chine", "Anagramme: same letters in another order"},
    {"Cheval", "Chevak", "Quasiment: 1 edit"},
    {"Napoléon", "Napoléon Bonaparte", "Trop long: contains the answer with 10 more characters"},
    {"Napoléon", "Napoléon Bonaparte Ier", "Pas loin: contains the answer with 14 more characters"},
    {"Constantinople", "Constantin", "Trop court: covers 71.4% of the answer"},
    {"Constantinople", "Const", "FAUX: covers 35.7% of the answer"},
    {"Marseille", "Marse", "FAUX: lies within an answer of only 9 characters"},
    {"Christophe Colomb", "Cristophe Colon", "y a de l'idée: 3 edits, 82.4% untouched"},
};

TEST(TryCommand, GivesThePlayersVerdictAndItsRule) {
  for (const Sample& sample : kSamples) {
    SCOPED_TRACE(sample.typed);
    const CommandRun tried =
        tryAnswer(std::string("title = \"T\"\n[[question]]\nanswer = \"") + sample.accepted + "\"\n", "1", {sample.typed});
    EXPECT_EQ(tried.exitCode, kExitOk) << tried.err;
    const std::string typedLine = std::string("  \"") + sample.typed + "\" (compared as ";
    // The judged text has to start the second line, right after the heading: the first newline
    // plus one is where that line begins.
    EXPECT_EQ(tried.out.find(typedLine), tried.out.find('\n') + 1) << tried.out;
    // The closing newline matters: without it "Quasiment: 1 edit" would also match a longer line
    // that goes on to name the answer.
    EXPECT_NE(tried.out.find(std::string("\")  ") + sample.judged + "\n"), std::string::npos) << tried.out;
  }
}

// With a list, every accepted answer is shown, and each verdict says which answer gave it.
TEST(TryCommand, SaysWhichAcceptedAnswerGaveTheVerdict) {
  const std::string quiz = "title = \"T\"\nanswers = 2\n[[question]]\nanswer = [\"le Portugal\", \"Portugal\"]\n"
                           "answer2 = [\"Lisbonne\", \"Lisboa\"]\n";
  // PORTUGL lacks one letter of PORTUGAL but four characters of LE PORTUGAL, so the second text is
  // the nearer one and gives the verdict.
  const CommandRun typed = tryAnswer(quiz, "1", {"portugl"});
  EXPECT_EQ(typed.exitCode, kExitOk) << typed.err;
  EXPECT_EQ(typed.out, "Question 1, 2 accepted answers:\n"
                       "  1. \"le Portugal\" (compared as \"LE PORTUGAL\")\n"
                       "  2. \"Portugal\" (compared as \"PORTUGAL\")\n"
                       "  \"portugl\" (compared as \"PORTUGL\")  Quasiment: 1 edit, from answer 2 (\"Portugal\")\n");
  // "1.2" selects answer2, while "from answer 2" counts inside its list. LISBONA is one edit from
  // LISBOA and two from LISBONNE.
  const CommandRun second = tryAnswer(quiz, "1.2", {"Lisbona"});
  EXPECT_NE(second.out.find("Quasiment: 1 edit, from answer 2 (\"Lisboa\")\n"), std::string::npos) << second.out;
  // The slips are the first answer's, judged by the whole list.
  const CommandRun slips = tryAnswer(quiz, "1", {});
  EXPECT_NE(slips.out.find("\"le Portugal\"     BRAVO: same text, from answer 1 (\"le Portugal\")\n"), std::string::npos)
      << slips.out;
}

// Percentages are rounded to a tenth: 2 of 3 is 66.7 %.
TEST(TryCommand, RoundsItsPercentages) {
  const CommandRun tried = tryAnswer("title = \"T\"\n[[question]]\nanswer = \"Constantinople\"\n", "1", {"Constantino"});
  // "Constantino" covers 11 of 14 letters, or 78.57 %: cutting the digits off instead of rounding
  // would print 78.5.
  EXPECT_NE(tried.out.find("Trop court: covers 78.6% of the answer"), std::string::npos) << tried.out;
}

// The form shows why a keyboard's "coeur" and "n'ai" are right for «cœur» and «n’ai».
TEST(TryCommand, ShowsTheTextsAsTheyAreCompared) {
  // The ligature is compared as two letters, so the verdict is an exact match and not a near one.
  const CommandRun heart = tryAnswer("title = \"T\"\n[[question]]\nanswer = \"cœur\"\n", "1", {"coeur"});
  EXPECT_EQ(heart.out, "Question 1, answer \"cœur\" (compared as \"COEUR\")\n"
                       "  \"coeur\" (compared as \"COEUR\")  BRAVO: same text\n");
  // The typed text is quoted with its spaces, while the compared form has lost them and has a
  // straight apostrophe.
  const CommandRun apostrophe = tryAnswer("title = \"T\"\n[[question]]\nanswer = \"n’ai\"\n", "1", {"  n'ai "});
  EXPECT_EQ(apostrophe.out, "Question 1, answer \"n’ai\" (compared as \"N'AI\")\n"
                            "  \"  n'ai \" (compared as \"N'AI\")  BRAVO: same text\n");
}

TEST(TryCommand, TriesTheAnswerAsAKeyboardTypesIt) {
  // The empty list of typed words asks for the slips. The keyboard row appears for this answer,
  // but the complete listing for "Mer Égée" below has none.
  const CommandRun tried = tryAnswer("title = \"T\"\n[[question]]\nanswer = \"L’œuvre\"\n", "1", {});
  EXPECT_NE(tried.out.find("\n  typed on a keyboard  \"L'oeuvre\"    BRAVO: same text\n"), std::string::npos)
      << tried.out;
}

TEST(TryCommand, JoinsTheWordsOfAnUnquotedText) {
  // The words arrive as separate arguments, as a shell splits them, and are joined with one space
  // before they are judged.
  const CommandRun tried = tryAnswer("title = \"T\"\n[[question]]\nanswer = \"Christophe Colomb\"\n", "1",
                                {"christophe", "colomb"});
  EXPECT_EQ(tried.out, "Question 1, answer \"Christophe Colomb\" (compared as \"CHRISTOPHE COLOMB\")\n"
                       "  \"christophe colomb\" (compared as \"CHRISTOPHE COLOMB\")  BRAVO: same text\n");
}

TEST(TryCommand, ShowsHowForgivingAnAnswerIs) {
  // The description names itself as the media, a file that is sure to exist. Choosing question 2
  // also shows that the first one is skipped.
  const CommandRun tried = tryAnswer("title = \"T\"\nlayout = \"audio\"\nreward = \"word-count\"\n"
                                "[[question]]\nanswer = \"Nil\"\nmedia = \"quiz.toml\"\n"
                                "[[question]]\nanswer = \"Mer Égée\"\nmedia = \"quiz.toml\"\n",
                                "2", {});
  EXPECT_EQ(tried.exitCode, kExitOk) << tried.err;
  // The single-letter slips fall on the fifth character, É: it is dropped, replaced by x, swapped
  // with the space before it, or doubled. Losing two accents costs two edits, and "le " adds three
  // characters. The quoted column is as wide as its longest text and is counted in characters, not
  // in UTF-8 bytes, or the accented rows would be out of line.
  EXPECT_EQ(tried.out,
            "Question 2, answer \"Mer Égée\" (compared as \"MER ÉGÉE\")\n"
            "  the card shows the hint \"en 2 mots\"\n"
            "  as written           \"Mer Égée\"     BRAVO: same text\n"
            "  in small letters     \"mer égée\"     BRAVO: same text\n"
            "  without accents      \"Mer Egee\"     Presque: 2 edits\n"
            "  spaces around it     \"  Mer Égée \"  BRAVO: same text\n"
            "  with an article      \"le Mer Égée\"  Trop long: contains the answer with 3 more characters\n"
            "  a letter missing     \"Mer gée\"      Quasiment: 1 edit\n"
            "  a letter changed     \"Mer xgée\"     Quasiment: 1 edit\n"
            "  two letters swapped  \"MerÉ gée\"     Anagramme: same letters in another order\n"
            "  a letter doubled     \"Mer ÉÉgée\"    Quasiment: 1 edit\n"
            "  the end cut off      \"Mer Ég\"       Presque: 2 edits\n"
            "  the first word only  \"Mer\"          FAUX: lies within an answer of only 8 characters\n");
}

TEST(TryCommand, PicksTheSecondAnswer) {
  const std::string quiz = "title = \"T\"\nlayout = \"video\"\nanswers = 2\n"
                           "[[question]]\nanswer = \"Paris\"\nanswer2 = \"France\"\nmedia = \"quiz.toml\"\n"
                           "[[question]]\nanswer = \"Rome\"\nanswer2 = \"-\"\nmedia = \"quiz.toml\"\n";
  // A question with one accepted text per answer gets no "from answer" ending, and the heading
  // repeats the choice as 1.2.
  EXPECT_EQ(tryAnswer(quiz, "1.2", {"Frence"}).out, "Question 1.2, answer \"France\" (compared as \"FRANCE\")\n"
            "  \"Frence\" (compared as \"FRENCE\")  Quasiment: 1 edit\n");
  EXPECT_EQ(tryAnswer(quiz, "1.1", {"Paris"}).out, "Question 1.1, answer \"Paris\" (compared as \"PARIS\")\n"
            "  \"Paris\" (compared as \"PARIS\")  BRAVO: same text\n");
}

TEST(TryCommand, KeepsWhatAnAnswerFieldHolds) {
  const CommandRun tried = tryAnswer("title = \"T\"\n[[question]]\nanswer = \"Paris\"\n", "1", {std::string(60, 'a')});
  // The cut comes before the judging: of the 55 letters kept, one matches the A of PARIS, which
  // leaves 54 edits and 1 of 55, or 1.8 %, untouched.
  EXPECT_EQ(tried.out, "Question 1, answer \"Paris\" (compared as \"PARIS\")\n"
                       "  note: an answer field takes 55 characters: the player keeps \"" +
                           std::string(55, 'a') + "\"\n  \"" + std::string(55, 'a') + "\" (compared as \"" +
                           std::string(55, 'A') + "\")  FAUX: 54 edits, 1.8% untouched\n");
}

struct BadTry {
  const char* choice;
  std::vector<std::string> typed;
  int exitCode;
  std::string err;  // after "FILE: error: " for bad input
};

TEST(TryCommand, SaysWhatItCannotTry) {
  const std::string quiz = "title = \"T\"\nlayout = \"pictures\"\n[[question]]\nanswer = \"Paris\"\n"
                           "[[question]]\nanswer = \"Rome\"\n";
  // A choice that could fit no quiz, such as 0, 1.3 or a word, is a usage error. One that is well
  // formed but does not fit this quiz is bad input, as is a typed character outside the player's
  // code page. The err text stays empty for usage errors, which share one message checked below.
  const BadTry cases[] = {
      {"3", {}, kExitBadInput, "there is no question 3: the quiz has 2"},
      {"0", {}, kExitUsage, ""},
      {"1.3", {}, kExitUsage, ""},
      {"un", {}, kExitUsage, ""},
      {"1.2", {}, kExitBadInput, "the quiz asks one answer per question: there is no answer 1.2"},
      {"1", {"Győr"}, kExitBadInput,
       "character U+0151 '\xC5\x91' cannot be typed into the player: it is not in code page 1252"},
  };
  for (const BadTry& entry : cases) {
    SCOPED_TRACE(entry.choice);
    const CommandRun tried = tryAnswer(quiz, entry.choice, entry.typed);
    EXPECT_EQ(tried.exitCode, entry.exitCode);
    if (entry.exitCode == kExitBadInput) {
      // Matching from the file name on leaves out the folder, which differs from run to run.
      EXPECT_NE(tried.err.find("quiz.toml: error: " + entry.err + "\n"), std::string::npos) << tried.err;
    } else {
      EXPECT_NE(tried.err.find("is not a question number such as 3, or 3.2"), std::string::npos) << tried.err;
    }
  }
  // Here the quiz does ask for two answers and only this question goes without, so the message
  // differs from that of a quiz with one answer per question.
  const std::string noSecond = "title = \"T\"\nanswers = 2\n[[question]]\nanswer = \"Rome\"\nanswer2 = \"-\"\n";
  EXPECT_NE(tryAnswer(noSecond, "1.2", {}).err.find("question 1 has no second answer (answer2 = \"-\")"),
            std::string::npos);
  // A title that is a number makes the description itself invalid, and that stops the command
  // before any answer is judged.
  EXPECT_EQ(tryAnswer("title = 3\n", "1", {}).exitCode, kExitBadInput);
}

}  // namespace
}  // namespace zorvi
