/*
 * Decodes the content streams into the quiz record with a small forward-only reader that stops at
 * the end of the data. The formats carry no offsets, so each value is found only by reading all
 * those before it, including texts that are then dropped. readQuizContent must run before
 * readCodeList and readAnswerLists, which rely on the question count, the answers per question and
 * the question list it sets up.
 */
#include "core/content/content_format.h"

#include <algorithm>
#include <cstring>

namespace zorvi {

namespace {

// The position may start beyond the size, when the data is shorter than the offset a stream begins
// at.
struct ContentReader {
  const uint8_t* bytes;
  size_t size;
  size_t position;
};

uint8_t readByte(ContentReader& in) {
  if (in.position >= in.size) return 0;
  return in.bytes[in.position++];
}

// Copies the text's `length` bytes, at most fieldSize - 1 of them, and ends the field.
void storeText(const uint8_t* text, size_t length, char* field, size_t fieldSize) {
  // The field size must be at least 1, or the unsigned subtraction wraps and the cut no longer
  // limits anything.
  length = std::min(length, fieldSize - 1);
  std::memcpy(field, text, length);
  field[length] = '\0';
}

// Reads one text into the field, or past it when field is null.
void readText(ContentReader& in, char* field, size_t fieldSize) {
  // This test has to come first: with position 2 in a one-byte stream, size - position below would
  // wrap to a huge length.
  if (in.position >= in.size) {
    if (field != nullptr) field[0] = '\0';
    return;
  }
  const uint8_t* begin = in.bytes + in.position;
  size_t available = in.size - in.position;
  const void* bar = std::memchr(begin, kTextEnd, available);
  size_t length = bar != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(bar) - begin) : available;
  if (field != nullptr) storeText(begin, length, field, fieldSize);
  // Advances by the full length found, not the length stored, so a cut text does not leave its
  // tail to be read as the next one.
  in.position += length + (bar != nullptr ? 1 : 0);
}

void readQuestions(ContentReader& in, QuizModel& quiz, int storedCount) {
  char answer1[kTextSize];
  char answer2[kTextSize];
  char prompt[kTextSize];
  for (int j = 1; j <= storedCount; ++j) {
    // Questions beyond the limit are still read, into null, to bring the reader to the reward mode
    // that follows them.
    bool kept = j <= quiz.questionCount;
    readText(in, kept ? answer1 : nullptr, kTextSize);
    // With one answer per question nothing is read into answer2, so it is emptied here before
    // being appended.
    answer2[0] = '\0';
    if (quiz.answersPerQuestion == 2) readText(in, kept ? answer2 : nullptr, kTextSize);
    readText(in, kept ? prompt : nullptr, kTextSize);
    if (kept) appendQuestion(quiz, answer1, answer2, prompt);
  }
}

void readRewardTexts(ContentReader& in, QuizModel& quiz, int storedCount) {
  int textsPerQuestion = rewardTextsPerQuestion(quiz.rewardMode);
  if (textsPerQuestion == 0) return;
  for (int j = 1; j <= storedCount; ++j) {
    Question* question = j <= quiz.questionCount ? questionAt(quiz, j) : nullptr;
    readText(in, question != nullptr ? question->rewardText : nullptr, kTextSize);
    // The size of 0 is harmless because a null field is never stored to.
    if (textsPerQuestion == 2) readText(in, nullptr, 0);
  }
}

}  // namespace

int rewardTextsPerQuestion(QuizReward rewardMode) {
  if (rewardMode == QuizReward::text || rewardMode == QuizReward::allSolved) return 1;
  if (rewardMode == QuizReward::textAndPicture) return 2;
  return 0;
}

void readBuiltInBlock(const uint8_t* decoded, size_t size, QuizModel& quiz) {
  ContentReader in{decoded, size, 2};
  readText(in, quiz.linkText, kLinkSize);
  readText(in, quiz.footerText, kFooterSize);
}

void readQuizContent(const uint8_t* decoded, size_t size, QuizModel& quiz) {
  ContentReader in{decoded, size, 1};
  // Stored layouts count from 1, so a stored 1 becomes value 0. A stored or missing 0 wraps to
  // 4294967295 in unsigned arithmetic before the cast.
  quiz.layout = static_cast<QuizLayout>(static_cast<uint32_t>(readByte(in)) - 1);
  int storedCount = readByte(in);
  quiz.questionCount = std::min(storedCount, kMaxQuestions);
  // Must be set before readQuestions, which decides from it whether each question holds a second
  // answer text.
  quiz.answersPerQuestion = readByte(in);
  readText(in, quiz.title, kTextSize);
  readText(in, quiz.author, kTextSize);
  readText(in, quiz.explanation, kTextSize);
  readText(in, quiz.answerCaption1, kTextSize);
  readText(in, quiz.answerCaption2, kTextSize);
  // Takes the stored count, not the capped one: with 100 stored, 96 are kept but all 100 must be
  // passed over.
  readQuestions(in, quiz, storedCount);
  quiz.rewardMode = static_cast<QuizReward>(readByte(in));
  readRewardTexts(in, quiz, storedCount);
  quiz.backgroundRed = readByte(in);
  quiz.backgroundGreen = readByte(in);
  quiz.backgroundBlue = readByte(in);
}

void readCodeList(const uint8_t* decoded, size_t size, QuizModel& quiz) {
  size_t position = 0;
  for (int k = 0; k < quiz.questionCount; ++k) {
    if (position >= size) {
      quiz.codes[k][0] = '\0';
      continue;
    }
    const uint8_t* line = decoded + position;
    // For "ABC" CR LF "DEF", the length is 3 and the next line starts at 5. Without a CR the rest
    // of the data is one code, and the codes after it are left empty.
    const void* cr = std::memchr(line, '\r', size - position);
    size_t length = cr != nullptr ? static_cast<const uint8_t*>(cr) - line : size - position;
    storeText(line, length, quiz.codes[k], kTextSize);
    // The byte after the CR is taken for the LF without looking at it.
    position += length + 2;
  }
}

void readAnswerLists(const uint8_t* decoded, size_t size, QuizModel& quiz) {
  ContentReader in{decoded, size, 1};
  const int answers = quiz.answersPerQuestion == 2 ? 2 : 1;
  for (Question* question = quiz.questions.first; question != nullptr; question = question->next) {
    for (int k = 1; k <= answers; ++k) {
      std::vector<std::string>& others = k == 1 ? question->otherAnswers1 : question->otherAnswers2;
      // Clearing first makes a second read replace the lists instead of adding to them.
      others.clear();
      const int count = readByte(in);
      // The end-of-data test keeps a count of 200 followed by 3 texts from adding 197 empty
      // accepted answers, which an empty field would match.
      for (int i = 0; i < count && in.position < in.size; ++i) {
        char text[kTextSize];
        readText(in, text, kTextSize);
        others.emplace_back(text);
      }
    }
  }
}

void loadTestContent(QuizModel& quiz) {
  copyText(quiz.title, kTextSize, "Nom du zorvi");
  copyText(quiz.author, kTextSize, "Createur zorvi");
  copyText(quiz.explanation, kTextSize, "Explications du zorvi");
  copyText(quiz.answerCaption1, kTextSize, "TEST");
  copyText(quiz.answerCaption2, kTextSize, "TEST");
  quiz.rewardMode = QuizReward::textAndPicture;
  quiz.answersPerQuestion = 1;
  quiz.questionCount = 7;
  quiz.layout = QuizLayout::pictures;
  quiz.backgroundRed = 51;
  quiz.backgroundGreen = 102;
  quiz.backgroundBlue = 255;
  for (int copy = 0; copy < 2; ++copy) appendQuestion(quiz, "TEST", "TEST", "emplacement");
}

}  // namespace zorvi
