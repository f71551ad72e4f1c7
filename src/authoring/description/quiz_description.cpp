/*
 * Turns the TOML text of a quiz into a QuizDescription whose texts are in code page 1252 and
 * remember their place in the file. loadQuizDescription checks and reads the file,
 * parseQuizDescription parses it, and readDescription takes the table key by key through small
 * readers that share one Reader. A reader that meets a bad value reports it and goes on with a
 * fallback, so one run can list many mistakes; a refused file or malformed TOML ends the run at
 * once. The result is therefore usable only when the diagnostics hold no error.
 */
#include "authoring/description/quiz_description.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <sstream>

#include <toml++/toml.h>

#include "core/content/link_rule.h"
#include "core/answers/normalise.h"
#include "core/text/cp1252.h"
#include "authoring/description/description_screening.h"
#include "authoring/files/file_bytes.h"
#include "authoring/description/string_locator.h"
#include "authoring/description/toml_mistakes.h"
#include "authoring/language/nearest_name.h"
#include "authoring/language/translation.h"

namespace zorvi {

namespace {

constexpr const char* kQuizKeys[] = {"title",  "author",     "explanation", "layout", "answers",  "captions", "reward",
                                     "background", "codes", "link",     "footer", "scramble", "mastery", "question"};
constexpr const char* kQuestionKeys[] = {"answer",  "answer2", "prompt", "reward",
                                         "picture", "reward_picture", "media"};
// One byte of the player's text buffer is left for the NUL that ends the text.
constexpr size_t kMaxTextBytes = kTextSize - 1;
constexpr size_t kMaxCaptions = 2;
// As the whole answer, this means that the question asks no such answer: it skips checkAnswer and
// may not stand in a list with others.
constexpr char kHiddenAnswer[] = "-";
// Far more than 96 questions of 259-character texts with their comments, and little enough that
// toml++ reads the largest in some 80 MB.
constexpr uintmax_t kMaxDescriptionBytes = 2u << 20;

// What the readers share. The document is a view, so its text must outlive the Reader, and it must
// be the very text that was parsed: node positions are used to find places in it.
struct Reader {
  std::string_view document;
  std::filesystem::path folder;
  Diagnostics& diagnostics;

  void error(SourcePosition position, std::string message) { diagnostics.error(position, std::move(message)); }
};

// toml++ counts lines and columns from 1, as SourcePosition does, so the numbers are taken over
// unchanged.
SourcePosition positionOf(const toml::source_region& region) {
  return {static_cast<int>(region.begin.line), static_cast<int>(region.begin.column)};
}

SourcePosition positionOf(const toml::node& node) { return positionOf(node.source()); }

// The array's length is deduced here and in isOneOf, so a key added to a list needs no count
// changed elsewhere.
template <size_t N>
std::string joinNames(const char* const (&names)[N]) {
  std::string joined;
  for (const char* name : names) joined += (joined.empty() ? "" : ", ") + std::string(name);
  return joined;
}

template <size_t N>
bool isOneOf(std::string_view name, const char* const (&names)[N]) {
  for (const char* allowed : names) {
    if (name == allowed) return true;
  }
  return false;
}

// `unknown` says that a key is unknown there, `belongs` where a key of the other place goes.
template <size_t N, size_t M>
void checkKeys(Reader& reader, const toml::table& table, const char* const (&allowed)[N],
               const char* const (&elsewhere)[M], const char* unknown, const char* belongs) {
  // Reports every unknown key, not just the first. `reward` is in both key lists and so passes in
  // either place.
  for (auto&& [key, node] : table) {
    if (isOneOf(key.str(), allowed)) continue;
    const std::string name(key.str());
    std::string message = tr(unknown, name);
    // Tested before the nearest name, so a key spelt rightly in the wrong place is sent to the
    // right one: `prompt` above the first question gives: unknown key "prompt": prompt belongs in
    // a [[question]] block.
    if (isOneOf(key.str(), elsewhere)) {
      message = tr(belongs, message, name);
    } else if (const char* meant = nearestName(key.str(), allowed)) {
      message = tr("{}: did you mean `{}`?", message, meant);
    } else {
      message = tr("{}; allowed keys: {}", message, joinNames(allowed));
    }
    reader.error(positionOf(key.source()), message);
  }
}

// kLine: shown on one line; kLines: in a label that wraps and shows line breaks; kAnswer: typed
// into a one-line answer field, where Tab moves on; kCode: one line of the code box.
enum class TextKind { kLine, kLines, kAnswer, kCode };

// The player cannot show a control character: a NUL ends its text there, others show as boxes.
// Tabs and line breaks are judged by the kind of text. The five bytes 1252 leaves unassigned stay
// allowed, so that every byte a quiz holds can be written back (zorvi unpack).
bool isControlCharacter(uint8_t byte) {
  if (byte == '\t' || byte == '\n' || byte == '\r') return false;
  // The unsigned type matters: as a signed char, the accented letters from 0x80 up would be
  // negative and count as below 0x20.
  return byte < 0x20 || byte == 0x7F;
}

// Byte 0x07 gives "U+0007", seven bytes with the NUL. The byte stands for its own code point,
// which holds for the control characters given here but not for 1252's 0x80 to 0x9F.
std::string describeByte(uint8_t byte) {
  char code[8];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(byte));
  return code;
}

// The first character of a code page 1252 text that its kind cannot hold, with the reason.
bool findUnshowable(const std::string& text, TextKind kind, size_t& index, std::string& reason) {
  // The caller's index is the loop counter, so on true it stands at the offending character; on
  // false it equals the text's length and the reason is left as it was.
  for (index = 0; index < text.size(); ++index) {
    const uint8_t byte = static_cast<uint8_t>(text[index]);
    const bool lineBreak = byte == '\n' || byte == '\r';
    if (isControlCharacter(byte)) {
      reason = tr("a text cannot hold the control character {}: the player cannot show it", describeByte(byte));
    } else if (lineBreak && kind == TextKind::kCode) {
      // Tested before the general one-line case, which would otherwise catch codes too and give
      // them the less exact message.
      reason = tr("a code cannot contain a line break: each code is one line");
    } else if (lineBreak && kind != TextKind::kLines) {
      reason = tr("this text is shown on one line: only the explanation and reward texts can hold a line break");
    } else if (byte == '\t' && kind == TextKind::kAnswer) {
      reason = tr("an answer cannot hold a tab: the Tab key leaves the answer field, so no player can type it");
    } else if (byte == '|') {
      reason = tr("a text cannot contain '|': the player uses it to separate texts");
    } else {
      // Reached also by a line break in a kLines text and by a tab anywhere but in an answer.
      continue;
    }
    return true;
  }
  return false;
}

// A one-line value as written; the screening leaves only ASCII outside quotes, so columns are bytes.
std::string_view writtenValue(std::string_view document, const toml::source_region& region) {
  // A value that spans lines, or has no width, gives an empty view, which the caller takes as
  // nothing to quote.
  if (region.begin.line != region.end.line || region.end.column <= region.begin.column) return {};
  size_t lineStart = 0;
  // Steps over one line feed for each line before the value's own, and gives up if the document
  // ends first.
  for (auto line = region.begin.line; line > 1 && lineStart != std::string_view::npos; --line) {
    lineStart = document.find('\n', lineStart);
    if (lineStart != std::string_view::npos) ++lineStart;
  }
  if (lineStart == std::string_view::npos) return {};
  // Columns count from 1 and the end column is the one past the value: in `answer = 12` the value
  // runs from column 10 to 12, so two bytes are taken at offset 9.
  return document.substr(lineStart + region.begin.column - 1, region.end.column - region.begin.column);
}

// What to write instead of a value that is not a text: `answer = 12` means the text "12".
std::string notATextMessage(const Reader& reader, const toml::node& node, const std::string& what) {
  const std::string_view written = writtenValue(reader.document, node.source());
  // Quotes around a whole list or table would not give the text the author meant, so these get the
  // short message without an example.
  if (node.is_array() || node.is_table() || written.empty()) return tr("{} must be a text", what);
  return tr("{1} must be a text: put it between double quotes, as in {1} = \"{2}\"", what, std::string(written));
}

// Converts a string value to code page 1252 and checks what the player's texts can hold; none
// when the value is not a text or holds a character 1252 lacks.
std::optional<LocatedText> readTextValue(Reader& reader, const toml::node& node, const std::string& what,
                                         TextKind kind, size_t maxBytes = kMaxTextBytes) {
  const SourcePosition position = positionOf(node);
  // value_exact converts nothing: the number 12 is no text here and is reported rather than turned
  // into "12".
  const std::optional<std::string> utf8 = node.value_exact<std::string>();
  if (!utf8) {
    reader.error(position, notATextMessage(reader, node, what));
    return std::nullopt;
  }
  // Finds the place in the file of a character of the value. The two are not a fixed distance
  // apart, since an escape such as \n is two characters in the file and one in the value.
  const auto at = [&](size_t index) { return locateCharacter(reader.document, position, index); };
  const Cp1252Conversion converted = utf8ToCp1252(*utf8);
  if (!converted.ok) {
    reader.error(at(converted.failedIndex), tr("character {} is not in code page 1252, the player's character set",
                                               describeCharacter(converted.failedCharacter)));
    return std::nullopt;
  }
  size_t unshowable = 0;
  std::string reason;
  // Code page 1252 has one byte per character, so a byte index into the converted text is also the
  // character's index. This mistake and the length below are reported, but the text is still
  // returned, so one text can raise both.
  if (findUnshowable(converted.text, kind, unshowable, reason)) reader.error(at(unshowable), reason);
  // Measured after conversion: "é" counts as one byte here, though it takes two in the file's
  // UTF-8.
  if (converted.text.size() > maxBytes) {
    reader.error(position, tr("this text is {} bytes long in code page 1252; the player holds at most {}",
                              converted.text.size(), maxBytes));
  }
  return LocatedText{converted.text, position};
}

// The same, given but empty when it cannot be read.
LocatedText readText(Reader& reader, const toml::node& node, const std::string& what, TextKind kind,
                     size_t maxBytes = kMaxTextBytes) {
  // The fallback keeps the value's position, so later messages about this text still point into
  // the file.
  return readTextValue(reader, node, what, kind, maxBytes).value_or(LocatedText{{}, positionOf(node)});
}

// The player opens its header link with the shell: only web pages and e-mail are let through.
LocatedText readLink(Reader& reader, const toml::node& node) {
  // A link has a buffer of its own size in the player, hence a limit other than kMaxTextBytes; the
  // one byte less is for the NUL.
  LocatedText link = readText(reader, node, "link", TextKind::kLine, kLinkSize - 1);
  // The address is judged as the author wrote it, before conversion. A value that is no text has
  // been reported by readText already and is not reported again.
  const std::optional<std::string> written = node.value_exact<std::string>();
  if (written && !isWebOrMailLink(*written)) {
    reader.error(link.position, tr("the link must be a web address (http:// or https://) or an e-mail address "
                                   "(mailto:), such as \"https://example.org\""));
  }
  return link;
}

// Changes A to Z only. The bytes of other UTF-8 characters pass untouched, so "É.jpg" and "é.jpg"
// remain different names.
std::string lowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A file that is not found may stand in its folder under other letter case ("Chat.JPG" for
// "chat.jpg"), which Windows would open and Linux does not: the author is told its name.
std::string missingFileMessage(const std::filesystem::path& resolved, const std::string& written) {
  const std::string wanted = lowerAscii(resolved.filename().u8string());
  // With an error code, a folder that cannot be opened gives an empty walk instead of an
  // exception, and the plain message below is returned.
  std::error_code failure;
  for (const auto& entry : std::filesystem::directory_iterator(resolved.parent_path(), failure)) {
    const std::string name = entry.path().filename().u8string();
    if (lowerAscii(name) == wanted) {
      return tr("file not found: {}; there is {}, whose letters differ in case: write the name exactly", written, name);
    }
  }
  return tr("file not found: {}", written);
}

// A value that names no file leaves the path empty, which filesNamedIn passes over.
LocatedPath readPath(Reader& reader, const toml::node& node, const std::string& what) {
  LocatedPath path{{}, positionOf(node)};
  const std::optional<std::string> written = node.value_exact<std::string>();
  if (!written || written->empty()) {
    reader.error(path.position, tr("{} must be a file name", what));
    return path;
  }
  // A relative name is taken from the description's folder, not from the current one; by the rules
  // of path joining, an absolute name replaces the folder.
  const std::filesystem::path resolved = reader.folder / std::filesystem::u8path(*written);
  const FileKind kind = fileKindOf(resolved.u8string());
  if (kind == FileKind::kMissing) reader.error(path.position, missingFileMessage(resolved, *written));
  if (kind != FileKind::kMissing && kind != FileKind::kRegular) {
    reader.error(path.position, *written + " " + describeFileKind(kind));
  }
  // Stored even when the file is missing or of the wrong kind: the name as written, and the
  // resolved one for opening it.
  path.value = {*written, resolved.u8string()};
  return path;
}

// The place of a name in the list is cast to the enum, so the names must stand in the order of the
// enumerators' values: a match with names[1] gives the choice of value 1. A value that matches
// none is reported and becomes Choice{}, the choice of value 0.
template <typename Choice, size_t N>
Located<Choice> readChoice(Reader& reader, const toml::node& node, const char* what,
                           const char* const (&names)[N]) {
  const SourcePosition position = positionOf(node);
  const std::optional<std::string> name = node.value_exact<std::string>();
  for (size_t i = 0; name && i < N; ++i) {
    if (*name == names[i]) return {static_cast<Choice>(i), position};
  }
  if (!name) {
    reader.error(position, tr("{} must be a text, one of: {}", what, joinNames(names)));
  } else {
    // Reached only with a text that matches no name; the comparison is exact, letter case
    // included.
    reader.error(position, tr("unknown {} \"{}\"; allowed values: {}", what, *name, joinNames(names)));
  }
  return {Choice{}, position};
}

// The result is 1 or 2 whatever was written, so readQuestion can rely on it.
Located<int32_t> readAnswerCount(Reader& reader, const toml::node& node) {
  const SourcePosition position = positionOf(node);
  const std::optional<int64_t> count = node.value_exact<int64_t>();
  if (count && (*count == 1 || *count == 2)) return {static_cast<int32_t>(*count), position};
  const std::optional<std::string> quoted = node.value_exact<std::string>();
  if (quoted && (*quoted == "1" || *quoted == "2")) {
    reader.error(position, tr("answers is a number: drop the quotes, as in answers = {}", *quoted));
    // The mistake is reported, yet the number is used: with answers = "2" the questions are still
    // checked for their second answer, so the author sees those mistakes in the same run.
    return {static_cast<int32_t>(std::stoi(*quoted)), position};
  }
  reader.error(position, tr("answers must be 1 or 2 (answer fields per question)"));
  return {1, position};
}

// The share of questions, in per cent, that a learning platform takes as passing.
Located<int32_t> readMastery(Reader& reader, const toml::node& node) {
  // Whole numbers only: 80.0 is a TOML float, which value_exact does not turn into an integer, so
  // it is refused like 0 or 101.
  const SourcePosition position = positionOf(node);
  const std::optional<int64_t> percent = node.value_exact<int64_t>();
  if (percent && *percent >= 1 && *percent <= 100) return {static_cast<int32_t>(*percent), position};
  reader.error(position, tr("mastery is the share of questions to get right to pass, in per cent: 1 to 100, "
                            "as in mastery = 80"));
  // 0 lies outside the accepted range, so it cannot be taken for a share that the author gave.
  return {0, position};
}

// Takes either letter case; -1 marks a character that is no digit, which readBackground tests
// before it uses the value.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Located<Colour> readBackground(Reader& reader, const toml::node& node) {
  // The fallback when the value is wrong; it is the colour of the message's example, since 5A is
  // 90, 5F is 95 and 96 is 150.
  Located<Colour> background{{90, 95, 150}, positionOf(node)};
  // A value that is no text becomes an empty one, which fails the length test below and gets the
  // same message as a badly written colour.
  const std::string written = node.value_exact<std::string>().value_or("");
  uint8_t parts[3] = {};
  // The length is tested first: it keeps written[0] and the digits at indexes 1 to 6 within the
  // text.
  bool valid = written.size() == 7 && written[0] == '#';
  for (int i = 0; valid && i < 3; ++i) {
    const int high = hexDigit(written[1 + 2 * i]);
    const int low = hexDigit(written[2 + 2 * i]);
    valid = high >= 0 && low >= 0;
    // In "#5A5F96" the second pair gives 5 * 16 + 15 = 95. With a bad digit the number is
    // meaningless, but valid is false by then and the parts are dropped.
    parts[i] = static_cast<uint8_t>(high * 16 + low);
  }
  if (!valid) {
    reader.error(background.position, tr("background must be a colour written #RRGGBB, such as \"#5A5F96\""));
    return background;
  }
  background.value = {parts[0], parts[1], parts[2]};
  return background;
}

Located<bool> readScramble(Reader& reader, const toml::node& node) {
  const SourcePosition position = positionOf(node);
  const std::optional<bool> scramble = node.value_exact<bool>();
  if (!scramble) {
    const std::optional<std::string> quoted = node.value_exact<std::string>();
    const bool word = quoted && (*quoted == "true" || *quoted == "false");
    reader.error(position, word ? tr("scramble is true or false without quotes: scramble = {}", *quoted)
                                : tr("scramble must be true or false"));
  }
  // Whatever is no TOML boolean counts as true after its error, the quoted "false" included.
  return {scramble.value_or(true), position};
}

void readCaptions(Reader& reader, const toml::node& node, QuizDescription& quiz) {
  const toml::array* captions = node.as_array();
  // An empty list passes and leaves both captions as they were.
  if (!captions || captions->size() > kMaxCaptions) {
    reader.error(positionOf(node), tr("captions must be a list of at most two texts, such as [\"Ville\", \"Pays\"]"));
    return;
  }
  // Sized by kMaxCaptions, the limit tested above, so the loop cannot run past the targets.
  LocatedText* targets[kMaxCaptions] = {&quiz.answerCaption1, &quiz.answerCaption2};
  for (size_t i = 0; i < captions->size(); ++i) {
    *targets[i] = readText(reader, (*captions)[i], tr("a caption"), TextKind::kLine);
  }
}

void readCodes(Reader& reader, const toml::node& node, QuizDescription& quiz) {
  const toml::array* codes = node.as_array();
  if (!codes) {
    reader.error(positionOf(node), tr("codes must be a list of texts, such as [\"A\", \"AB\"]"));
    return;
  }
  // A code that cannot be read is still added, as an empty text, so the number of codes and their
  // order match the list in the file for checkCodeCount.
  for (const toml::node& code : *codes) quiz.codes.push_back(readText(reader, code, tr("a code"), TextKind::kCode));
}

// What no player can type, or what the player never matches: the spaces around a typed answer
// are removed, and an accepted answer is compared as it stands.
void checkAnswer(Reader& reader, const std::string& what, const LocatedText& answer) {
  const std::string& text = answer.value;
  // Tested first because front() and back() below need at least one character. An answer gets the
  // first message that applies and no other.
  if (text.empty()) {
    reader.diagnostics.warning(answer.position, tr("{} is empty: no typed text can ever be right", what));
  } else if (text.size() > static_cast<size_t>(kAnswerFieldLength)) {
    reader.error(answer.position, tr("{} is {} characters long, but an answer field takes at most {}: no player can "
                                     "type it",
                                     what, text.size(), kAnswerFieldLength));
  } else if (text.front() == ' ' || text.back() == ' ') {
    reader.error(answer.position, tr(text.front() == ' ' ? toTranslate("{} starts with a space, which no player can "
                                                                       "match: the spaces around a typed answer are "
                                                                       "removed")
                                                          : toTranslate("{} ends with a space, which no player can "
                                                                        "match: the spaces around a typed answer are "
                                                                        "removed"),
                                     what));
  }
}

// Two accepted answers that the player cannot tell apart: capitals, œ and the apostrophes count
// the same, so the second is never the one that judges.
void warnAboutRepeatedAnswers(Reader& reader, const std::string& what, const std::vector<LocatedText>& answers) {
  // Compares each answer with the ones before it, in the form acceptedForm gives them, so the
  // first of a pair is never the one warned about.
  for (size_t i = 1; i < answers.size(); ++i) {
    char form[kTextSize];
    acceptedForm(answers[i].value.c_str(), form);
    for (size_t earlier = 0; earlier < i; ++earlier) {
      char earlierForm[kTextSize];
      acceptedForm(answers[earlier].value.c_str(), earlierForm);
      if (std::strcmp(form, earlierForm) != 0) continue;
      // The list is counted from 1 for the author, hence earlier + 1.
      reader.diagnostics.warning(answers[i].position,
                                 tr("{}: this answer is accepted already (as answer {} of the list): the player "
                                    "judges them the same",
                                    what, earlier + 1));
      // One warning for each repeat is enough: in ["Paris", "paris", "PARIS"] the third is told to
      // repeat answer 1 and not also answer 2.
      break;
    }
  }
}

// `answer = "Portugal"`, or a list of accepted answers, `answer = ["le Portugal", "Portugal"]`: the
// first is the one unpacked and shown first, and any of them is right. None when the value is
// neither or one of its texts cannot be read.
std::optional<std::vector<LocatedText>> readAcceptedAnswers(Reader& reader, const toml::node& node,
                                                            const std::string& what, const char* key) {
  const toml::array* list = node.as_array();
  if (list == nullptr) {
    // A single text becomes a list of one, so the caller treats both ways of writing alike. Here
    // `key` names the value in the messages, while `what` also holds the question's number.
    const std::optional<LocatedText> text = readTextValue(reader, node, key, TextKind::kAnswer);
    if (!text) return std::nullopt;
    return std::vector<LocatedText>{*text};
  }
  // The lower limit matters to readQuestion, which takes the first answer of any list it receives
  // without testing for one.
  if (list->empty() || list->size() > static_cast<size_t>(kMaxAcceptedAnswers)) {
    reader.error(positionOf(node), tr("{}: a list of accepted answers holds 1 to {} texts, such as {} = "
                                      "[\"le Portugal\", \"Portugal\"]",
                                      what, kMaxAcceptedAnswers, key));
    return std::nullopt;
  }
  std::vector<LocatedText> answers;
  for (const toml::node& item : *list) {
    std::optional<LocatedText> text = readTextValue(reader, item, key, TextKind::kAnswer);
    // The error has been reported by readTextValue; the rest of the list is not looked at.
    if (!text) return std::nullopt;
    // A list that holds only "-" passes and means the same as the bare text. Beside other answers
    // it is reported but kept.
    if (text->value == kHiddenAnswer && list->size() > 1) {
      reader.error(text->position, tr("{}: \"-\" stands alone, as {} = \"-\": it means that the question asks no "
                                      "such answer",
                                      what, key));
    }
    answers.push_back(std::move(*text));
  }
  return answers;
}

// `j` is the question's number counted from 1, used in messages. The answers per question must be
// known by now: they decide whether answer2 is checked and whether it may be left out.
QuestionDescription readQuestion(Reader& reader, const toml::table& table, int j, int32_t answersPerQuestion) {
  QuestionDescription question;
  // Problems with no value to point at, such as a missing answer, are shown here, at the
  // question's own table.
  question.position = positionOf(table);
  checkKeys(reader, table, kQuestionKeys, kQuizKeys, toTranslate("unknown key \"{}\" in a question"),
            toTranslate("{}: {} belongs before the first [[question]]"));
  // A second answer is asked only with two answers per question, and "-" hides it.
  const auto answer = [&](const char* key, LocatedText& target, std::vector<LocatedText>& others, bool asked) {
    const toml::node* node = table.get(key);
    // An absent key leaves the target untouched; whether it was required is judged once all keys
    // are read.
    if (node == nullptr) return;
    const std::string what = tr("question {}: {}", j, key);
    const std::optional<std::vector<LocatedText>> answers = readAcceptedAnswers(reader, *node, what, key);
    if (!answers) {
      // The value was there but could not be read: it is given as an empty text, as readText does,
      // so that the test for a missing answer below does not add a second error.
      target = LocatedText{{}, positionOf(*node)};
      return;
    }
    // A list that was read holds at least one answer. The first becomes the main one and the rest
    // go to `others`, which is empty for a single text.
    target = answers->front();
    others.assign(answers->begin() + 1, answers->end());
    for (const LocatedText& text : *answers) {
      // In a quiz with one answer per question an answer2 is still read and kept, but not judged
      // on whether a player could type it.
      if (asked && text.value != kHiddenAnswer) checkAnswer(reader, what, text);
    }
    warnAboutRepeatedAnswers(reader, what, *answers);
  };
  const auto path = [&](const char* key, LocatedPath& target) {
    if (const toml::node* node = table.get(key)) target = readPath(reader, *node, key);
  };
  answer("answer", question.answer, question.otherAnswers, true);
  answer("answer2", question.answer2, question.otherAnswers2, answersPerQuestion == 2);
  if (const toml::node* node = table.get("prompt")) question.prompt = readText(reader, *node, "prompt", TextKind::kLine);
  if (const toml::node* node = table.get("reward")) question.reward = readText(reader, *node, "reward", TextKind::kLines);
  path("picture", question.picture);
  path("reward_picture", question.rewardPicture);
  path("media", question.media);
  if (!question.answer.given()) reader.error(question.position, tr("this question has no answer"));
  if (answersPerQuestion == 2 && !question.answer2.given()) {
    reader.error(question.position,
                 tr("this question has no answer2 (write answer2 = \"-\" for a question with one answer)"));
  }
  return question;
}

void readQuestions(Reader& reader, const toml::node& node, QuizDescription& quiz) {
  const toml::array* questions = node.as_array();
  // Refuses [question] with single brackets, which is one table and no list, and a list holding
  // anything but tables. The loop below counts on this when it uses as_table() without a test.
  if (!questions || !questions->is_array_of_tables()) {
    reader.error(positionOf(node), tr("each question starts with [[question]] (two brackets)"));
    return;
  }
  for (const toml::node& question : *questions) {
    // Tested before the question is read, so the description never holds more than kMaxQuestions;
    // the excess is reported once, at the first question too many.
    if (quiz.questions.size() == static_cast<size_t>(kMaxQuestions)) {
      reader.error(positionOf(question), tr("too many questions: {}; the player holds at most {}", questions->size(),
                                            kMaxQuestions));
      break;
    }
    // The questions read so far plus one: the first is question 1.
    const int j = static_cast<int>(quiz.questions.size()) + 1;
    quiz.questions.push_back(readQuestion(reader, *question.as_table(), j, quiz.answersPerQuestion.value));
  }
}

// Each code is shown after one more solved question, so codes past the question count never show.
void checkCodeCount(Reader& reader, const QuizDescription& quiz) {
  if (quiz.codes.size() <= quiz.questions.size()) return;
  // Points at the first code too many: with 3 questions and 5 codes that is codes[3], the fourth.
  // The test above guarantees that it exists.
  reader.error(quiz.codes[quiz.questions.size()].position,
               tr("more codes ({}) than questions ({}): a code is shown after each solved question", quiz.codes.size(),
                  quiz.questions.size()));
}

// Cards with two answers name both fields of every row; a single caption leaves one unnamed.
void checkCaptionCount(Reader& reader, const QuizDescription& quiz) {
  // The list layout is exempt, and so is a quiz with no captions at all: only a first caption
  // without a second is reported.
  const bool cards = quiz.layout.value != QuizLayout::list;
  if (!cards || quiz.answersPerQuestion.value != 2 || !quiz.answerCaption1.given() || quiz.answerCaption2.given()) {
    return;
  }
  reader.error(quiz.answerCaption1.position,
               tr("with answers = 2 the cards show two captions, one per answer field: give both, such as "
                  "[\"Ville\", \"Pays\"]"));
}

// Reads the keys in a fixed order, whatever their order in the file. `answers` must come before
// `question`, whose reading depends on it, and the two checks that compare keys with each other
// come last.
QuizDescription readDescription(Reader& reader, const toml::table& root) {
  QuizDescription quiz;
  checkKeys(reader, root, kQuizKeys, kQuestionKeys, toTranslate("unknown key \"{}\""),
            toTranslate("{}: {} belongs in a [[question]] block"));
  const auto text = [&](const char* key, LocatedText& target, TextKind kind) {
    if (const toml::node* node = root.get(key)) target = readText(reader, *node, key, kind);
  };
  text("title", quiz.title, TextKind::kLine);
  text("author", quiz.author, TextKind::kLine);
  text("explanation", quiz.explanation, TextKind::kLines);
  // A missing key has no place of its own, so the message points to the top of the file.
  if (!quiz.title.given()) reader.error({1, 1}, tr("the quiz has no title: add title = \"...\""));
  if (const toml::node* node = root.get("layout")) quiz.layout = readChoice<QuizLayout>(reader, *node, "layout", kLayoutNames);
  if (const toml::node* node = root.get("answers")) quiz.answersPerQuestion = readAnswerCount(reader, *node);
  if (const toml::node* node = root.get("captions")) readCaptions(reader, *node, quiz);
  if (const toml::node* node = root.get("reward")) quiz.rewardMode = readChoice<QuizReward>(reader, *node, "reward", kRewardModeNames);
  if (const toml::node* node = root.get("background")) quiz.background = readBackground(reader, *node);
  if (const toml::node* node = root.get("codes")) readCodes(reader, *node, quiz);
  if (const toml::node* node = root.get("link")) quiz.link = readLink(reader, *node);
  if (const toml::node* node = root.get("footer")) {
    quiz.footer = readText(reader, *node, "footer", TextKind::kLine, kFooterSize - 1);
  }
  if (const toml::node* node = root.get("scramble")) quiz.scramble = readScramble(reader, *node);
  if (const toml::node* node = root.get("mastery")) quiz.mastery = readMastery(reader, *node);
  if (const toml::node* node = root.get("question")) readQuestions(reader, *node, quiz);
  // Asks whether the key is there, not whether a question was read: a malformed `question` has had
  // its own error and is not also called missing.
  if (!root.contains("question")) {
    reader.error({1, 1}, tr("the quiz has no question: add a [[question]] block with its answer for each"));
  }
  checkCodeCount(reader, quiz);
  checkCaptionCount(reader, quiz);
  return quiz;
}

// Opening a folder, a pipe or a device would fail late, block or never end: only a regular file
// of a description's size is read.
bool isReadableDescription(const std::string& path, std::string& refusal) {
  // With an error code, status and file_size report a failure through it instead of throwing.
  std::error_code failure;
  const std::filesystem::path file = std::filesystem::u8path(path);
  const std::filesystem::file_status status = std::filesystem::status(file, failure);
  // The kind is tested before `failure`, so a missing file gets its own message and not the
  // general one.
  if (status.type() == std::filesystem::file_type::not_found) {
    refusal = tr("cannot read the file: there is no such file");
  } else if (status.type() == std::filesystem::file_type::directory) {
    refusal = tr("this is a folder, not a quiz description: give the .toml file inside it");
  } else if (status.type() != std::filesystem::file_type::regular) {
    refusal = failure ? tr("cannot read the file")
                      : tr("this is not a regular file (a pipe, a device or a socket): give the quiz description's "
                           ".toml file");
  } else if (const uintmax_t size = std::filesystem::file_size(file, failure); failure) {
    refusal = tr("cannot read the file");
  } else if (size > kMaxDescriptionBytes) {
    // The limit itself passes. The shift turns bytes back into megabytes: 2 << 20 bytes is shown
    // as 2.
    refusal = tr("this file is larger than {} MB: a quiz description is a short text", kMaxDescriptionBytes >> 20);
  }
  // The refusal is also the result, so the caller must pass it in empty.
  return refusal.empty();
}

// The description's TOML, screened first; false, with the mistake, when it is no TOML.
bool parseToml(std::string_view document, Diagnostics& diagnostics, toml::table& root) {
  // The order is a rule: toml++ may read the document only after the screening has let it through.
  ScreeningProblem problem;
  if (!screenDescription(document, problem)) {
    diagnostics.error(problem.position, problem.message);
    return false;
  }
  try {
    // The screening follows quotes as a well-formed document has them; a malformed one is told
    // by its shadow, which holds no character that toml++ could mishandle while it looks for
    // the mistake.
    toml::parse(asciiShadow(document), std::string_view(diagnostics.file));
    // The first parse serves only to throw on a mistake, and its table is dropped; the texts must
    // come from this one, since the shadow has 'x' for every character outside ASCII.
    root = toml::parse(document, std::string_view(diagnostics.file));
  } catch (const toml::parse_error& failure) {
    // The position holds for the real document even when the shadow raised the error, because the
    // shadow keeps every line and column. The root is left as it was.
    const TomlMistake mistake = explainTomlMistake(document, positionOf(failure.source()));
    diagnostics.error(mistake.position, mistake.message);
    return false;
  }
  return true;
}

}  // namespace

QuizDescription parseQuizDescription(std::string_view written, const std::string& folder,
                                     Diagnostics& diagnostics) {
  // The mark is removed once, and the same view goes to the parser and to the Reader, so columns
  // on the first line agree in both.
  const std::string_view document = withoutByteOrderMark(written);
  Reader reader{document, std::filesystem::u8path(folder), diagnostics};
  toml::table root;
  // The empty description returned here is no quiz: the reason is in the diagnostics, as it is for
  // every other mistake.
  if (!parseToml(document, diagnostics, root)) return {};
  return readDescription(reader, root);
}

// Gives the TOML's data as JSON without passing through readDescription, so unknown keys and
// unsuitable values are not reported here. On failure `json` is left as it was.
bool descriptionData(std::string_view written, Diagnostics& diagnostics, std::string& json) {
  toml::table root;
  if (!parseToml(withoutByteOrderMark(written), diagnostics, root)) return false;
  std::ostringstream out;
  out << toml::json_formatter{root, toml::format_flags::none};
  json = out.str();
  return true;
}

// Lists each file once, in the order of first mention, taking the picture, the reward picture and
// then the media of each question.
std::vector<std::string> filesNamedIn(const QuizDescription& description) {
  std::vector<std::string> files;
  for (const QuestionDescription& question : description.questions) {
    for (const LocatedPath* path : {&question.picture, &question.rewardPicture, &question.media}) {
      const std::string& file = path->value.resolved;
      // Compares the resolved names as text: "a.jpg" and "./a.jpg" in one folder count as two
      // files.
      if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    }
  }
  return files;
}

QuizDescription loadQuizDescription(const std::string& path, Diagnostics& diagnostics) {
  // Set before anything can fail, since formatDiagnostics puts this name before every message and
  // the parser is given it too.
  diagnostics.file = path;
  std::string refusal;
  if (!isReadableDescription(path, refusal)) {
    diagnostics.error({}, refusal);
    return {};
  }
  std::vector<uint8_t> document;
  if (!readFileBytes(path, document)) {
    diagnostics.error({}, tr("cannot read the file"));
    return {};
  }
  // The temporary string lives until the call returns, as long as the Reader's view of it is
  // needed; the description keeps no view into it. For "quiz/a.toml" the folder handed over is
  // "quiz", from which file names are resolved.
  return parseQuizDescription(std::string(document.begin(), document.end()),
                              std::filesystem::u8path(path).parent_path().u8string(), diagnostics);
}

}  // namespace zorvi
