/*
 * Turns a quiz record into plain byte streams and packs such a stream for storage. The three
 * stream writers check the question count, build into a local vector and move it to the caller's
 * only on success, so a failed call leaves the caller's bytes alone. Their output is the input of
 * encodeStoredResource, which compresses it, scrambles it if there is a key and tests the result
 * with the decoder. The built-in block takes a shorter path, compressed but never scrambled.
 */
#include "core/content/content_writer.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "core/content/content_format.h"
#include "core/content/lzw_decoder.h"
#include "core/content/lzw_encoder.h"
#include "core/content/scramble.h"

namespace zorvi {

namespace {

// Each extra reset code moves the stream's bits; a scrambled stream that also decodes unscrambled
// is rare, so a few tries are plenty.
constexpr int kScrambleAttempts = 16;

// Appends fields to a vector it does not own. Texts have no stored length, so a terminator inside
// one would shift all the fields after it; barFound stays set once that happens, which lets
// callers test it once at the end.
struct TextWriter {
  std::vector<uint8_t>& bytes;
  bool barFound = false;

  void text(const char* value) {
    if (std::strchr(value, kTextEnd) != nullptr) barFound = true;
    bytes.insert(bytes.end(), value, value + std::strlen(value));
    bytes.push_back(kTextEnd);
  }
  // Keeps only the low 8 bits, so wider values have to be range-checked before they get here.
  void byte(uint32_t value) { bytes.push_back(static_cast<uint8_t>(value)); }
};

// The writers follow next without a null test and index codes by question, so both the list length
// and the limit of 96 must hold first. A list longer than the count is accepted, and its surplus
// questions are not written.
bool questionCountFits(const QuizModel& quiz) {
  if (quiz.questionCount < 0 || quiz.questionCount > kMaxQuestions) return false;
  int listed = 0;
  for (const Question* node = quiz.questions.first; node != nullptr; node = node->next) ++listed;
  return listed >= quiz.questionCount;
}

// The 64-bit parameter keeps large unsigned values large: 0xFFFFFFFF arrives as 4294967295 and is
// refused, not as -1.
bool fitsByte(int64_t value) { return value >= 0 && value <= 255; }

void writeQuestions(TextWriter& out, const QuizModel& quiz) {
  const Question* question = quiz.questions.first;
  // The last step may leave question null; the count ends the loop before it is used.
  for (int j = 1; j <= quiz.questionCount; ++j, question = question->next) {
    out.text(question->answer1);
    if (quiz.answersPerQuestion == 2) out.text(question->answer2);
    out.text(question->prompt);
  }
}

// A separate pass over the questions, because these texts follow the reward mode byte that decides
// how many there are.
void writeRewardTexts(TextWriter& out, const QuizModel& quiz) {
  int textsPerQuestion = rewardTextsPerQuestion(quiz.rewardMode);
  if (textsPerQuestion == 0) return;
  const Question* question = quiz.questions.first;
  for (int j = 1; j <= quiz.questionCount; ++j, question = question->next) {
    out.text(question->rewardText);
    if (textsPerQuestion == 2) out.text("");
  }
}

// One answer's list: its count, then its texts. False when the count does not fit its byte.
bool writeAnswerList(TextWriter& out, const std::vector<std::string>& others) {
  // Tested before anything is appended: 255 answers fit, 256 would be stored as 0.
  if (!fitsByte(static_cast<int64_t>(others.size()))) return false;
  out.byte(static_cast<uint32_t>(others.size()));
  for (const std::string& answer : others) out.text(answer.c_str());
  return true;
}

}  // namespace

const char* writeResultText(WriteResult result) {
  switch (result) {
    case WriteResult::kOk: return "written";
    case WriteResult::kTextHasBar: return "a text contains '|'";
    case WriteResult::kCodeHasLineBreak: return "a code text contains a carriage return";
    case WriteResult::kLinkTooLong: return "the link is longer than 24 characters";
    case WriteResult::kFooterTooLong: return "the footer is longer than 42 characters";
    case WriteResult::kBadQuestionCount: return "the question count is not 0 to 96 or exceeds the questions given";
    case WriteResult::kValueOutOfRange: return "the layout, answers per question or reward mode does not fit a byte";
    case WriteResult::kEmptyContent: return "there is nothing to encode";
    case WriteResult::kContentTooLarge: return "the content is longer than 120000 bytes";
    case WriteResult::kStreamTooLarge: return "the compressed stream does not fit its place";
    case WriteResult::kNoScrambledStream: return "no scrambled stream could be told apart from a plain one";
  }
  return "unknown result";
}

WriteResult writeQuizContent(const QuizModel& quiz, std::vector<uint8_t>& bytes) {
  if (!questionCountFits(quiz)) return WriteResult::kBadQuestionCount;
  // layout + 1 wraps like the player's byte - 1, so a layout of 0xFFFFFFFF writes byte 0.
  uint32_t layoutByte = static_cast<uint32_t>(quiz.layout) + 1;
  // A layout value of 254 becomes byte 255 and passes; 255 becomes 256 and is refused.
  if (!fitsByte(layoutByte) || !fitsByte(quiz.answersPerQuestion) || !fitsByte(static_cast<int32_t>(quiz.rewardMode)))
    return WriteResult::kValueOutOfRange;

  std::vector<uint8_t> content;
  TextWriter out{content};
  out.byte(0);
  out.byte(layoutByte);
  out.byte(static_cast<uint32_t>(quiz.questionCount));
  out.byte(static_cast<uint32_t>(quiz.answersPerQuestion));
  // Nothing in the stream names a field, so this order is the format itself and has to match the
  // reader's.
  for (const char* text : {quiz.title, quiz.author, quiz.explanation, quiz.answerCaption1, quiz.answerCaption2})
    out.text(text);
  writeQuestions(out, quiz);
  out.byte(static_cast<uint32_t>(quiz.rewardMode));
  writeRewardTexts(out, quiz);
  // Green comes before blue here, although the record declares blue first.
  out.byte(quiz.backgroundRed);
  out.byte(quiz.backgroundGreen);
  out.byte(quiz.backgroundBlue);
  if (out.barFound) return WriteResult::kTextHasBar;
  bytes = std::move(content);
  return WriteResult::kOk;
}

WriteResult writeCodeList(const QuizModel& quiz, std::vector<uint8_t>& bytes) {
  if (!questionCountFits(quiz)) return WriteResult::kBadQuestionCount;
  std::vector<uint8_t> lines;
  // With no questions the loop still runs once with an empty code, giving the two bytes CR LF,
  // which encodeStoredResource accepts where it would refuse an empty vector.
  for (int k = 0; k < std::max(quiz.questionCount, 1); ++k) {
    const char* code = k < quiz.questionCount ? quiz.codes[k] : "";
    if (std::strchr(code, '\r') != nullptr) return WriteResult::kCodeHasLineBreak;
    lines.insert(lines.end(), code, code + std::strlen(code));
    lines.push_back('\r');
    lines.push_back('\n');
  }
  bytes = std::move(lines);
  return WriteResult::kOk;
}

bool hasOtherAnswers(const QuizModel& quiz) {
  for (const Question* node = quiz.questions.first; node != nullptr; node = node->next) {
    if (!node->otherAnswers1.empty() || !node->otherAnswers2.empty()) return true;
  }
  return false;
}

WriteResult writeAnswerLists(const QuizModel& quiz, std::vector<uint8_t>& bytes) {
  if (!questionCountFits(quiz)) return WriteResult::kBadQuestionCount;
  std::vector<uint8_t> lists;
  TextWriter out{lists};
  out.byte(0);
  const Question* question = quiz.questions.first;
  for (int j = 1; j <= quiz.questionCount; ++j, question = question->next) {
    // An empty list still writes its count of 0, which keeps the lists in step with the questions.
    // With two answers per question, the lists {a, b} and {} become 2, "a|", "b|", 0.
    const bool fits = writeAnswerList(out, question->otherAnswers1) &&
                      (quiz.answersPerQuestion != 2 || writeAnswerList(out, question->otherAnswers2));
    if (!fits) return WriteResult::kValueOutOfRange;
  }
  if (out.barFound) return WriteResult::kTextHasBar;
  bytes = std::move(lists);
  return WriteResult::kOk;
}

WriteResult encodeStoredResource(const std::vector<uint8_t>& plain, const char* key,
                                 std::vector<uint8_t>& stored) {
  if (plain.empty()) return WriteResult::kEmptyContent;
  if (plain.size() > kLzwMaxOutput) return WriteResult::kContentTooLarge;
  // Each try encodes the plain bytes afresh, since scrambling overwrites the stream. One more
  // reset code adds 9 bits after the first code, moving the rest by a byte and a bit. Without a
  // key the first try is final.
  for (int extraResets = 0; extraResets < kScrambleAttempts; ++extraResets) {
    std::vector<uint8_t> stream = lzwEncode(plain.data(), plain.size(), extraResets);
    // Checked on each try because the extra resets lengthen the stream.
    if (stream.size() > kLzwMaxInput) return WriteResult::kStreamTooLarge;
    if (key != nullptr) {
      scrambleResource(stream.data(), stream.size(), key);
      // The player tries the stored bytes as they are first: that must not succeed.
      if (lzwDecode(stream.data(), stream.size()).result == kLzwOk) continue;
    }
    stored = std::move(stream);
    return WriteResult::kOk;
  }
  return WriteResult::kNoScrambledStream;
}

WriteResult buildBuiltInBlock(const char* linkText, const char* footerText,
                              uint8_t (&block)[kBuiltInBlockSize]) {
  // The size counts the terminating zero, so 25 leaves room for 24 characters.
  if (std::strlen(linkText) >= kLinkSize) return WriteResult::kLinkTooLong;
  if (std::strlen(footerText) >= kFooterSize) return WriteResult::kFooterTooLong;
  // Two bytes the player does not read come before the texts.
  std::vector<uint8_t> plain(2, 0);
  TextWriter out{plain};
  out.text(linkText);
  out.text(footerText);
  if (out.barFound) return WriteResult::kTextHasBar;
  std::vector<uint8_t> stream = lzwEncode(plain.data(), plain.size());
  if (stream.size() > sizeof block) return WriteResult::kStreamTooLarge;
  // The loader passes the whole block to the decoder, which stops at the end code and does not
  // read this padding.
  std::fill(std::begin(block), std::end(block), 0);
  std::copy(stream.begin(), stream.end(), block);
  return WriteResult::kOk;
}

}  // namespace zorvi
