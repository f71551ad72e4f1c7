#include "authoring/html/page_quiz.h"

#include <cstdio>
#include <memory>
#include <optional>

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

// JSON may hold "</script>" inside a text; as \u003c it cannot end the script that carries it.
std::string safeInScript(const std::string& json) {
  std::string safe;
  safe.reserve(json.size());
  for (char c : json) {
    if (c == '<') {
      safe += "\\u003c";
    } else {
      safe += c;
    }
  }
  return safe;
}

std::string text(const std::string& cp1252) { return safeInScript(jsonString(cp1252ToUtf8(cp1252))); }

// A picture or sound the page carries, as a data address once the JSON is written.
struct PageFile {
  std::string mime;
  std::vector<uint8_t> bytes;
};

// `"data:MIME;base64,..."`, encoded where it stands in the JSON (base64 needs no escaping), and
// the file's bytes given back: a file of 100 MB is never held in more than its bytes and its text.
void appendDataAddress(std::string& json, PageFile& file) {
  json += "\"data:" + file.mime + ";base64,";
  appendBase64(json, file.bytes);
  json += '"';
  std::vector<uint8_t>().swap(file.bytes);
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
PageFile plainPicture(PackedResource& packed) {
  PageFile file{"", std::move(packed.resource.data)};
  const bool oleKind = packed.resource.type == ResourceName::named(kMediaResourceType);  // not a PNG
  if (oleKind && packed.resource.name.id > kScrambledPictureThreshold) unscramblePicture(file.bytes.data(), file.bytes.size());
  file.mime = pictureMime(pictureFormatOf(file.bytes));
  return file;
}

// The files of each question.
struct QuestionFiles {
  std::optional<PageFile> picture;
  std::optional<PageFile> rewardPicture;
  std::optional<PageFile> media;
  bool video = false;
};

void addFiles(const QuizDescription& description, RunTool run, std::vector<QuestionFiles>& files, PageQuiz& page,
              Diagnostics& diagnostics) {
  PackedQuiz packed;
  packQuestionFiles(description, run, packed, diagnostics);
  for (PackedResource& resource : packed.resources) {
    QuestionFiles& question = files[static_cast<size_t>(resource.question) - 1];
    if (resource.kind == PackedKind::kMedia) {
      PageMedia media;
      std::string error;
      const SourcePosition where = description.questions[static_cast<size_t>(resource.question) - 1].media.position;
      if (!mediaForPage(std::move(resource.resource.data), description.layout.value == QuizLayout::video, run, media,
                        error)) {
        diagnostics.error(where, tr("question {}: media {} cannot go into a page: {}", resource.question,
                                    resource.file, error));
        continue;
      }
      page.fileBytes += media.bytes.size();
      question.media = PageFile{media.mime, std::move(media.bytes)};
      question.video = media.video;
      if (!media.converted.empty()) page.notes.push_back(resource.file + ": " + media.converted);
      continue;
    }
    PageFile picture = plainPicture(resource);
    page.fileBytes += picture.bytes.size();
    (resource.kind == PackedKind::kPicture ? question.picture : question.rewardPicture) = std::move(picture);
  }
}

// What the JSON takes at most besides its files: texts of 259 characters, each escaped to 6 bytes
// at worst, for the quiz's own and three per question, and the content streams in base64.
size_t jsonSizeBound(const std::vector<QuestionFiles>& files, size_t streamBytes) {
  size_t bound = 4096 + 2 * base64Size(streamBytes) + (16 + 4 * files.size()) * 260 * 6;
  for (const QuestionFiles& question : files) {
    for (const std::optional<PageFile>* file : {&question.picture, &question.rewardPicture, &question.media}) {
      if (file->has_value()) bound += (*file)->mime.size() + 32 + base64Size((*file)->bytes.size());
    }
  }
  return bound;
}

void appendFile(std::string& json, std::optional<PageFile>& file) {
  if (file.has_value()) {
    appendDataAddress(json, *file);
  } else {
    json += "null";
  }
}

std::string colourText(const Colour& colour) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return hex;
}

}  // namespace

// The media that would stop zorvi html: a kind no browser plays that cannot be converted here.
void checkPageMedia(const QuizDescription& description, const PackedQuiz& packed, RunTool run,
                    Diagnostics& diagnostics) {
  for (const PackedResource& resource : packed.resources) {
    std::string why;
    if (resource.kind != PackedKind::kMedia || canConvertForPage(resource.resource.data, run, why)) continue;
    const QuestionDescription& question = description.questions[static_cast<size_t>(resource.question) - 1];
    diagnostics.warning(question.media.position, tr("question {}: media {}: zorvi html cannot put it into a page: {}",
                                                    resource.question, resource.file, why));
  }
}

void makePageQuiz(const QuizDescription& description, const std::string& name, RunTool run, PageQuiz& page,
                  Diagnostics& diagnostics, bool platform) {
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
  // Reserved whole, so that a page of large files is never copied as it grows.
  std::string json;
  json.reserve(jsonSizeBound(files, content.size() + codes.size() + answerLists.size()));
  json += "{\"name\":" + safeInScript(jsonString(name));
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
  json += ",\"mastery\":" + std::to_string(description.mastery.value);
  json += std::string(",\"platform\":") + (platform ? "true" : "false");
  json += ",\"questions\":[";
  for (size_t q = 0; q < description.questions.size(); ++q) {
    if (q > 0) json += ',';
    json += "{\"prompt\":" + text(description.questions[q].prompt.value) + ",\"picture\":";
    appendFile(json, files[q].picture);
    json += ",\"rewardPicture\":";
    appendFile(json, files[q].rewardPicture);
    json += ",\"media\":";
    if (files[q].media.has_value()) {
      json += "{\"src\":";
      appendDataAddress(json, *files[q].media);
      json += std::string(",\"kind\":\"") + (files[q].video ? "video" : "audio") + "\"}";
    } else {
      json += "null";
    }
    json += "}";
  }
  json += "],\"content\":\"" + base64Encode(content) + "\",\"codes\":\"" + base64Encode(codes) +
          "\",\"answerLists\":\"" + base64Encode(answerLists) + "\"}";
  page.json = std::move(json);
}

}  // namespace zorvi
