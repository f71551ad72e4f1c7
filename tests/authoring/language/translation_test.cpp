/*
 * Checks how compiled gettext catalogs are read and how a message becomes text in the chosen
 * language. Catalog bytes come from sample files and go through readMessageCatalog into a map from
 * the source message to its translated forms. Placeholder filling and the choice of language are
 * checked by tables of inputs, while tr and trPlural follow the language set by useLanguage, a
 * state that outlasts the call and that the last case has to put back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "authoring/language/message_catalog.h"
#include "authoring/language/translation.h"

namespace zorvi {
namespace {

// A file that cannot be opened gives an empty vector, not an error, so a wrong name shows up later
// as a catalog that is refused.
std::vector<uint8_t> catalogFile(const std::string& name) {
  std::ifstream file(std::string(ZORVI_SAMPLE_CATALOGS) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(MessageCatalog, ReadsEitherByteOrder) {
  for (const char* name : {"little.mo", "big.mo"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> file = catalogFile(name);
    MessageCatalog catalog;
    ASSERT_TRUE(readMessageCatalog(file.data(), file.size(), catalog));
    EXPECT_EQ(catalog.size(), 2u);  // msgfmt leaves the fuzzy message out
    EXPECT_EQ(catalog.at("the picture {} is missing"), std::vector<std::string>{"l'image {} est introuvable"});
    // A message with a plural is looked up by its singular alone; its value then holds one text
    // per plural form, here two.
    EXPECT_EQ(catalog.at("{} question"), (std::vector<std::string>{"{} question", "{} questions"}));
  }
}

TEST(MessageCatalog, RefusesAFileCutShortOrNotACatalog) {
  const std::vector<uint8_t> file = catalogFile("little.mo");
  // The texts end the file, each followed by a NUL that is not part of it: cut anywhere before
  // the last NUL, some table or text lies outside what is left.
  for (size_t size = 0; size + 1 < file.size(); ++size) {
    MessageCatalog catalog;
    EXPECT_FALSE(readMessageCatalog(file.data(), size, catalog)) << size;
  }
  std::vector<uint8_t> wrongMagic = file;
  // One flipped bit spoils the magic number while the rest of the file stays whole, so the refusal
  // can only come from that number.
  wrongMagic[0] ^= 1;
  MessageCatalog catalog;
  EXPECT_FALSE(readMessageCatalog(wrongMagic.data(), wrongMagic.size(), catalog));
}

TEST(Translation, FillsPlaceholdersInOrderOrByNumber) {
  struct Case {
    const char* pattern;
    std::vector<std::string> values;
    const char* filled;
  };
  const Case cases[] = {
      {"question {}: {} is missing", {"3", "chat.png"}, "question 3: chat.png is missing"},
      {"{2} manque à la question {1}", {"3", "chat.png"}, "chat.png manque à la question 3"},
      {"no values {} here", {}, "no values {} here"},
      {"braces { } and {x} stay", {"1"}, "braces { } and {x} stay"},
      {"{3} is past the values", {"1"}, "{3} is past the values"},
      {"{}{}", {"a", "b"}, "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(fillPlaceholders(c.pattern, c.values), c.filled) << c.pattern;
}

// The columns are LANGUAGE, LC_ALL, LC_MESSAGES and LANG. The first of the last three that is not
// empty gives the locale: LC_ALL "C" hides a French LANG. LANGUAGE is a list tried from left to
// right: "de:fr:en" skips German and gives French, and "de" alone falls back to the locale.
TEST(Translation, ChoosesTheLanguageAsGettextDoes) {
  struct Case {
    const char* language;
    const char* all;
    const char* messages;
    const char* lang;
    Language chosen;
  };
  const Language fr = Language::kFrench;
  const Language en = Language::kEnglish;
  const Case cases[] = {
      {"", "", "", "", en},
      {"", "", "", "fr_FR.UTF-8", fr},
      {"", "", "", "fr_CA", fr},
      {"", "", "", "fr", fr},
      {"", "", "", "de_DE.UTF-8", en},
      {"", "", "", "C.UTF-8", en},
      {"", "", "fr_BE.UTF-8", "en_GB.UTF-8", fr},
      {"", "en_US.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8", en},
      {"", "C", "", "fr_FR.UTF-8", en},
      {"fr", "", "", "en_US.UTF-8", fr},
      {"de:fr:en", "", "", "en_US.UTF-8", fr},
      {"en:fr", "", "", "fr_FR.UTF-8", en},
      {"de", "", "", "fr_FR.UTF-8", fr},
      {"fr", "", "", "", en},           // LANGUAGE counts only in a locale other than C
      {"fr", "POSIX", "", "", en},
      {"fr", "", "", "C.UTF-8", fr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(languageFromVariables(c.language, c.all, c.messages, c.lang), c.chosen)
        << c.language << " | " << c.all << " | " << c.messages << " | " << c.lang;
  }
}

TEST(Translation, SpeaksFrenchOnlyOnceAskedTo) {
  const char* noCommand = "zorvi: there is no command \"{}\"\n\n";
  const std::string english = tr(noCommand, "chek");
  useLanguage(Language::kFrench);
  const std::string french = tr(noCommand, "chek");
  // English is set again before the checks, because the plural forms below, and other tests in the
  // same process, expect it.
  useLanguage(Language::kEnglish);
  EXPECT_EQ(english, "zorvi: there is no command \"chek\"\n\n");
  EXPECT_EQ(french, "zorvi : il n'y a pas de commande « chek »\n\n");
  EXPECT_EQ(trPlural("{} question", "{} questions", 1), "1 question");
  EXPECT_EQ(trPlural("{} question", "{} questions", 0), "0 questions");
  EXPECT_EQ(tr("a message no catalog has, {}", 7), "a message no catalog has, 7");
}

}  // namespace
}  // namespace zorvi
