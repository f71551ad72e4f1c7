/*
 * Checks the conversion between code page 1252 and UTF-8 in both directions, and what is reported
 * when a character does not fit. A table covers the row where the code page departs from Latin-1,
 * and a round trip covers all byte values but zero. The failure cases fix both the reported
 * position and the reported character.
 */
#include "core/text/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvi {
namespace {

// appendUtf8 adds to the string it is given, so an empty one yields just this character.
std::string utf8Of(char32_t character) {
  std::string text;
  appendUtf8(text, character);
  return text;
}

struct HighByte {
  uint8_t byte;
  char32_t character;
};

// The whole 0x80-0x9F row: where 1252 differs from Latin-1.
constexpr HighByte kHighBytes[] = {
    {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026},
    {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039},
    {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018},
    {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014},
    {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153}, {0x9D, 0x009D},
    {0x9E, 0x017E}, {0x9F, 0x0178},
};

// Bytes without a 1252 character, such as 0x81, map to the control of the same number and back, so
// no byte in this row is lost.
TEST(Cp1252, HighRowMapsBothWays) {
  for (const HighByte& entry : kHighBytes) {
    SCOPED_TRACE(entry.byte);
    const std::string byte(1, static_cast<char>(entry.byte));
    EXPECT_EQ(cp1252ToUtf8(byte), utf8Of(entry.character));
    const Cp1252Conversion converted = utf8ToCp1252(utf8Of(entry.character));
    ASSERT_TRUE(converted.ok);
    EXPECT_EQ(converted.text, byte);
  }
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  // The UTF-8 form is longer, as each byte from 0x80 up needs two or three there. Getting the same
  // string back shows that no two bytes share a character.
  const Cp1252Conversion back = utf8ToCp1252(cp1252ToUtf8(all));
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.text, all);
}

TEST(Cp1252, FrenchTextConverts) {
  const Cp1252Conversion converted = utf8ToCp1252("Œuvre à l’été: 5 €");
  ASSERT_TRUE(converted.ok);
  EXPECT_EQ(converted.text, "\x8C" "uvre \xE0 l\x92\xE9t\xE9: 5 \x80");
}

// index counts characters, not bytes: in the second case the euro and the dash take six bytes, yet
// omega is at index 2.
struct Unconvertible {
  const char* utf8;
  size_t index;
  char32_t character;
};

TEST(Cp1252, ReportsTheFirstCharacterItLacks) {
  // Malformed UTF-8 is reported as U+FFFD at the position where the bad sequence begins. U+0080
  // fails although U+0081 converts, because byte 0x80 already belongs to the euro.
  const Unconvertible cases[] = {
      {"Budapest Győr", 11, 0x0151},          // Hungarian o with double acute
      {"\xE2\x82\xAC\xE2\x80\x94\xCE\xA9", 2, 0x03A9},  // euro and dash fit, omega does not
      {"Paris \xF0\x9F\x97\xBC x", 6, 0x1F5FC},   // four-byte character
      {"\xC2\x80", 0, 0x0080},                // U+0080 is a control, byte 0x80 is the euro
      {"ab\xC3", 2, 0xFFFD},                  // truncated sequence
      {"a\xC0\xAF", 1, 0xFFFD},               // overlong slash
      {"a\xED\xA0\x80", 1, 0xFFFD},           // encoded surrogate
  };
  for (const Unconvertible& entry : cases) {
    SCOPED_TRACE(entry.utf8);
    const Cp1252Conversion converted = utf8ToCp1252(entry.utf8);
    EXPECT_FALSE(converted.ok);
    EXPECT_EQ(converted.failedIndex, entry.index);
    EXPECT_EQ(converted.failedCharacter, entry.character);
  }
}

// The code has at least four hexadecimal digits, and more when needed. A control character is
// given by its code alone, without the quoted form.
TEST(Cp1252, DescribesCharactersForMessages) {
  EXPECT_EQ(describeCharacter(0x0151), "U+0151 '\xC5\x91'");
  EXPECT_EQ(describeCharacter(0x0007), "U+0007");
  EXPECT_EQ(describeCharacter(0x1F5FC), "U+1F5FC '\xF0\x9F\x97\xBC'");
}

}  // namespace
}  // namespace zorvi
