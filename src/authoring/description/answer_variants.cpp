/*
 * Makes a list of plausible mistypings from one accepted answer. The text is in code page 1252,
 * where each character is one byte, so letters can be dropped, swapped or doubled by index.
 * nearMisses collects every variant first and then filters out repeats and empty texts, which lets
 * the helpers return the answer unchanged when their slip does not apply.
 */
#include "authoring/description/answer_variants.h"

#include <algorithm>
#include <cstdint>

#include "authoring/language/translation.h"

namespace zorvi {

namespace {

// Code page 1252 capitals and their small letters, beyond A to Z: À to Þ except ×, and Š Œ Ž Ÿ.
uint8_t lowerCase(uint8_t c) {
  // Small letters stand 32 above their capitals: É is C9 and é is E9. D7 is the sign ×, and adding
  // 32 would turn it into ÷.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<uint8_t>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<uint8_t>(c + 16);
  // Ÿ is the exception to both offsets: its small letter is the very last byte, FF.
  if (c == 0x9F) return 0xFF;
  return c;
}

// The letter without its accent, for the accented letters of 1252 (0 for any other byte).
char baseLetter(uint8_t c) {
  // One place for each byte from C0 to FF, with * where there is no single base letter. É is C9,
  // place 9, which holds E. The length must stay 64.
  static const char kBases[] = "AAAAAA*CEEEEIIIIDNOOOOO*OUUUUY**aaaaaa*ceeeeiiiidnooooo*ouuuuy*y";
  if (c >= 0xC0) {
    const char base = kBases[c - 0xC0];
    return base == '*' ? 0 : base;
  }
  switch (c) {
    case 0x8A: return 'S';
    case 0x8E: return 'Z';
    case 0x9A: return 's';
    case 0x9E: return 'z';
    case 0x9F: return 'Y';
    default: return 0;
  }
}

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(lowerCase(static_cast<uint8_t>(c)));
  return text;
}

std::string withoutAccents(std::string text) {
  for (char& c : text) {
    // A result of 0 leaves the byte as it is, so plain letters, digits and spaces pass through.
    if (const char base = baseLetter(static_cast<uint8_t>(c))) c = base;
  }
  return text;
}

// What a French keyboard gives: no key for œ or æ, and ' where a word processor puts ’.
std::string asKeyboardTypesIt(const std::string& text) {
  // Built as a new string because a ligature becomes two letters: "cœur" gives "coeur".
  std::string typed;
  for (const char c : text) {
    switch (static_cast<uint8_t>(c)) {
      case 0x9C: typed += "oe"; break;  // œ
      case 0x8C: typed += "OE"; break;  // Œ
      case 0xE6: typed += "ae"; break;  // æ
      case 0xC6: typed += "AE"; break;  // Æ
      case 0x91:                        // ‘
      case 0x92: typed += '\''; break;  // ’
      default: typed += c;
    }
  }
  return typed;
}

// A change in the middle of the answer, where slips are hardest to see.
size_t middle(const std::string& text) { return text.size() / 2; }

// In "Paris" the middle is 5 / 2 = 2, the r, which gives "Pais".
std::string letterMissing(std::string text) { return text.erase(middle(text), 1); }

std::string letterChanged(std::string text) {
  char& c = text[middle(text)];
  // An x becomes z, so the text differs from the answer whatever letter stands there.
  c = c == 'x' ? 'z' : 'x';
  return text;
}

std::string lettersSwapped(std::string text) {
  // Needs at least two characters: with fewer, the subtraction would wrap around to a huge index.
  // "Paris" gives "Prais".
  const size_t at = middle(text) - 1;
  std::swap(text[at], text[at + 1]);
  return text;
}

std::string letterAdded(std::string text) { return text.insert(middle(text), 1, text[middle(text)]); }

// Keeps two thirds, rounded up: "Paris" gives (10 + 2) / 3 = 4 letters, "Pari". Two letters are
// kept whole.
std::string endCut(const std::string& text) { return text.substr(0, (text.size() * 2 + 2) / 3); }

// Without a space, find gives npos and substr returns the whole text, which is then dropped as a
// repeat.
std::string firstWord(const std::string& text) { return text.substr(0, text.find(' ')); }

}  // namespace

std::vector<AnswerVariant> nearMisses(const std::string& answer) {
  std::vector<AnswerVariant> variants = {{toTranslate("as written"), answer},
                                         {toTranslate("in small letters"), lowered(answer)},
                                         {toTranslate("without accents"), withoutAccents(answer)},
                                         {toTranslate("typed on a keyboard"), asKeyboardTypesIt(answer)},
                                         {toTranslate("spaces around it"), "  " + answer + " "},
                                         {toTranslate("with an article"), "le " + answer}};
  // The slips below index into the middle of the text, which the helpers do not check themselves.
  if (answer.size() >= 2) {
    variants.push_back({toTranslate("a letter missing"), letterMissing(answer)});
    variants.push_back({toTranslate("a letter changed"), letterChanged(answer)});
    variants.push_back({toTranslate("two letters swapped"), lettersSwapped(answer)});
    variants.push_back({toTranslate("a letter doubled"), letterAdded(answer)});
    variants.push_back({toTranslate("the end cut off"), endCut(answer)});
    variants.push_back({toTranslate("the first word only"), firstWord(answer)});
  }
  std::vector<AnswerVariant> distinct;
  for (AnswerVariant& variant : variants) {
    // The first of two equal texts wins, so the order above decides the label: for "paris", "as
    // written" stays and "in small letters" goes. The search looks only at the kept list, never at
    // variants already moved from.
    const bool seen = std::any_of(distinct.begin(), distinct.end(),
                                  [&](const AnswerVariant& kept) { return kept.text == variant.text; });
    if (!seen && !variant.text.empty()) distinct.push_back(std::move(variant));
  }
  return distinct;
}

}  // namespace zorvi
