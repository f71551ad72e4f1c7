// The authoring side of the content format: a quiz record written as the streams the player
// reads, and the built-in block with the link and footer texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/content/builtin_block.h"
#include "core/content/quiz_model.h"

namespace zorvi {

enum class WriteResult {
  kOk,
  kTextHasBar,         // a text holds '|', which would end it early
  kCodeHasLineBreak,   // a code text holds CR, which would end its line early
  kLinkTooLong,        // the link above 24 characters
  kFooterTooLong,      // the footer above 42 characters
  kBadQuestionCount,   // questionCount not 0 to 96, or more than the list holds
  kValueOutOfRange,    // layout + 1, answersPerQuestion or rewardMode does not fit a byte
  kEmptyContent,       // nothing to encode: every stream decodes to at least one byte
  kContentTooLarge,    // more than kLzwMaxOutput bytes once decoded
  kStreamTooLarge,     // the encoded stream is longer than its place allows
  kNoScrambledStream,  // no scrambled stream was found that fails to decode unscrambled
};

// A short English description, for the authoring tool's messages.
const char* writeResultText(WriteResult result);

// The decoded QuizContent of the record (byte 0, which the player does not read, is 0). Reward
// mode 3 writes an empty second text per question.
WriteResult writeQuizContent(const QuizModel& quiz, std::vector<uint8_t>& bytes);

// The decoded CodeList: codes[0] to codes[questionCount - 1], each ended by CR LF. A quiz without
// questions gets one empty line, as a stream cannot be empty.
WriteResult writeCodeList(const QuizModel& quiz, std::vector<uint8_t>& bytes);

// Whether any question accepts more than one answer in a field: only then does the quiz carry
// the AnswerLists stream, so that a quiz of single answers is stored as it always was.
bool hasOtherAnswers(const QuizModel& quiz);

// The decoded AnswerLists: byte 0 (not read) is 0, then for each question and each of its
// answers a count byte and that many texts. More than 255 answers in a list is out of range.
WriteResult writeAnswerLists(const QuizModel& quiz, std::vector<uint8_t>& bytes);

// Encodes decoded content as a stored resource, scrambled with `key` unless it is null. A
// scrambled stream is chosen so that the player's first, unscrambled decode of it fails.
WriteResult encodeStoredResource(const std::vector<uint8_t>& plain, const char* key,
                                 std::vector<uint8_t>& stored);

// The 70-byte BuiltInBlock carrying the two texts: LZW-encoded, padded with zero bytes.
WriteResult buildBuiltInBlock(const char* linkText, const char* footerText,
                              uint8_t (&block)[kBuiltInBlockSize]);

}  // namespace zorvi
