#include "core/answers/normalise.h"

#include <cstdint>
#include <cstring>

namespace zorvi {

namespace {

// Length of a text, never counting past the bytes the comparisons look at.
int boundedLength(const char* text) {
  int length = 0;
  while (length < kMaxAnswerLength && text[length] != '\0') ++length;
  return length;
}

constexpr unsigned char kDivision = 0xF7;  // ÷, which sits among the small letters

// One byte of a text in its comparison form: its capital, or the plain apostrophe.
unsigned char foldedByte(unsigned char byte) {
  const bool smallLetter = (byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != kDivision);
  // In code page 1252 these capitals lie 32 below their small letters: 0xE9 (é) becomes 0xC9 (É).
  // The pairs that do not follow this are in the switch.
  if (smallLetter) return static_cast<unsigned char>(byte - 32);
  switch (byte) {
    case 0x9A: return 0x8A;  // š Š
    case 0x9E: return 0x8E;  // ž Ž
    case 0xFF: return 0x9F;  // ÿ Ÿ
    case 0x91:               // ‘
    case 0x92:               // ’
    case 0xB4:               // ´
    case '`': return '\'';
    default: return byte;
  }
}

// How a ligature is typed on a keyboard that has no key for it; null for any other byte.
const char* ligatureSpelling(unsigned char byte) {
  switch (byte) {
    case 0x8C:  // Œ
    case 0x9C:  // œ
      return "OE";
    case 0xC6:  // Æ
    case 0xE6:  // æ
      return "AE";
    default:
      return nullptr;
  }
}

}  // namespace

void trimSpaces(char* text) {
  size_t end = std::strlen(text);
  while (end > 1 && text[end - 1] == ' ') --end;
  text[end] = '\0';
  size_t lead = std::strspn(text, " ");
  // The extra 1 moves the NUL as well; memmove is needed because source and target overlap.
  std::memmove(text, text + lead, end - lead + 1);
}

void foldAnswer(const char* text, char (&form)[kTextSize]) {
  int length = 0;
  for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(text); *byte != 0; ++byte) {
    const char* spelling = ligatureSpelling(*byte);
    const int size = spelling ? 2 : 1;
    // A ligature that would need byte 260 is left out whole, and the text ends there.
    if (length + size > kMaxAnswerLength) break;
    if (spelling) {
      std::memcpy(form + length, spelling, 2);
    } else {
      form[length] = static_cast<char>(foldedByte(*byte));
    }
    length += size;
  }
  form[length] = '\0';
}

int editDistance(const char* first, const char* second) {
  const int firstLength = boundedLength(first);
  const int secondLength = boundedLength(second);
  if (firstLength == 0) return secondLength;
  if (secondLength == 0) return firstLength;

  // Each row of the grid needs only the row above it: two rows of 260 cells, 2 KB of stack, where
  // the whole grid would take 270 KB (more than a WebAssembly stack holds).
  int32_t rows[2][kTextSize];
  int32_t* above = rows[0];
  int32_t* row = rows[1];
  for (int j = 0; j <= secondLength; ++j) above[j] = j;
  for (int i = 1; i <= firstLength; ++i) {
    row[0] = i;
    for (int j = 1; j <= secondLength; ++j) {
      int32_t best = above[j - 1] + (first[i - 1] == second[j - 1] ? 0 : 1);
      if (above[j] + 1 < best) best = above[j] + 1;
      if (row[j - 1] + 1 < best) best = row[j - 1] + 1;
      row[j] = best;
    }
    int32_t* finished = row;
    row = above;
    above = finished;
  }
  return above[secondLength];
}

int containmentScan(const char* accepted, const char* typed) {
  // Texts of equal length count the accepted one as the shorter, so the sign is then positive.
  const bool typedIsShorter = std::strlen(typed) < std::strlen(accepted);
  const char* shortText = typedIsShorter ? typed : accepted;
  const char* longText = typedIsShorter ? accepted : typed;
  const int sign = typedIsShorter ? -1 : 1;
  if (shortText[0] == '\0') return sign;
  const size_t shortLength = std::strlen(shortText);
  const char* position = longText;
  while (*position != '\0') {
    // strchr lands on a matching first byte, so the inner loop advances at least once and the scan
    // ends.
    position = std::strchr(position, shortText[0]);
    if (position == nullptr) return 0;
    size_t matched = 0;
    while (matched < shortLength && *position != '\0' && *position == shortText[matched]) {
      ++position;
      ++matched;
    }
    if (matched == shortLength) return 2 * sign;
  }
  return 0;
}

void comparisonForm(const char* text, char (&form)[kTextSize]) {
  // Trimming works in place, so it needs a copy; leading spaces use up part of the 259 bytes.
  char trimmed[kTextSize];
  copyText(trimmed, sizeof trimmed, text);
  trimSpaces(trimmed);
  foldAnswer(trimmed, form);
}

void acceptedForm(const char* answer, char (&form)[kTextSize]) { foldAnswer(answer, form); }

}  // namespace zorvi
