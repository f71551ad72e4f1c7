/*
 * Sorts the bytes of a supposed answers file into a rejection or kNone, and gives each rejection
 * its wording. The screening goes from the cheapest test to the fullest: empty, then a byte order
 * mark or UTF-8 sequences, then the check shared with the players, whose faults are mapped to
 * rejections. The wording comes from one table with an English and a French text per reason.
 */
#include "authoring/results/answers_screening.h"

#include "authoring/language/translation.h"
#include "core/answers/answers_file_check.h"

namespace zorvi {

namespace {

struct Reason {
  FileRejection rejection;
  const char* english;
  const char* french;
};

// The order of the rows is free except for the first, which reasonOf falls back on. A new
// FileRejection needs a row here, or it would be described as an answers file.
const Reason kReasons[] = {
    {FileRejection::kNone, toTranslate("an answers file"), "un fichier de réponses"},
    {FileRejection::kNotText, toTranslate("not a .txt file"), "pas un fichier .txt"},
    {FileRejection::kUnnamed, toTranslate("neither its name nor its folder's gives the pupil's name"),
     "ni son nom ni celui de son dossier ne donne le prénom de l'élève"},
    {FileRejection::kUnreadable, toTranslate("cannot be read"), "illisible"},
    {FileRejection::kTooLarge, toTranslate("too large for an answers file"), "trop grand pour un fichier de réponses"},
    {FileRejection::kEmpty, toTranslate("empty"), "vide"},
    {FileRejection::kBinary, toTranslate("not a text file (binary)"), "pas un fichier texte (binaire)"},
    {FileRejection::kNotCp1252, toTranslate("text, but not in the Windows character set (code page 1252) the quiz writes"),
     "du texte, mais pas dans le jeu de caractères de Windows (page de code 1252) que le quiz écrit"},
    {FileRejection::kTooManyLines, toTranslate("more lines than the quiz has answers: the answers of another quiz"),
     "plus de lignes que le quiz n'a de réponses : les réponses d'un autre quiz"},
};

const Reason& reasonOf(FileRejection rejection) {
  for (const Reason& reason : kReasons) {
    if (reason.rejection == rejection) return reason;
  }
  return kReasons[0];
}

bool startsWith(const Bytes& bytes, std::initializer_list<uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// A byte of a UTF-8 sequence of two to four bytes, starting at `at`, that is well formed.
size_t utf8SequenceAt(const Bytes& bytes, size_t at) {
  // Bytes 0x80 to 0xC1 and 0xF5 to 0xFF cannot start a sequence in UTF-8, so they give length 0.
  // The lead 0xC3 of "é" (C3 A9) gives 2.
  const uint8_t lead = bytes[at];
  const size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4                                 ? 4
                                                                                        : 0;
  // A sequence cut off by the end of the file does not count, and the loop below may then read
  // length - 1 further bytes.
  if (length == 0 || at + length > bytes.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    // Every byte after the lead must have 10 as its top two bits.
    if ((bytes[at + i] & 0xC0) != 0x80) return 0;
  }
  return length;
}

// Non-ASCII bytes that all make well-formed UTF-8 sequences: no 1252 text of French words does
// ("Ã©" for "é" is what UTF-8 read as 1252 looks like).
bool looksLikeUtf8(const Bytes& bytes) {
  // Stays false for pure ASCII, which is the same in both encodings and must go on to the players'
  // check.
  bool anySequence = false;
  for (size_t at = 0; at < bytes.size();) {
    if (bytes[at] < 0x80) {
      ++at;
      continue;
    }
    const size_t length = utf8SequenceAt(bytes, at);
    // One stray byte settles it: "é" in 1252 before a line end is E9 0D, and 0D cannot continue
    // the sequence that E9 opens.
    if (length == 0) return false;
    anySequence = true;
    at += length;
  }
  return anySequence;
}

}  // namespace

// The text is returned untranslated; the caller passes it through tr().
const char* rejectionReason(FileRejection rejection) { return reasonOf(rejection).english; }

const char* rejectionReasonFrench(FileRejection rejection) { return reasonOf(rejection).french; }

FileRejection screenAnswersFile(const QuizModel& quiz, const Bytes& bytes) {
  if (bytes.empty()) return FileRejection::kEmpty;
  // A text saved again by an editor: the player's own check would take some UTF-8 for 1252.
  if (startsWith(bytes, {0xFF, 0xFE}) || startsWith(bytes, {0xFE, 0xFF}) || startsWith(bytes, {0xEF, 0xBB, 0xBF}) ||
      looksLikeUtf8(bytes)) {
    // This has to come before the players' check, which could otherwise accept the file and let
    // garbled accents through as answers.
    return FileRejection::kNotCp1252;
  }
  // What the players refuse to open, refused here too.
  switch (answersFileFault(quiz, reinterpret_cast<const char*>(bytes.data()), bytes.size())) {
    case AnswersFileFault::kNone: return FileRejection::kNone;
    case AnswersFileFault::kTooLarge: return FileRejection::kTooLarge;
    case AnswersFileFault::kNotText: return FileRejection::kBinary;
    case AnswersFileFault::kTooManyLines: return FileRejection::kTooManyLines;
  }
  // Reached if the check returns a value that no case names: the file is then refused, not
  // accepted.
  return FileRejection::kBinary;
}

}  // namespace zorvi
