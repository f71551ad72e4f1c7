#include "authoring/html/page_quiz.h"

#include <cstdio>
#include <memory>

#include "authoring/files/file_formats.h"
#include "authoring/html/base64.h"
#include "authoring/language/translation.h"
#include "authoring/packing/file_packing.h"
#include "authoring/packing/player_block.h"
#include "authoring/packing/quiz_packing.h"
#include "core/content/content_writer.h"
#include "core/content/link_rule.h"
#include "core/game/game_json.h"
#include "core/pictures/picture_scramble.h"
#include "core/text/typed_text.h"
#include "authoring/language/translation.h"

namespace zorvi {

namespace {

std::string text(const std::string& cp1252) { return jsonString(utf8FromCp1252(cp1252)); }

std::string dataAddress(const char* mime, const std::vector<uint8_t>& bytes) {
  return jsonString(std::string("data:") + mime + ";base64," + base64Encode(bytes));
}

const char* pictureMime(PictureFormat format) {
  switch (format) {
    case PictureFormat::kJpeg: return "image/jpeg";
    case PictureFormat::kBmp: return "image/bmp";
    case PictureFormat::kGif: return "image/gif";
    case PictureFormat::kPng: return "image/png";
    case PictureFormat::kUnknown: break;
  }
  return "application/octet-stream";
}

// The picture as the player reads it: reward pictures of the OLE kinds are stored scrambled.
std::vector<uint8_t> plainPicture(const PackedResource& packed) {
  std::vector<uint8_t> bytes = packed.resource.data;
  const bool oleKind = packed.resource.type == ResourceName::named(kMediaResourceType);  // not a PNG
  if (oleKind && packed.resource.name.id > kScrambledPictureThreshold) unscramblePicture(bytes.data(), bytes.size());
  return bytes;
}

// The files of each question, as members of its JSON object.
struct QuestionFiles {
  std::string picture = "null";
  std::string rewardPicture = "null";
  std::string media = "null";
};

void addFiles(const QuizDescription& description, RunTool run, std::vector<QuestionFiles>& files, PageQuiz& page,
              Diagnostics& diagnostics) {
  PackedQuiz packed;
  packQuestionFiles(description, run, packed, diagnostics);
  for (const PackedResource& resource : packed.resources) {
    QuestionFiles& question = files[static_cast<size_t>(resource.question) - 1];
    if (resource.kind == PackedKind::kMedia) {
      PageMedia media;
      std::string error;
      const SourcePosition where = description.questions[static_cast<size_t>(resource.question) - 1].media.position;
      if (!mediaForPage(resource.resource.data, description.layout.value == QuizLayout::video, run, media, error)) {
        diagnostics.error(where, tr("question {}: media {} cannot go into a page: {}", resource.question,
                                    resource.file, error));
        continue;
      }
      question.media = "{\"src\":" + dataAddress(media.mime.c_str(), media.bytes) + ",\"kind\":\"" +
                       (media.video ? "video" : "audio") + "\"}";
      page.fileBytes += media.bytes.size();
      if (!media.converted.empty()) page.notes.push_back(resource.file + ": " + media.converted);
      continue;
    }
    const std::vector<uint8_t> bytes = plainPicture(resource);
    std::string& slot = resource.kind == PackedKind::kPicture ? question.picture : question.rewardPicture;
    slot = dataAddress(pictureMime(pictureFormatOf(bytes)), bytes);
    page.fileBytes += bytes.size();
  }
}

std::string colourText(const Colour& colour) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return hex;
}

// JSON may hold "</script>" inside a text; as \u003c it cannot end the script that carries it.
std::string safeInScript(const std::string& json) {
  std::string safe;
  safe.reserve(json.size());
  for (char c : json) safe += c == '<' ? std::string("\\u003c") : std::string(1, c);
  return safe;
}

}  // namespace

void makePageQuiz(const QuizDescription& description, const std::string& name, RunTool run, PageQuiz& page,
                  Diagnostics& diagnostics) {
  // The record holds 96 codes of 260 bytes: too large for the stack.
  const auto quiz = std::make_unique<QuizModel>();
  fillQuizModel(description, *quiz);
  std::vector<uint8_t> content;
  std::vector<uint8_t> codes;
  std::vector<uint8_t> answerLists;
  const WriteResult written = writeQuizContent(*quiz, content);
  if (written != WriteResult::kOk || writeCodeList(*quiz, codes) != WriteResult::kOk) {
    diagnostics.error({}, tr("the quiz cannot be written: {}", tr(writeResultText(written))));
    return;
  }
  // As in the player: a quiz of single answers carries no lists.
  if (hasOtherAnswers(*quiz)) {
    const WriteResult lists = writeAnswerLists(*quiz, answerLists);
    if (lists != WriteResult::kOk) {
      diagnostics.error({}, tr("the accepted answers cannot be written: {}", writeResultText(lists)));
      return;
    }
  }
  std::vector<QuestionFiles> files(description.questions.size());
  addFiles(description, run, files, page, diagnostics);
  if (diagnostics.hasErrors()) return;

  const LinkAndFooter defaults = defaultLinkAndFooter();
  const std::string link = description.link.given() ? description.link.value : defaults.link;
  const std::string footer = description.footer.given() ? description.footer.value : defaults.footer;
  std::string json = "{\"name\":" + jsonString(name);
  json += ",\"title\":" + text(description.title.value);
  json += ",\"author\":" + text(description.author.value);
  json += ",\"explanation\":" + text(description.explanation.value);
  json += ",\"link\":" + text(link);
  json += std::string(",\"linkOpens\":") + (isWebOrMailLink(link) ? "true" : "false");
  json += ",\"footer\":" + text(footer);
  json += ",\"background\":" + jsonString(colourText(description.background.value));
  json += ",\"layout\":" + jsonString(layoutName(description.layout.value));
  json += ",\"answers\":" + std::to_string(description.answersPerQuestion.value);
  json += ",\"captions\":[" + text(description.answerCaption1.value) + "," + text(description.answerCaption2.value) + "]";
  json += ",\"questions\":[";
  for (size_t q = 0; q < description.questions.size(); ++q) {
    if (q > 0) json += ',';
    json += "{\"prompt\":" + text(description.questions[q].prompt.value) + ",\"picture\":" + files[q].picture +
            ",\"rewardPicture\":" + files[q].rewardPicture + ",\"media\":" + files[q].media + "}";
  }
  json += "],\"content\":\"" + base64Encode(content) + "\",\"codes\":\"" + base64Encode(codes) +
          "\",\"answerLists\":\"" + base64Encode(answerLists) + "\"}";
  page.json = safeInScript(json);
}

}  // namespace zorvi
