#include "core/text/typed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvi {
namespace {

struct TypedCase {
  const char* name;
  const char* utf8;
  const char16_t* utf16;
  const char* field;  // code page 1252
};

// Each text typed both ways: as UTF-8 and as UTF-16.
const TypedCase kTypedCases[] = {
    {"Ascii", "Paris", u"Paris", "Paris"},
    {"LatinOneAccents", "M\u00e9diterran\u00e9e", u"M\u00e9diterran\u00e9e", "M\xE9" "diterran\xE9" "e"},
    {"WindowsOnlyCharacters", "\u20ac\u2026\u0153\u0152\u2019", u"\u20ac\u2026\u0153\u0152\u2019", "\x80\x85\x9C\x8C\x92"},
    {"PolishLettersLoseTheirMarks", "\u0141\u00f3d\u017a", u"\u0141\u00f3d\u017a", "L\xF3" "dz"},
    {"HungarianDoubleAcute", "\u0151", u"\u0151", "o"},
    {"FullwidthLetters", "\uff21\uff22", u"\uff21\uff22", "AB"},
    {"HyphenAndInfinity", "\u2010\u221e", u"\u2010\u221e", "-8"},
    {"ControlsWithoutAMeaningIn1252", "\u0080\u0081", u"\u0080\u0081", "?\x81"},
    {"Japanese", "\u6771\u4eac", u"\u6771\u4eac", "??"},
    {"BeyondTheBasicPlaneIsOneCharacter", "a\U0001F600b", u"a\U0001F600b", "a?b"},
};

class TypedText : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedText, BecomesWhatTheWindowsFieldHolds) {
  EXPECT_EQ(typedTextFromUtf8(GetParam().utf8), GetParam().field);
  EXPECT_EQ(typedTextFromUtf16(GetParam().utf16), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(Texts, TypedText, testing::ValuesIn(kTypedCases),
                         [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST(TypedTextLimits, AFieldTakes55Characters) {
  EXPECT_EQ(typedTextFromUtf8(std::string(60, 'x')), std::string(55, 'x'));
  std::string accents;
  for (int k = 0; k < 60; ++k) accents += "\u00e9";  // two bytes each in UTF-8, one in the field
  EXPECT_EQ(typedTextFromUtf8(accents), std::string(55, '\xE9'));
  EXPECT_EQ(typedTextFromUtf16(std::u16string(56, u'\u00e9')), std::string(55, '\xE9'));
}

TEST(TypedTextLimits, MalformedInputBecomesQuestionMarks) {
  EXPECT_EQ(typedTextFromUtf8("a\xC3"), "a?");           // cut short
  EXPECT_EQ(typedTextFromUtf8("\xC0\xAF" "b"), "??b");   // overlong, then a stray continuation
  EXPECT_EQ(typedTextFromUtf8("\xED\xA0\x80"), "???");   // an encoded surrogate
  EXPECT_EQ(typedTextFromUtf8("\xC3" "a"), "?a");        // the next character survives
  EXPECT_EQ(typedTextFromUtf16(std::u16string(1, u'\xD800') + u"a"), "?a");
  EXPECT_EQ(typedTextFromUtf16(std::u16string(1, u'\xDC00')), "?");
}

// What the page shows of a field's text is typed back into the same bytes, all 255 of them.
TEST(TypedTextLimits, EveryByteShownInUnicodeTypesBackTheSame) {
  for (int byte = 1; byte < 256; ++byte) {
    const std::string field(1, static_cast<char>(byte));
    EXPECT_EQ(typedTextFromUtf8(cp1252ToUtf8(field)), field) << "byte " << byte;
  }
  EXPECT_EQ(cp1252ToUtf8("\x80\xE9"), "\u20ac\u00e9");
}

}  // namespace
}  // namespace zorvi
