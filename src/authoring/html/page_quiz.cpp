#include "authoring/html/page_quiz.h"

#include <memory>
#include <optional>

#include "authoring/files/file_formats.h"
#include "authoring/html/base64.h"
#include "authoring/html/html_text.h"
#include "authoring/html/page_markup.h"
#include "authoring/language/translation.h"
#include "authoring/packing/file_packing.h"
#include "authoring/packing/player_block.h"
#include "authoring/packing/quiz_packing.h"
#include "core/content/content_writer.h"
#include "core/game/game_json.h"
#include "core/game/quiz_game.h"
#include "core/pictures/picture_scramble.h"
#include "core/text/cp1252.h"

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

void addFiles(const QuizDescription& description, RunTool run, std::vector<QuestionFiles>& files, PageQuiz& page,
              Diagnostics& diagnostics, PreparedPictures* remembered) {
  PackedQuiz packed;
  packQuestionFiles(description, run, packed, diagnostics, remembered);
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

// What the markup and the JSON take at most besides their files: texts of 259 characters, each
// escaped to 6 bytes at worst, for the quiz's own and a few per question (each card's in its
// attributes too), the markup's own tags, and the content streams in base64.
size_t pageSizeBound(const std::vector<QuestionFiles>& files, size_t streamBytes) {
  size_t bound = 8192 + 2 * base64Size(streamBytes) + (16 + 8 * files.size()) * 260 * 6 + 2048 * files.size();
  for (const QuestionFiles& question : files) {
    for (const std::optional<PageFile>* file : {&question.picture, &question.rewardPicture, &question.media}) {
      if (file->has_value()) bound += (*file)->mime.size() + 32 + base64Size((*file)->bytes.size());
    }
  }
  return bound;
}

// A reward picture as the quiz's data carries it: shown only once earned, it is read by the script
// after the first screen.
void appendRewardPicture(std::string& json, std::optional<PageFile>& file) {
  if (!file.has_value()) {
    json += "null";
    return;
  }
  json += '"';
  appendDataAddress(json, *file);
  json += '"';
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
                  Diagnostics& diagnostics, bool platform,
                  PreparedPictures* remembered) {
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
  addFiles(description, run, files, page, diagnostics, remembered);
  if (diagnostics.hasErrors()) return;

  const LinkAndFooter defaults = defaultLinkAndFooter();
  const PageTexts texts{description.link.given() ? description.link.value : defaults.link,
                        description.footer.given() ? description.footer.value : defaults.footer};
  // The game as it starts, before any answer is restored: what the page shows until its script runs.
  QuizGame game(*quiz);
  game.start(nullptr, 0);
  const size_t bound = pageSizeBound(files, content.size() + codes.size() + answerLists.size());
  page.title = cp1252ToUtf8(description.title.value);
  page.bodyColours = bodyColourAttributes(description);
  page.markup.reserve(bound);
  appendQuizMarkup(page.markup, description, texts, game, files);
  // Reserved whole, so that a page of large files is never copied as it grows.
  std::string json;
  json.reserve(bound);
  json += "{\"name\":" + safeInScript(asciiScript(jsonString(name)));
  json += ",\"mastery\":" + std::to_string(description.mastery.value);
  json += std::string(",\"platform\":") + (platform ? "true" : "false");
  json += ",\"rewardPictures\":[";
  for (size_t q = 0; q < description.questions.size(); ++q) {
    if (q > 0) json += ',';
    appendRewardPicture(json, files[q].rewardPicture);
  }
  json += "],\"content\":\"" + base64Encode(content) + "\",\"codes\":\"" + base64Encode(codes) +
          "\",\"answerLists\":\"" + base64Encode(answerLists) + "\"}";
  page.json = std::move(json);
}

}  // namespace zorvi
