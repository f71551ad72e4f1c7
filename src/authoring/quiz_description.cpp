/*
 * Reads a quiz description written in TOML and reports what is wrong with it by position in the
 * document. The text is stripped of a byte order mark, screened and then parsed; a failure in
 * screening or parsing gives an empty description. From there on reading continues past errors:
 * the readers share one Reader, report to its diagnostics and return a fallback or partial value,
 * so that one run can show several mistakes. A returned description is therefore no sign of
 * success, and the caller has to look at the diagnostics.
 */
#include "authoring/quiz_description.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include <toml++/toml.h>

#include "authoring/cp1252.h"
#include "authoring/description_screening.h"
#include "authoring/file_bytes.h"
#include "authoring/player_block.h"
#include "authoring/string_locator.h"

namespace zorvi {

namespace {

// Keep in step with readDescription: a key that is read there but absent here is reported as
// unknown. "reward" is in both lists, as one of a set of names for the quiz and as a free text in
// a question.
constexpr const char* kQuizKeys[] = {"title",  "author",     "explanation", "layout", "answers",  "captions", "reward",
                                     "background", "codes", "link",     "footer", "scramble", "question"};
constexpr const char* kQuestionKeys[] = {"answer",  "answer2", "prompt", "reward",
                                         "picture", "reward_picture", "media"};
// One byte of the player's text buffer is left for the terminating zero.
constexpr size_t kMaxTextBytes = kTextSize - 1;
constexpr size_t kMaxCaptions = 2;

// What the readers share during one parse. It holds a view and a reference, so the document and
// the diagnostics must outlive it.
struct Reader {
  std::string_view document;
  std::filesystem::path folder;
  Diagnostics& diagnostics;

  void error(SourcePosition position, std::string message) { diagnostics.error(position, std::move(message)); }
};

SourcePosition positionOf(const toml::source_region& region) {
  return {static_cast<int>(region.begin.line), static_cast<int>(region.begin.column)};
}

SourcePosition positionOf(const toml::node& node) { return positionOf(node.source()); }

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

// Reports each unknown key, not just the first, at the key's own position. `where` follows the
// quoted key directly in the message, so it is either empty or starts with a space.
template <size_t N>
void checkKeys(Reader& reader, const toml::table& table, const char* const (&allowed)[N], const char* where) {
  for (auto&& [key, node] : table) {
    if (isOneOf(key.str(), allowed)) continue;
    reader.error(positionOf(key.source()),
                 "unknown key \"" + std::string(key.str()) + "\"" + where + "; allowed keys: " + joinNames(allowed));
  }
}

enum class TextKind { kText, kCode };

// Converts a string value to code page 1252 and checks what the player's texts can hold.
LocatedText readText(Reader& reader, const toml::node& node, const std::string& what, TextKind kind,
                     size_t maxBytes = kMaxTextBytes) {
  LocatedText text{{}, positionOf(node)};
  const std::optional<std::string> utf8 = node.value_exact<std::string>();
  if (!utf8) {
    reader.error(text.position, what + " must be a text");
    return text;
  }
  // Turns a character's index within the text into its place in the document. It is called only
  // once an error is found, so correct texts cost no search.
  const auto at = [&](size_t index) { return locateCharacter(reader.document, text.position, index); };
  const Cp1252Conversion converted = utf8ToCp1252(*utf8);
  if (!converted.ok) {
    reader.error(at(converted.failedIndex), "character " + describeCharacter(converted.failedCharacter) +
                                                " is not in code page 1252, the player's character set");
    return text;
  }
  // Code page 1252 has one byte per character, so a byte offset here is also a character index: in
  // "é|" the bar is at 1, where in UTF-8 it would be at 2.
  if (const size_t bar = converted.text.find('|'); bar != std::string::npos) {
    reader.error(at(bar), "a text cannot contain '|': the player uses it to separate texts");
  }
  if (kind == TextKind::kCode) {
    if (const size_t lineBreak = converted.text.find_first_of("\r\n"); lineBreak != std::string::npos) {
      reader.error(at(lineBreak), "a code cannot contain a line break: each code is one line");
    }
  }
  // The length counts after conversion, since that is what the player stores: "é" takes one byte
  // here and two in the UTF-8 source.
  if (converted.text.size() > maxBytes) {
    reader.error(text.position, "this text is " + std::to_string(converted.text.size()) +
                                    " bytes long in code page 1252; the player holds at most " +
                                    std::to_string(maxBytes));
  }
  // The text is kept even when a check above has reported it; only a value of the wrong type or a
  // failed conversion leaves it empty.
  text.value = converted.text;
  return text;
}

// The player opens its header link with the shell: only web pages and e-mail are let through.
LocatedText readLink(Reader& reader, const toml::node& node) {
  LocatedText link = readText(reader, node, "link", TextKind::kText, kLinkSize - 1);
  // The text as written is checked, because link.value is empty after a failed conversion. A value
  // that is not a text is skipped here, as readText has already reported it.
  const std::optional<std::string> written = node.value_exact<std::string>();
  if (written && !isWebOrMailLink(*written)) {
    reader.error(link.position, "the link must be a web address (http:// or https://) or an e-mail address "
                                "(mailto:), such as \"https://example.org\"");
  }
  return link;
}

LocatedPath readPath(Reader& reader, const toml::node& node, const std::string& what) {
  LocatedPath path{{}, positionOf(node)};
  const std::optional<std::string> written = node.value_exact<std::string>();
  if (!written || written->empty()) {
    reader.error(path.position, what + " must be a file name");
    return path;
  }
  // The path is taken relative to the description's folder: "img/a.png" in folder "quiz" becomes
  // "quiz/img/a.png". An absolute path replaces the folder. TOML strings are UTF-8, hence u8path.
  const std::filesystem::path resolved = reader.folder / std::filesystem::u8path(*written);
  std::error_code failure;
  // With the error code this overload does not throw: a path that cannot be examined counts as not
  // found, and so does a folder.
  if (!std::filesystem::is_regular_file(resolved, failure)) {
    reader.error(path.position, "file not found: " + *written);
  }
  path.value = {*written, resolved.u8string()};
  return path;
}

// The value is the position of the name in `names`, so reordering such a table changes what
// descriptions mean. An unknown name or a value that is not a text is reported and falls back to
// 0, the first name.
template <size_t N>
Located<int32_t> readChoice(Reader& reader, const toml::node& node, const char* what,
                            const char* const (&names)[N]) {
  const SourcePosition position = positionOf(node);
  const std::optional<std::string> name = node.value_exact<std::string>();
  for (size_t i = 0; name && i < N; ++i) {
    if (*name == names[i]) return {static_cast<int32_t>(i), position};
  }
  const std::string given = name ? " \"" + *name + "\"" : "";
  reader.error(position, "unknown " + std::string(what) + given + "; allowed values: " + joinNames(names));
  return {0, position};
}

// value_exact accepts integers only, so 2.0 or "2" is refused. The fallback of 1 also spares the
// questions follow-up errors about a missing answer2.
Located<int32_t> readAnswerCount(Reader& reader, const toml::node& node) {
  const SourcePosition position = positionOf(node);
  const std::optional<int64_t> count = node.value_exact<int64_t>();
  if (count && (*count == 1 || *count == 2)) return {static_cast<int32_t>(*count), position};
  reader.error(position, "answers must be 1 or 2 (answer fields per question)");
  return {1, position};
}

// The digit's value from 0 to 15, or -1 for any other character.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Located<Colour> readBackground(Reader& reader, const toml::node& node) {
  // The fallback colour is the #5A5F96 of the error message: 0x5A = 90, 0x5F = 95, 0x96 = 150.
  Located<Colour> background{{90, 95, 150}, positionOf(node)};
  const std::string written = node.value_exact<std::string>().value_or("");
  uint8_t parts[3] = {};
  bool valid = written.size() == 7 && written[0] == '#';
  // Pair i sits at 1 + 2i and 2 + 2i, behind the '#': for "#5A5F96", i = 0 reads '5' and 'A',
  // which give 5 * 16 + 10 = 90. The first bad digit ends the loop, and the parts are then not
  // used.
  for (int i = 0; valid && i < 3; ++i) {
    const int high = hexDigit(written[1 + 2 * i]);
    const int low = hexDigit(written[2 + 2 * i]);
    valid = high >= 0 && low >= 0;
    parts[i] = static_cast<uint8_t>(high * 16 + low);
  }
  if (!valid) {
    reader.error(background.position, "background must be a colour written #RRGGBB, such as \"#5A5F96\"");
    return background;
  }
  background.value = {parts[0], parts[1], parts[2]};
  return background;
}

Located<bool> readScramble(Reader& reader, const toml::node& node) {
  const SourcePosition position = positionOf(node);
  const std::optional<bool> scramble = node.value_exact<bool>();
  if (!scramble) reader.error(position, "scramble must be true or false");
  // A value of the wrong type falls back to scrambling.
  return {scramble.value_or(true), position};
}

void readCaptions(Reader& reader, const toml::node& node, QuizDescription& quiz) {
  const toml::array* captions = node.as_array();
  if (!captions || captions->size() > kMaxCaptions) {
    reader.error(positionOf(node), "captions must be a list of at most two texts, such as [\"Ville\", \"Pays\"]");
    return;
  }
  // The size check above keeps the loop inside this array. With a single caption the second target
  // stays as it was.
  LocatedText* targets[kMaxCaptions] = {&quiz.answerCaption1, &quiz.answerCaption2};
  for (size_t i = 0; i < captions->size(); ++i) {
    *targets[i] = readText(reader, (*captions)[i], "a caption", TextKind::kText);
  }
}

void readCodes(Reader& reader, const toml::node& node, QuizDescription& quiz) {
  const toml::array* codes = node.as_array();
  if (!codes) {
    reader.error(positionOf(node), "codes must be a list of texts, such as [\"A\", \"AB\"]");
    return;
  }
  // A code that fails its checks is still appended, so the list keeps the length and order of the
  // document, which checkCodeCount relies on.
  for (const toml::node& code : *codes) quiz.codes.push_back(readText(reader, code, "a code", TextKind::kCode));
}

// Missing keys leave their fields as constructed, and given() then tells whether a required answer
// was there. Such errors point at the question's table, as there is no key to point at.
QuestionDescription readQuestion(Reader& reader, const toml::table& table, int32_t answersPerQuestion) {
  QuestionDescription question;
  question.position = positionOf(table);
  checkKeys(reader, table, kQuestionKeys, " in a question");
  const auto text = [&](const char* key, LocatedText& target) {
    if (const toml::node* node = table.get(key)) target = readText(reader, *node, key, TextKind::kText);
  };
  const auto path = [&](const char* key, LocatedPath& target) {
    if (const toml::node* node = table.get(key)) target = readPath(reader, *node, key);
  };
  text("answer", question.answer);
  text("answer2", question.answer2);
  text("prompt", question.prompt);
  text("reward", question.reward);
  path("picture", question.picture);
  path("reward_picture", question.rewardPicture);
  path("media", question.media);
  if (!question.answer.given()) reader.error(question.position, "this question has no answer");
  if (answersPerQuestion == 2 && !question.answer2.given()) {
    reader.error(question.position,
                 "this question has no answer2 (write answer2 = \"-\" for a question with one answer)");
  }
  return question;
}

void readQuestions(Reader& reader, const toml::node& node, QuizDescription& quiz) {
  const toml::array* questions = node.as_array();
  // This check is what allows as_table() to be dereferenced below: each element is known to be a
  // table.
  if (!questions || !questions->is_array_of_tables()) {
    reader.error(positionOf(node), "question must be written as [[question]] tables");
    return;
  }
  for (const toml::node& question : *questions) {
    // Tested before reading, so no more than kMaxQuestions are stored. The error points at the
    // first question too many, and leaving the loop keeps it from being repeated for the rest.
    if (quiz.questions.size() == static_cast<size_t>(kMaxQuestions)) {
      reader.error(positionOf(question), "too many questions: " + std::to_string(questions->size()) +
                                             "; the player holds at most " + std::to_string(kMaxQuestions));
      break;
    }
    quiz.questions.push_back(readQuestion(reader, *question.as_table(), quiz.answersPerQuestion.value));
  }
}

// Each code is shown after one more solved question, so codes past the question count never show.
void checkCodeCount(Reader& reader, const QuizDescription& quiz) {
  if (quiz.codes.size() <= quiz.questions.size()) return;
  // The first code without a question: with 3 questions and 5 codes it is codes[3], the fourth.
  // The comparison above guarantees that it exists.
  reader.error(quiz.codes[quiz.questions.size()].position,
               "more codes (" + std::to_string(quiz.codes.size()) + ") than questions (" +
                   std::to_string(quiz.questions.size()) + "): a code is shown after each solved question");
}

// Values are looked up by key, so their order in the document does not matter, but the order of
// the reads below partly does.
QuizDescription readDescription(Reader& reader, const toml::table& root) {
  QuizDescription quiz;
  checkKeys(reader, root, kQuizKeys, "");
  const auto text = [&](const char* key, LocatedText& target) {
    if (const toml::node* node = root.get(key)) target = readText(reader, *node, key, TextKind::kText);
  };
  text("title", quiz.title);
  text("author", quiz.author);
  text("explanation", quiz.explanation);
  // A missing title has no position of its own, so the error goes to the start of the document.
  if (!quiz.title.given()) reader.error({1, 1}, "the quiz has no title: add title = \"...\"");
  if (const toml::node* node = root.get("layout")) quiz.layout = readChoice(reader, *node, "layout", kLayoutNames);
  // Must be read before the questions, which use it to decide whether answer2 is required.
  if (const toml::node* node = root.get("answers")) quiz.answersPerQuestion = readAnswerCount(reader, *node);
  if (const toml::node* node = root.get("captions")) readCaptions(reader, *node, quiz);
  if (const toml::node* node = root.get("reward")) quiz.rewardMode = readChoice(reader, *node, "reward", kRewardModeNames);
  if (const toml::node* node = root.get("background")) quiz.background = readBackground(reader, *node);
  if (const toml::node* node = root.get("codes")) readCodes(reader, *node, quiz);
  if (const toml::node* node = root.get("link")) quiz.link = readLink(reader, *node);
  if (const toml::node* node = root.get("footer")) {
    quiz.footer = readText(reader, *node, "footer", TextKind::kText, kFooterSize - 1);
  }
  if (const toml::node* node = root.get("scramble")) quiz.scramble = readScramble(reader, *node);
  if (const toml::node* node = root.get("question")) readQuestions(reader, *node, quiz);
  // Needs both lists, so it runs after the codes and the questions have been read.
  checkCodeCount(reader, quiz);
  return quiz;
}

}  // namespace

QuizDescription parseQuizDescription(std::string_view written, const std::string& folder,
                                     Diagnostics& diagnostics) {
  // Screening, parsing and the search for characters all work on this same view, so their
  // positions agree.
  const std::string_view document = withoutByteOrderMark(written);
  Reader reader{document, std::filesystem::u8path(folder), diagnostics};
  ScreeningProblem problem;
  if (!screenDescription(document, problem)) {
    reader.error(problem.position, problem.message);
    return {};
  }
  toml::table root;
  try {
    root = toml::parse(document, std::string_view(diagnostics.file));
  } catch (const toml::parse_error& failure) {
    // A syntax error ends the parse, so unlike the checks in readDescription it is reported alone.
    reader.error(positionOf(failure.source()), std::string(failure.description()));
    return {};
  }
  return readDescription(reader, root);
}

QuizDescription loadQuizDescription(const std::string& path, Diagnostics& diagnostics) {
  // Set first, so that a failure to read the file is already reported under its name.
  diagnostics.file = path;
  std::vector<uint8_t> document;
  if (!readFileBytes(path, document)) {
    diagnostics.error({}, "cannot read the file");
    return {};
  }
  // The temporary string lives until the call returns, long enough for the views made of it.
  // Pictures are looked up from the description's own folder; a bare file name gives an empty
  // folder, and so the current directory.
  return parseQuizDescription(std::string(document.begin(), document.end()),
                              std::filesystem::u8path(path).parent_path().u8string(), diagnostics);
}

}  // namespace zorvi
