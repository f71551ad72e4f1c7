/*
 * Runs the build command on small descriptions written to test folders and examines the program it
 * produces. The resources are read back with the project's own reader, decoded as the player
 * decodes them and loaded into a QuizModel; the pefile library reads the same image as a second
 * opinion. Other tests cover the link and footer block, which lies in the player itself and not in
 * its resources, and refused descriptions. The last ones take the argument parser and the default
 * output name by themselves, without building.
 */
#include "authoring/cli/build_command.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <memory>

#include "authoring/cli/exit_codes.h"
#include "authoring/files/file_bytes.h"
#include "authoring/pe/pe_resources.h"
#include "authoring/packing/player_block.h"
#include "authoring/packing/quiz_packing.h"
#include "core/content/content_format.h"
#include "core/content/content_writer.h"
#include "core/content/lzw_decoder.h"
#include "core/content/scramble.h"
#include "core/pictures/picture_scramble.h"
#include "png_fixtures.h"
#include "test_support.h"

namespace zorvi {
namespace {

// The third question has no prompt and no reward, and the second has "-" as its other answer, so
// the tests see how missing and unusual values are stored. The text is UTF-8, while the quiz in
// the program holds code page 1252. One test edits the line of "Italie" by searching for it, so
// that line must keep its exact form.
const char kCapitales[] =
    "title = \"Capitales d'Europe\"\n"
    "author = \"Camille\"\n"
    "explanation = \"Trouvez la capitale de chaque pays.\"\n"
    "layout = \"pictures\"\n"
    "answers = 2\n"
    "captions = [\"Ville\", \"Pays\"]\n"
    "reward = \"text\"\n"
    "background = \"#102030\"\n"
    "codes = [\"A\", \"AB\"]\n"
    "\n"
    "[[question]]\n"
    "answer = \"Paris\"\n"
    "answer2 = \"France\"\n"
    "prompt = \"Où est la tour Eiffel ?\"\n"
    "reward = \"Bravo !\"\n"
    "\n"
    "[[question]]\n"
    "answer = \"Bruxelles\"\n"
    "answer2 = \"-\"\n"
    "prompt = \"Belgique\"\n"
    "reward = \"Très bien\"\n"
    "\n"
    "[[question]]\n"
    "answer = \"Rome\"\n"
    "answer2 = \"Italie\"\n";

// Adds the bytes of the written program to the exit code and the two output texts of a run.
struct Built : CommandRun {
  Bytes image;
};

// Runs the command with the fixture player as its base program. An empty output is passed on as it
// is, and the program is then looked for under the default name.
Built build(const std::string& description, const std::string& output = "") {
  Built built;
  // Assigns only the CommandRun part of built and leaves image alone.
  static_cast<CommandRun&>(built) =
      runCommand(fixturePlayer(), [&](const ToolContext& tool) { return runBuild({description, output}, tool); });
  // The result is not checked here, since a refused build has no program to read. Tests must look
  // at exitCode before they use image.
  readFileBytes(output.empty() ? defaultOutputPath(description) : output, built.image);
  return built;
}

// Decodes a stored "PATCH" resource as the player does: plain first, then unscrambled.
std::vector<uint8_t> decodePatch(const std::vector<Resource>& resources, uint16_t id, bool& scrambled) {
  const Resource* stored = findResource(resources, ResourceName::named(kContentResourceType), ResourceName::number(id));
  EXPECT_NE(stored, nullptr);
  // Returns without setting scrambled, so the caller's starting value remains when the resource is
  // absent.
  if (stored == nullptr) return {};
  // The flag comes from a trial: stored bytes that do not decode as plain LZW are taken as
  // scrambled. decodeStored below then does the real decoding, with the key at hand for such
  // streams.
  scrambled = lzwDecode(stored->data.data(), stored->data.size()).result != kLzwOk;
  const LzwDecoded decoded = decodeStored(stored->data.data(), stored->data.size(), contentKey, nullptr);
  EXPECT_EQ(decoded.result, kLzwOk);
  // Copies the bytes out, because decoded ends with this function.
  return std::vector<uint8_t>(decoded.output.data(), decoded.output.data() + decoded.output.size());
}

// Follows one description through the whole path: text file, packed program, resources, decoded
// streams and the filled quiz.
TEST(BuildCommand, PacksAQuizThatThePlayerLoadsBack) {
  const std::string folder = makeTestFolder("build");
  const Built built = build(writeTextFile(folder, "capitales.toml", kCapitales));
  ASSERT_EQ(built.exitCode, kExitOk) << built.err;
  EXPECT_EQ(built.err, "");
  // The text runs over the line break, so the order of both lines is fixed as well. "scrambled"
  // right after the comma also rules out "not scrambled", although the description has no scramble
  // key: scrambling is the default.
  EXPECT_NE(built.out.find("3 questions, 2 codes, 0 pictures, 0 reward pictures, 0 media files\n  layout pictures, reward text, scrambled"), std::string::npos)
      << built.out;

  std::vector<Resource> resources;
  ASSERT_EQ(readResources(built.image, resources), PeStatus::kOk);
  bool scrambled = false;
  const std::vector<uint8_t> content = decodePatch(resources, kQuizContentResource, scrambled);
  EXPECT_TRUE(scrambled);
  const std::vector<uint8_t> codes = decodePatch(resources, kCodeListResource, scrambled);
  EXPECT_TRUE(scrambled);

  const auto quiz = std::make_unique<QuizModel>();
  // Both readers fill the same quiz: this one the texts and settings, the next one the codes.
  readQuizContent(content.data(), content.size(), *quiz);
  readCodeList(codes.data(), codes.size(), *quiz);
  EXPECT_STREQ(quiz->title, "Capitales d'Europe");
  EXPECT_STREQ(quiz->author, "Camille");
  EXPECT_STREQ(quiz->explanation, "Trouvez la capitale de chaque pays.");
  EXPECT_STREQ(quiz->answerCaption1, "Ville");
  EXPECT_STREQ(quiz->answerCaption2, "Pays");
  EXPECT_EQ(quiz->layout, QuizLayout::pictures);
  EXPECT_EQ(quiz->questionCount, 3);
  EXPECT_EQ(quiz->answersPerQuestion, 2);
  EXPECT_EQ(quiz->rewardMode, QuizReward::text);
  // "#102030" holds two hex digits for each colour: red 10, green 20, blue 30.
  EXPECT_EQ(quiz->backgroundRed, 0x10);
  EXPECT_EQ(quiz->backgroundGreen, 0x20);
  EXPECT_EQ(quiz->backgroundBlue, 0x30);
  EXPECT_STREQ(quiz->codes[0], "A");
  EXPECT_STREQ(quiz->codes[1], "AB");
  // The description gives two codes; the slot after them must be an empty string.
  EXPECT_STREQ(quiz->codes[2], "");
  const Question* first = questionAt(*quiz, 1);
  EXPECT_STREQ(first->answer1, "Paris");
  EXPECT_STREQ(first->answer2, "France");
  // The two UTF-8 bytes of "ù" have become the single byte F9 of code page 1252.
  EXPECT_STREQ(first->prompt, "O\xF9 est la tour Eiffel ?");
  EXPECT_STREQ(first->rewardText, "Bravo !");
  const Question* second = questionAt(*quiz, 2);
  EXPECT_STREQ(second->answer2, "-");
  EXPECT_STREQ(second->rewardText, "Tr\xE8s bien");
  // A prompt left out of the description is loaded as an empty text.
  EXPECT_STREQ(questionAt(*quiz, 3)->prompt, "");

  const CheckerResult checked = checkWithPefile(built.image, fixturePlayer());
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

// These pictures are small enough to be stored without resizing, so the stored bytes can be
// compared with the files themselves.
TEST(BuildCommand, PacksPicturesAndMediaThatPefileReadsBack) {
  const std::string folder = makeTestFolder("build-files");
  Bytes png;
  ASSERT_TRUE(readFileBytes(ZORVI_TEST_DATA "/picture.png", png));
  Bytes jpeg;
  ASSERT_TRUE(readFileBytes(ZORVI_TEST_DATA "/picture.jpg", jpeg));
  ASSERT_TRUE(writeFileBytes(folder + "/a.png", png));
  ASSERT_TRUE(writeFileBytes(folder + "/b.jpg", jpeg));
  // In TOML a key belongs to the last table opened, so reward_picture is that of question 2. The
  // same JPEG serves there twice and is reported twice.
  const Built built = build(writeTextFile(folder, "pictures.toml",
                                          "title = \"T\"\nlayout = \"pictures\"\nreward = \"picture\"\n"
                                          "[[question]]\nanswer = \"A\"\npicture = \"a.png\"\n"
                                          "[[question]]\nanswer = \"B\"\npicture = \"b.jpg\"\n"
                                          "reward_picture = \"b.jpg\"\n"));
  ASSERT_EQ(built.exitCode, kExitOk) << built.err;
  EXPECT_NE(built.out.find("2 questions, 0 codes, 2 pictures, 1 reward picture, 0 media files\n"), std::string::npos)
      << built.out;
  const std::string jpegSize = std::to_string(jpeg.size());
  // The size of the JPEG comes from the file, but the 277 bytes of the PNG are written out:
  // replacing picture.png means changing this number.
  EXPECT_NE(built.out.find("  question 1 picture: a.png (PNG, 277 bytes)\n"
                           "  question 2 picture: b.jpg (JPEG, " + jpegSize + " bytes)\n"
                           "  question 2 reward picture: b.jpg (JPEG, " + jpegSize + " bytes)\n"),
            std::string::npos)
      << built.out;

  const CheckerResult checked = checkWithPefile(built.image, fixturePlayer());
  ASSERT_EQ(checked.exitCode, 0) << checked.output;
  std::vector<Resource> resources;
  ASSERT_EQ(readResources(built.image, resources), PeStatus::kOk);
  // pefile's listing must equal the one made from the project's own reader, so a mistake in how
  // resources are written cannot hide behind the same mistake in how they are read.
  EXPECT_EQ(checked.output, listResources(resources));
  // Works on a copy, because scramblePicture changes the bytes in place.
  Bytes storedJpeg = jpeg;
  scramblePicture(storedJpeg.data(), storedJpeg.size());
  // The JPEG is stored scrambled under the type "IMG", while the PNG below stays as it was in the
  // file, under type 10, which is RCDATA.
  EXPECT_NE(checked.output.find("IMG 10402 1033 0 " + hexOf(storedJpeg) + "\n"), std::string::npos);
  EXPECT_NE(checked.output.find("10 401 1033 0 " + hexOf(png) + "\n"), std::string::npos);
}

TEST(BuildCommand, SaysWhichPicturesItStoredFitted) {
  const std::string folder = makeTestFolder("build-fitted");
  // Of the same 4 to 3 shape as the result: 1024 x 768 scaled to a width of 260 gives a height of
  // 260 * 768 / 1024 = 195.
  const Bytes large = libpngFile(halvesPicture(1024, 768, PNG_FORMAT_RGB, {255, 0, 0}, {0, 0, 255}));
  ASSERT_TRUE(writeFileBytes(folder + "/photo.png", large));
  const Built built = build(writeTextFile(folder, "fitted.toml",
                                          "title = \"T\"\nlayout = \"pictures\"\n"
                                          "[[question]]\nanswer = \"A\"\npicture = \"photo.png\"\n"));
  ASSERT_EQ(built.exitCode, kExitOk) << built.err;
  std::vector<Resource> resources;
  ASSERT_EQ(readResources(built.image, resources), PeStatus::kOk);
  const Resource* stored =
      findResource(resources, ResourceName::number(kResourceTypeRcData), ResourceName::number(401));
  ASSERT_NE(stored, nullptr);
  // Only "smaller than the file" is required here; the report below takes its number from the
  // stored resource, so no encoded size is fixed in the test.
  EXPECT_LT(stored->data.size(), large.size());
  EXPECT_NE(built.out.find("  question 1 picture: photo.png (PNG 1024 x 768 fitted to 260 x 195, " +
                           std::to_string(stored->data.size()) + " bytes)\n"),
            std::string::npos)
      << built.out;
}

// A key that is left out keeps the player's default, while an empty one replaces it: the first
// case keeps the default footer and the last one, with footer = "", ends up with none.
TEST(BuildCommand, PutsTheQuizsLinkAndFooterInThePlayer) {
  const std::string folder = makeTestFolder("build-block");
  const Bytes player = fixturePlayer();
  // Taken from the player before any quiz is added. The comparison below uses the same offset in
  // the built program, so it also requires that packing does not move the block.
  const size_t blockOffset = findDefaultBuiltInBlock(player);
  ASSERT_NE(blockOffset, std::string::npos);
  const LinkAndFooter defaults = defaultLinkAndFooter();
  struct Case {
    const char* keys;
    std::string link;
    std::string footer;
  };
  const Case cases[] = {
      {"", defaults.link, defaults.footer},
      {"link = \"mailto:cam@example.org\"\n", "mailto:cam@example.org", defaults.footer},
      {"footer = \"Quiz de Zoé\"\n", defaults.link, "Quiz de Zo\xE9"},
      {"link = \"https://quiz.example\"\nfooter = \"\"\n", "https://quiz.example", ""},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.keys);
    // The keys go before [[question]], because after it they would belong to the question and not
    // to the quiz.
    const Built built =
        build(writeTextFile(folder, "block.toml", std::string("title = \"T\"\n") + entry.keys + "[[question]]\nanswer = \"A\"\n"));
    ASSERT_EQ(built.exitCode, kExitOk) << built.err;
    uint8_t expected[kBuiltInBlockSize];
    // The expected bytes come from the writer that the player's own tool uses, so this comparison
    // checks where the block lands. Reading link and footer back afterwards checks what it says.
    ASSERT_EQ(buildBuiltInBlock(entry.link.c_str(), entry.footer.c_str(), expected), WriteResult::kOk);
    EXPECT_TRUE(std::equal(expected, expected + kBuiltInBlockSize, built.image.begin() + blockOffset));
    LinkAndFooter found;
    ASSERT_TRUE(findLinkAndFooter(built.image, found));
    EXPECT_EQ(found.link, entry.link);
    EXPECT_EQ(found.footer, entry.footer);
    const CheckerResult checked = checkWithPefile(built.image, player);
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
  }
}

// The limit applies to the compressed block and not to the number of characters: this link has 24
// and the footer 42, together 66, and the block still does not fit into 70 bytes.
TEST(BuildCommand, RefusesALinkAndFooterTooLongTogether) {
  const std::string folder = makeTestFolder("build-long-block");
  const std::string path = writeTextFile(folder, "long.toml",
                                         "title = \"T\"\nlink = \"https://example.org/abcd\"\n"
                                         "footer = \"Quiz fait par Camille, Paul et Zoé en 2026\"\n"
                                         "[[question]]\nanswer = \"A\"\n");
  const Built built = build(path);
  EXPECT_EQ(built.exitCode, kExitBadInput);
  EXPECT_EQ(built.err, path + ":2:8: error: the link and the footer are too long together: the player keeps both in "
                              "70 compressed bytes; shorten one of them\n");
}

// The other accepted answers come in a resource of their own, which a quiz of single answers
// does not have: its program stays as players without lists read it.
TEST(BuildCommand, PacksTheOtherAcceptedAnswersOnlyWhenThereAreAny) {
  const std::string folder = makeTestFolder("accepted-answers");
  const Built single = build(writeTextFile(folder, "single.toml", kCapitales));
  ASSERT_EQ(single.exitCode, kExitOk) << single.err;
  std::vector<Resource> resources;
  ASSERT_EQ(readResources(single.image, resources), PeStatus::kOk);
  EXPECT_EQ(findResource(resources, ResourceName::named(kContentResourceType),
                         ResourceName::number(kAnswerListsResource)),
            nullptr);
  // The report must not mention such answers either when there are none.
  EXPECT_EQ(single.out.find("accepted answers"), std::string::npos) << single.out;

  std::string lists = kCapitales;
  // Replaces one line of question 3 and leaves the rest alone, so the list is the only difference
  // between the two quizzes. If that line is no longer in kCapitales, find returns npos and
  // replace throws.
  lists.replace(lists.find("answer2 = \"Italie\""), std::string("answer2 = \"Italie\"").size(),
                "answer2 = [\"Italie\", \"l'Italie\", \"Italia\"]");
  const Built built = build(writeTextFile(folder, "lists.toml", lists));
  ASSERT_EQ(built.exitCode, kExitOk) << built.err;
  EXPECT_NE(built.out.find("  other accepted answers: "), std::string::npos) << built.out;
  ASSERT_EQ(readResources(built.image, resources), PeStatus::kOk);
  bool scrambled = false;
  // The content is decoded first, since the lists are added to questions that must already be in
  // the quiz. The second decodePatch call overwrites scrambled, so the check after it speaks for
  // the answer lists alone.
  const std::vector<uint8_t> content = decodePatch(resources, kQuizContentResource, scrambled);
  const std::vector<uint8_t> answerLists = decodePatch(resources, kAnswerListsResource, scrambled);
  EXPECT_TRUE(scrambled);
  const auto quiz = std::make_unique<QuizModel>();
  readQuizContent(content.data(), content.size(), *quiz);
  readAnswerLists(answerLists.data(), answerLists.size(), *quiz);
  const Question* rome = questionAt(*quiz, 3);
  EXPECT_STREQ(rome->answer2, "Italie");
  // The first text of the list is the answer itself; the others follow in their written order,
  // without it.
  EXPECT_EQ(rome->otherAnswers2, (std::vector<std::string>{"l'Italie", "Italia"}));
  // The two answers of a question have separate lists, and one without alternatives stays empty.
  EXPECT_TRUE(rome->otherAnswers1.empty());
  EXPECT_TRUE(questionAt(*quiz, 1)->otherAnswers2.empty());
  const CheckerResult checked = checkWithPefile(built.image, fixturePlayer());
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

TEST(BuildCommand, LeavesStreamsPlainWhenAsked) {
  const std::string folder = makeTestFolder("plain");
  // The answer is a list so that the resource of other accepted answers exists too; without one,
  // the loop below would not find it.
  const Built built = build(writeTextFile(folder, "plain.toml",
                                             "title = \"T\"\nscramble = false\n[[question]]\nanswer = [\"A\", \"B\"]\n"),
                            folder + "/other name.exe");
  ASSERT_EQ(built.exitCode, kExitOk) << built.err;
  EXPECT_NE(built.out.find("not scrambled"), std::string::npos);
  // The name given with -o replaces the default one; no second program may appear beside the
  // description.
  EXPECT_FALSE(std::filesystem::exists(folder + "/plain.exe"));
  std::vector<Resource> resources;
  ASSERT_EQ(readResources(built.image, resources), PeStatus::kOk);
  for (const uint16_t id : {kQuizContentResource, kCodeListResource, kAnswerListsResource}) {
    // Starts as true, the value that fails, so a resource that decodePatch does not find cannot
    // pass as plain.
    bool scrambled = true;
    decodePatch(resources, id, scrambled);
    EXPECT_FALSE(scrambled) << id;
  }
}

TEST(BuildCommand, WritesNothingForABadDescription) {
  const std::string folder = makeTestFolder("bad");
  const std::string path = writeTextFile(folder, "bad.toml", "title = \"T\"\nlayout = \"grid\"\n[[question]]\nanswer = \"A\"\n");
  const Built built = build(path);
  EXPECT_EQ(built.exitCode, kExitBadInput);
  EXPECT_EQ(built.err, path + ":2:10: error: unknown layout \"grid\"; allowed values: list, pictures, audio, video\n");
  EXPECT_EQ(built.out, "");
  // The default name for bad.toml: a refused description must not leave a program behind.
  EXPECT_FALSE(std::filesystem::exists(folder + "/bad.exe"));
}

// A command line and what parsing must leave behind. values holds the arguments that are not
// options, including those gathered before help or an error ended the parsing; error is empty in
// the cases without a usage error.
struct Arguments {
  std::vector<std::string> arguments;
  ArgumentsOutcome outcome;
  std::vector<std::string> values;
  std::string output;
  std::string error;
};

// After "--" a leading dash no longer marks an option, and a lone "-" is an ordinary value. Help
// ends the parsing, so "--fast" after "-h" is not reported. With two descriptions both are kept in
// values, and the message names the second as the first one too many.
TEST(CommandLine, ReadsTheArgumentsOfACommand) {
  const Arguments cases[] = {
      {{"quiz.toml"}, ArgumentsOutcome::kRun, {"quiz.toml"}, "", ""},
      {{"quiz.toml", "-o", "Quiz.exe"}, ArgumentsOutcome::kRun, {"quiz.toml"}, "Quiz.exe", ""},
      {{"-o", "Quiz.exe", "quiz.toml"}, ArgumentsOutcome::kRun, {"quiz.toml"}, "Quiz.exe", ""},
      {{"--", "-quiz.toml"}, ArgumentsOutcome::kRun, {"-quiz.toml"}, "", ""},
      {{"-"}, ArgumentsOutcome::kRun, {"-"}, "", ""},
      {{"quiz.toml", "--help"}, ArgumentsOutcome::kHelp, {"quiz.toml"}, "", ""},
      {{"-h", "--fast"}, ArgumentsOutcome::kHelp, {}, "", ""},
      {{}, ArgumentsOutcome::kUsageError, {}, "", "which quiz description? (zorvi build QUIZ.toml [-o NAME.exe])"},
      {{"quiz.toml", "-o"}, ArgumentsOutcome::kUsageError, {"quiz.toml"}, "", "-o needs the name of the .exe to write"},
      {{"quiz.toml", "--fast"}, ArgumentsOutcome::kUsageError, {"quiz.toml"}, "", "unknown option --fast"},
      {{"a.toml", "b.toml"}, ArgumentsOutcome::kUsageError, {"a.toml", "b.toml"}, "",
       "too many arguments, from b.toml on (zorvi build QUIZ.toml [-o NAME.exe])"},
  };
  for (const Arguments& entry : cases) {
    // Made anew for each case, so that no value, output or message carries over from the one
    // before.
    CommandArguments parsed;
    std::string error;
    EXPECT_EQ(parseArguments(entry.arguments, kBuildSyntax, parsed, error), entry.outcome);
    EXPECT_EQ(parsed.values, entry.values);
    EXPECT_EQ(parsed.output, entry.output);
    EXPECT_EQ(error, entry.error);
  }
}

// The folder is kept and only the last extension is replaced, so "my.quiz.toml" gives
// "my.quiz.exe"; a name without an extension gets ".exe" added.
TEST(BuildCommand, NamesTheOutputAfterTheDescription) {
  EXPECT_EQ(defaultOutputPath("quizzes/capitales.toml"), "quizzes/capitales.exe");
  EXPECT_EQ(defaultOutputPath("capitales"), "capitales.exe");
  EXPECT_EQ(defaultOutputPath("my.quiz.toml"), "my.quiz.exe");
}

}  // namespace
}  // namespace zorvi
