/*
 * Writes the quiz's starting page as HTML text, appended piece by piece to one string.
 * appendQuizMarkup goes through header, questions and footer in page order, and asks the game
 * which fields, verdicts and rewards show at the start. Small helpers write the tags and escape
 * the values; the quiz's own texts are converted from code page 1252 to UTF-8 on the way. Pictures
 * and media are moved into the string as they are reached, so one set of files serves for one
 * page.
 */
#include "authoring/html/page_markup.h"

#include <cstdio>
#include <utility>

#include "authoring/html/html_text.h"
#include "authoring/pictures/picture_fitting.h"
#include "core/answers/field_map.h"
#include "core/answers/verdict.h"
#include "core/content/link_rule.h"
#include "core/game/game_changes.h"
#include "core/panel/card_geometry.h"
#include "core/panel/colour_rules.h"
#include "core/quiz_facts.h"
#include "core/text/cp1252.h"

namespace zorvi {

namespace {

// The first name a pupil types, for the answers file's name.
constexpr int kNameLength = 40;
constexpr const char* kPlayText = "▶ Lecture";

using Attributes = std::initializer_list<std::pair<const char*, std::string>>;

// `<tag name="value"…`, every value UTF-8 and escaped, left open for what follows (` hidden`, a
// file's address) before its '>'.
void startTag(std::string& out, const char* tag, Attributes attributes) {
  // Only the values are escaped: tag and attribute names go out as they are, so they must be fixed
  // names from the code, not text of the quiz.
  out += '<';
  out += tag;
  for (const auto& [name, value] : attributes) {
    out += ' ';
    out += name;
    out += "=\"";
    out += escapedAsciiHtml(value);
    out += '"';
  }
}

// Also serves for elements without an end tag, such as input, for which closeTag is simply not
// called.
void openTag(std::string& out, const char* tag, Attributes attributes = {}, bool hidden = false) {
  startTag(out, tag, attributes);
  out += hidden ? " hidden>" : ">";
}

// ` src="data:…">`: the file moves into the page.
void endTagWithFile(std::string& out, PageFile& file) {
  out += " src=\"";
  appendDataAddress(out, file);
  out += "\">";
}

void closeTag(std::string& out, const char* tag) {
  out += "</";
  out += tag;
  out += '>';
}

// A code page 1252 text as the text of an element.
void appendText(std::string& out, const std::string& cp1252) { out += escapedAsciiHtml(cp1252ToUtf8(cp1252)); }

// An element holding only a text (UTF-8).
void appendElement(std::string& out, const char* tag, Attributes attributes, const std::string& utf8) {
  openTag(out, tag, attributes);
  out += escapedAsciiHtml(utf8);
  closeTag(out, tag);
}

// Attribute values and appendElement take UTF-8, so quiz texts pass through here first; appendText
// converts by itself and must be given the code page 1252 text.
std::string utf8(const std::string& cp1252) { return cp1252ToUtf8(cp1252); }

// A text of blanks alone gives an empty one; without that test, substr would be called with npos
// and throw.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The label encloses its input, which ties the two together without a `for` attribute.
void appendPupil(std::string& out) {
  openTag(out, "label", {{"class", "pupil"}});
  out += escapedAsciiHtml("Prénom ");
  openTag(out, "input", {{"type", "text"}, {"id", "pupil-name"}, {"maxlength", std::to_string(kNameLength)},
                         {"autocomplete", "given-name"}, {"spellcheck", "false"}});
  closeTag(out, "label");
}

void appendActions(std::string& out, QuizLayout layout) {
  openTag(out, "div", {{"class", "actions"}});
  // The box that hides solved cards is written for the layouts with pictures alone, so whatever
  // looks it up by its id must accept that it is absent.
  if (layoutShowsPictures(layout)) {
    openTag(out, "label", {{"class", "hide-solved"}});
    openTag(out, "input", {{"type", "checkbox"}, {"id", "hide-solved"}, {"data-action", "hide"}});
    out += " Cacher";
    closeTag(out, "label");
  }
  appendElement(out, "button", {{"type", "button"}, {"data-action", "save"}}, "Sauver");
  appendElement(out, "button", {{"type", "button"}, {"data-action", "open"}}, "Ouvrir");
  // The file chooser stays hidden, from screen readers too; the visible way to it is the "Ouvrir"
  // button.
  openTag(out, "input", {{"type", "file"}, {"accept", ".txt,text/plain"}, {"hidden", ""}, {"aria-hidden", "true"},
                         {"data-action", "file"}});
  appendElement(out, "button", {{"type", "button"}, {"data-action", "restart"}}, "Recommencer");
  closeTag(out, "div");
}

// Only web and mail links open; anything else is shown as plain text.
void appendAbout(std::string& out, const std::string& link, const std::string& author) {
  openTag(out, "div", {{"class", "about"}});
  // The link becomes an href only after this test, since escaping alone would not stop an address
  // such as javascript: from running. An empty link writes nothing.
  if (!link.empty() && isWebOrMailLink(link)) {
    appendElement(out, "a", {{"class", "link"}, {"href", utf8(link)}, {"rel", "noopener noreferrer"},
                             {"target", "_blank"}}, utf8(link));
  } else if (!link.empty()) {
    appendElement(out, "p", {{"class", "link"}}, utf8(link));
  }
  if (!author.empty()) appendElement(out, "p", {{"class", "author"}}, "Par : " + utf8(author));
  closeTag(out, "div");
}

void appendHeader(std::string& out, const QuizDescription& description, const PageTexts& texts, const QuizGame& game) {
  openTag(out, "header");
  openTag(out, "div", {{"class", "score-block"}});
  appendElement(out, "p", {{"class", "score"}}, utf8(game.score()));
  openTag(out, "label", {{"class", "code-caption"}});
  out += "Code : ";
  appendElement(out, "output", {{"class", "code"}, {"aria-label", "Code"}}, utf8(trimmed(game.code())));
  closeTag(out, "label");
  closeTag(out, "div");
  openTag(out, "div", {{"class", "titles"}});
  appendElement(out, "h1", {}, utf8(description.title.value));
  if (!description.explanation.value.empty()) {
    appendElement(out, "p", {{"class", "explanation"}}, utf8(description.explanation.value));
  }
  closeTag(out, "div");
  appendPupil(out);
  appendActions(out, description.layout.value);
  appendAbout(out, texts.link, description.author.value);
  // Empty and hidden at first, a place kept for messages that come later.
  appendElement(out, "p", {{"class", "notice"}, {"role", "alert"}, {"hidden", ""}}, "");
  // What a screen reader is told of a change: one message at a time, from one live region.
  appendElement(out, "p", {{"class", "announcer"}, {"role", "status"}}, "");
  closeTag(out, "header");
}

// Field f's input and verdict, as the game has them. The verdict of a field the game does not
// show (a second answer of "-") is hidden, and so is the input, or the line it stands on.
void appendField(std::string& out, const QuizGame& game, int f, const std::string& name, bool inputHidden) {
  // The two hidden states are separate because a row hides input and verdict one by one, while a
  // card hides the whole line around them and passes false for the input.
  const bool hidden = !game.fieldShown(f);
  // Field numbers run through the whole quiz, not per question, so these ids stay unique in the
  // page, and aria-describedby finds the verdict of its own input.
  const std::string verdictId = "verdict-" + std::to_string(f);
  openTag(out, "input", {{"type", "text"}, {"id", "field-" + std::to_string(f)},
                         {"maxlength", std::to_string(kAnswerFieldLength)}, {"autocomplete", "off"},
                         {"autocapitalize", "off"}, {"spellcheck", "false"}, {"aria-label", name},
                         {"aria-describedby", verdictId}, {"data-field", std::to_string(f)}}, inputHidden);
  // Not a live region itself: the announcer says what changed, once.
  const Verdict verdict = game.verdict(f);
  openTag(out, "output", {{"class", "verdict"}, {"id", verdictId}, {"aria-live", "off"},
                          {"data-colour", verdictColourName(verdictColour(verdict))}}, hidden);
  appendText(out, verdictText(verdict));
  closeTag(out, "output");
}

void appendRow(std::string& out, const QuizGame& game, const QuestionDescription& question, int j) {
  const std::string prompt = utf8(question.prompt.value);
  openTag(out, "li", {{"class", "row"}});
  appendElement(out, "span", {{"class", "number"}}, std::to_string(j) + ".");
  appendElement(out, "span", {{"class", "prompt"}, {"id", "prompt-" + std::to_string(j)}}, prompt);
  // Fields are found by asking each one which question it belongs to, so a row gets one input or
  // several without assuming how they are numbered.
  for (int f = 1; f <= game.fieldCount(); ++f) {
    if (fieldAnswer(game.quiz(), f).question != j) continue;
    appendField(out, game, f, "Question " + std::to_string(j) + " : " + prompt, !game.fieldShown(f));
  }
  closeTag(out, "li");
}

// The card's picture at the size the game draws it, so that nothing moves once it is decoded.
void appendPicture(std::string& out, std::optional<PageFile>& picture, int j) {
  openTag(out, "div", {{"class", "picture-box"}});
  startTag(out, "img", {{"class", "picture"}, {"alt", "Image de la carte " + std::to_string(j)}});
  // A card without a picture still gets its img, with no src, so every card in a picture layout
  // has the same elements.
  if (!picture.has_value()) {
    out += '>';
  } else {
    FittedSize shown{};
    // The size has to be read before endTagWithFile, which empties the bytes. When it cannot be
    // read, the image goes in without width and height.
    if (shownPictureSize(picture->bytes, kCardWidth, shown)) {
      out += " width=\"" + std::to_string(shown.width) + "\" height=\"" + std::to_string(shown.height) + "\"";
    }
    endTagWithFile(out, *picture);
  }
  closeTag(out, "div");
}

// The browser's own controls would be five or six Tab stops: one button plays and stops.
void appendMedia(std::string& out, QuestionFiles& files, int j, int player) {
  // The caller has checked that the card has media; here it is dereferenced without a test.
  const char* tag = files.video ? "video" : "audio";
  const std::string name = "Carte " + std::to_string(j);
  openTag(out, "div", {{"class", std::string("media-box ") + tag}});
  startTag(out, tag, {{"preload", "metadata"}, {"aria-label", name}});
  endTagWithFile(out, *files.media);
  closeTag(out, tag);
  closeTag(out, "div");
  // The button is tied to its player by number alone, and both carry the card's name for screen
  // readers.
  appendElement(out, "button", {{"type", "button"}, {"class", "play"}, {"data-action", "play"},
                                {"data-player", std::to_string(player)}, {"aria-label", name},
                                {"aria-pressed", "false"}}, kPlayText);
}

void appendCard(std::string& out, const QuizDescription& description, const QuizGame& game, QuestionFiles& files,
                int j, int& players) {
  openTag(out, "li", {{"class", "card"}});
  const QuizLayout layout = description.layout.value;
  if (layoutShowsPictures(layout)) {
    appendPicture(out, files.picture, j);
  } else if (files.media.has_value()) {
    // The number counts players, not cards: if only cards 1 and 3 have media, they get players 0
    // and 1. It is passed by reference so that it runs on from card to card.
    appendMedia(out, files, j, players++);
  }
  appendElement(out, "span", {{"class", "number"}}, std::to_string(j) + ".");
  const bool captioned = description.answersPerQuestion.value == 2;
  int index = 0;
  for (int f = 1; f <= game.fieldCount(); ++f) {
    if (fieldAnswer(game.quiz(), f).question != j) continue;
    // index counts the fields of this card alone: the first takes answerCaption1, the next
    // answerCaption2. With one answer per question, no caption is written and the input is named
    // by its card only.
    const std::string caption =
        captioned ? utf8((index++ == 0 ? description.answerCaption1 : description.answerCaption2).value) : "";
    // Hiding the line takes the caption away with the input; otherwise a caption would stand
    // beside nothing.
    openTag(out, "div", {{"class", "answer"}}, !game.fieldShown(f));
    if (!caption.empty()) appendElement(out, "span", {{"class", "caption"}}, caption);
    const std::string card = "Carte " + std::to_string(j);
    appendField(out, game, f, caption.empty() ? card : card + ", " + caption, false);
    closeTag(out, "div");
  }
  // Its text, where it has one, is there from the start, hidden until the game shows it.
  openTag(out, "p", {{"class", "reward"}}, !game.rewardLabelShown(j));
  // The paragraph is written even when the card has no reward text, so that each card has one.
  if (game.hasRewardLabel(j)) appendText(out, game.rewardLabelText(j));
  closeTag(out, "p");
  closeTag(out, "li");
}

// Eight characters hold exactly '#', six digits and the closing zero, for components up to 255:
// 255, 128, 0 gives #FF8000.
std::string colourText(const Colour& colour) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return hex;
}

}  // namespace

// Outside the list layout, `files` must hold an entry for every question, in the same order, as it
// is indexed without a check. The list layout leaves it untouched.
void appendQuizMarkup(std::string& out, const QuizDescription& description, const PageTexts& texts,
                      const QuizGame& game, std::vector<QuestionFiles>& files) {
  appendHeader(out, description, texts, game);
  const QuizLayout layout = description.layout.value;
  const bool list = layout == QuizLayout::list;
  openTag(out, "main", {{"class", std::string("layout-") + layoutName(layout)}});
  openTag(out, "ol", {{"class", list ? "rows" : "cards"}});
  int players = 0;
  for (size_t q = 0; q < description.questions.size(); ++q) {
    // Questions count from 1 in the game and in the ids, from 0 in the vectors.
    const int j = static_cast<int>(q) + 1;
    if (list) {
      appendRow(out, game, description.questions[q], j);
    } else {
      appendCard(out, description, game, files[q], j, players);
    }
  }
  closeTag(out, "ol");
  closeTag(out, "main");
  appendElement(out, "footer", {}, utf8(texts.footer));
}

// Starts with a space because pageHead writes it directly after "<body". Both values are built
// here from hex digits or constants, so they need no escaping.
std::string bodyColourAttributes(const QuizDescription& description) {
  const Colour& background = description.background.value;
  const bool black = blackTextOnPage(background.red, background.green, background.blue);
  return " bgcolor=\"" + colourText(background) + "\" text=\"" + (black ? "#000000" : "#FFFFFF") + "\"";
}

}  // namespace zorvi
