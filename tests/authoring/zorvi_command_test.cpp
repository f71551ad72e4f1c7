/*
 * Runs the zorvi binary as a separate process and checks the exit code of good and bad command
 * lines, then examines the image that a successful build leaves. That image is read back with
 * readResources, checked with pefile against the embedded player, and compared with the player's
 * own resources.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "authoring/exit_codes.h"
#include "authoring/file_bytes.h"
#include "authoring/pe_resources.h"
#include "authoring/quiz_packing.h"
#include "test_support.h"

namespace zorvi {
namespace {

const char kQuiz[] =
    "title = \"Capitales\"\n"
    "codes = [\"A\"]\n"
    "[[question]]\n"
    "answer = \"Paris\"\n"
    "prompt = \"France\"\n";

int runZorvi(const std::string& arguments) {
  // Output is discarded, so the exit code is all a caller learns. The shell splits `arguments`
  // into words.
  const int status = std::system((std::string("\"") + ZORVI_BINARY + "\" " + arguments + " >/dev/null 2>&1").c_str());
  // An exit status lies between 0 and 255, so -1 cannot be mistaken for one when the process is
  // killed by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ZorviCommand, ExitCodesAndTheEmbeddedPlayer) {
  const std::string folder = makeTestFolder("zorvi");
  const std::string good = writeTextFile(folder, "good.toml", kQuiz);
  const std::string bad = writeTextFile(folder, "bad.toml", "author = \"nobody\"\n");
  EXPECT_EQ(runZorvi("--version"), kExitOk);
  EXPECT_EQ(runZorvi("--help"), kExitOk);
  EXPECT_EQ(runZorvi("build --help"), kExitOk);
  EXPECT_EQ(runZorvi(""), kExitUsage);
  EXPECT_EQ(runZorvi("pack " + good), kExitUsage);
  EXPECT_EQ(runZorvi("build"), kExitUsage);
  EXPECT_EQ(runZorvi("build " + bad), kExitBadInput);
  EXPECT_EQ(runZorvi("build " + folder + "/missing.toml"), kExitBadInput);
  // An output folder that does not exist counts as bad input, not as a usage error.
  EXPECT_EQ(runZorvi("build " + good + " -o " + folder + "/no/such/folder/out.exe"), kExitBadInput);
  // ASSERT, because the rest of the test reads the result; without -o it lands beside the quiz,
  // good.toml giving good.exe.
  ASSERT_EQ(runZorvi("build " + good), kExitOk);

  Bytes image;
  ASSERT_TRUE(readFileBytes(folder + "/good.exe", image));
  std::vector<Resource> resources;
  ASSERT_EQ(readResources(image, resources), PeStatus::kOk);
  EXPECT_NE(findResource(resources, ResourceName::named(kContentResourceType), ResourceName::number(kQuizContentId)),
            nullptr);
  EXPECT_NE(findResource(resources, ResourceName::named(kContentResourceType), ResourceName::number(kCodeListId)),
            nullptr);

  Bytes player;
  ASSERT_TRUE(readFileBytes(ZORVI_EMBEDDED_PLAYER, player));
  const CheckerResult checked = checkWithPefile(image, player);
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
  std::vector<Resource> playerResources;
  ASSERT_EQ(readResources(player, playerResources), PeStatus::kOk);
  // Resources of other types must survive the build with the same bytes. The lookup goes by type
  // and name, so language is not compared here.
  for (const Resource& kept : playerResources) {
    const Resource* found = findResource(resources, kept.type, kept.name);
    if (kept.type == ResourceName::named(kContentResourceType)) continue;  // replaced by the quiz
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->data, kept.data);
  }
}

}  // namespace
}  // namespace zorvi
