/*
 * Builds JSON by appending to a single string. JsonList writes the brackets and commas, the small
 * writers each fill one array, and the public functions put those arrays and the plain values into
 * one object. Nesting relies on scope: an inner list closes itself when its block ends, before the
 * outer list writes again. Texts pass through quoted, which converts them to UTF-8 and escapes
 * them, while numbers and booleans go in bare.
 */
#include "core/game/game_json.h"

#include <cstdio>

#include "core/answers/field_map.h"
#include "core/text/typed_text.h"
#include "core/panel/card_geometry.h"
#include "core/pictures/fit_size.h"

namespace zorvi {

namespace {

// A code page 1252 text as a JSON string.
std::string quoted(std::string_view cp1252) { return jsonString(cp1252ToUtf8(cp1252)); }

const char* boolean(bool value) { return value ? "true" : "false"; }

// Members are written `"name":value`, separated by commas, inside the braces or brackets.
class JsonList {
 public:
  // Opens the bracket at once and remembers its partner, which the destructor writes. The list's
  // scope therefore decides where the bracket closes.
  JsonList(std::string& out, char open) : out_(out), close_(open == '{' ? '}' : ']') { out_ += open; }
  ~JsonList() { out_ += close_; }
  JsonList(const JsonList&) = delete;
  JsonList& operator=(const JsonList&) = delete;

  // Writes the comma due before each entry but the first and returns the output, to which the
  // caller must append exactly one value.
  std::string& item() {
    if (!first_) out_ += ',';
    first_ = false;
    return out_;
  }
  // The name goes in without escaping, so it must hold no quotes, backslashes or control
  // characters.
  std::string& member(const char* name) { return item() += std::string("\"") + name + "\":"; }

 private:
  // Nested lists share this string, which must outlive them all.
  std::string& out_;
  char close_;
  bool first_ = true;
};

void writeVerdicts(std::string& out, const std::vector<VerdictShown>& verdicts) {
  JsonList list(out, '[');
  for (const VerdictShown& shown : verdicts) {
    // Destroyed at the end of each pass, so its closing brace lands before the next pass adds a
    // comma.
    JsonList item(list.item(), '{');
    item.member("field") += std::to_string(shown.field);
    item.member("verdict") += quoted(verdictText(shown.verdict));
    item.member("colour") += quoted(verdictColourName(verdictColour(shown.verdict)));
  }
}

void writeFieldTexts(std::string& out, const std::vector<FieldTextSet>& texts) {
  JsonList list(out, '[');
  for (const FieldTextSet& set : texts) {
    JsonList item(list.item(), '{');
    item.member("field") += std::to_string(set.field);
    item.member("text") += quoted(set.text);
  }
}

void writeNumbers(std::string& out, const std::vector<int>& numbers) {
  JsonList list(out, '[');
  // For 1 and 3 the output grows as [ then 1 then ,3 then ]; with no numbers it is [].
  for (int number : numbers) list.item() += std::to_string(number);
}

void writeRewardLabels(std::string& out, const std::vector<RewardLabelShown>& labels) {
  JsonList list(out, '[');
  for (const RewardLabelShown& label : labels) {
    JsonList item(list.item(), '{');
    item.member("question") += std::to_string(label.question);
    item.member("shown") += boolean(label.shown);
  }
}

void writeCardShifts(std::string& out, const std::vector<CardShift>& shifts) {
  JsonList list(out, '[');
  for (const CardShift& shift : shifts) {
    JsonList item(list.item(), '{');
    item.member("kind") += quoted(cardShiftName(shift.kind));
    item.member("question") += std::to_string(shift.question);
    item.member("amount") += std::to_string(shift.amount);
    item.member("sign") += std::to_string(shift.sign);
  }
}

void writeFields(std::string& out, const QuizGame& game) {
  JsonList list(out, '[');
  // Runs over the fields of the whole quiz, including ones the game has not made yet.
  for (int f = 1; f <= game.fieldCount(); ++f) {
    JsonList item(list.item(), '{');
    item.member("field") += std::to_string(f);
    item.member("question") += std::to_string(fieldAnswer(game.quiz(), f).question);
    item.member("text") += quoted(game.fieldText(f));
    item.member("verdict") += quoted(verdictText(game.verdict(f)));
    item.member("colour") += quoted(verdictColourName(verdictColour(game.verdict(f))));
    // False for a second field whose accepted answer is "-"; it is still listed, so field numbers
    // have no gaps.
    item.member("shown") += boolean(game.fieldShown(f));
  }
}

void writeQuestions(std::string& out, const QuizGame& game) {
  JsonList list(out, '[');
  for (int j = 1; j <= panelQuestionCount(game.quiz()); ++j) {
    JsonList item(list.item(), '{');
    item.member("question") += std::to_string(j);
    // Stays true once earned, even if an answer is later changed to a wrong one.
    item.member("solved") += boolean(game.solved(j));
    item.member("right") += boolean(game.questionRight(j));
    // The bare null marks a card without a label, as distinct from a label with empty text, which
    // comes out as "".
    item.member("rewardLabel") += game.hasRewardLabel(j) ? quoted(game.rewardLabelText(j)) : "null";
    item.member("rewardLabelShown") += boolean(game.rewardLabelShown(j));
    item.member("rewardPicture") += boolean(game.rewardPictureShown(j));
    item.member("card") += std::to_string(game.cardState(j));
  }
}

}  // namespace

std::string jsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    // Where char is signed, the bytes of a UTF-8 letter are negative and would pass for control
    // characters: 0xC3, the first byte of é, would be -61.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string changesJson(const GameChanges& changes) {
  std::string out;
  {
    // The inner block makes the destructor add the closing brace before the return. Without it,
    // the returned string could be moved out while still unclosed.
    JsonList object(out, '{');
    writeFieldTexts(object.member("texts"), changes.fieldTexts);
    writeVerdicts(object.member("verdicts"), changes.verdicts);
    writeNumbers(object.member("solved"), changes.solvedQuestions);
    writeNumbers(object.member("rewardPictures"), changes.rewardPictures);
    writeRewardLabels(object.member("rewardLabels"), changes.rewardLabels);
    writeCardShifts(object.member("cardShifts"), changes.cardShifts);
    // When this is false, score and code are empty strings that mean no change, not a blank score,
    // so a reader must check it first.
    object.member("recounted") += boolean(changes.recounted);
    object.member("score") += quoted(changes.score);
    object.member("code") += quoted(changes.code);
    object.member("contentHeight") += std::to_string(changes.contentHeight);
  }
  return out;
}

std::string fittedPictureJson(int width, int height) {
  // The same constant is given for both sides, so the box is square.
  const FittedSize fitted = fitSize(width, height, kCardWidth, kCardWidth);
  std::string out;
  {
    JsonList object(out, '{');
    object.member("width") += std::to_string(fitted.width);
    object.member("height") += std::to_string(fitted.height);
  }
  return out;
}

std::string gameStateJson(const QuizGame& game) {
  std::string out;
  {
    JsonList object(out, '{');
    // Layout and reward go out as their numbers, not as names.
    object.member("layout") += std::to_string(static_cast<uint32_t>(game.layout()));
    object.member("reward") += std::to_string(static_cast<int32_t>(game.reward()));
    writeFields(object.member("fields"), game);
    writeQuestions(object.member("questions"), game);
    object.member("score") += quoted(game.score());
    // Follows the current verdicts, so it can be lower than the number of questions marked solved
    // above.
    object.member("solvedCount") += std::to_string(game.solvedCount());
    object.member("questionCount") += std::to_string(game.quiz().questionCount);
    object.member("code") += quoted(game.code());
    object.member("contentHeight") += std::to_string(game.contentHeight());
  }
  return out;
}

}  // namespace zorvi
