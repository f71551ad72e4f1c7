/*
 * Reads a quiz back out of a built player: it lists the quiz's resources, decodes the content
 * stream into the QuizModel, and lets that record's layout, reward mode and question count decide
 * which files to look for. Without readable content the whole run fails with a message in error.
 * Missing or unreadable codes, unreadable answer lists and a missing link only add a note, and the
 * rest is still unpacked. File data is moved out of the resource list, so the files come last.
 */
#include "authoring/packing/quiz_unpacking.h"

#include <optional>

#include "authoring/description/quiz_description.h"
#include "authoring/files/file_formats.h"
#include "authoring/language/translation.h"
#include "authoring/packing/quiz_packing.h"
#include "authoring/pe/pe_resources.h"
#include "core/content/content_format.h"
#include "core/content/scramble.h"
#include "core/pictures/picture_scramble.h"
#include "authoring/language/translation.h"
#include "core/quiz_facts.h"

namespace zorvi {

namespace {

const ResourceName kImg = ResourceName::named(kMediaResourceType);
const ResourceName kRcData = ResourceName::number(kResourceTypeRcData);

const ResourceName kPatch = ResourceName::named(kContentResourceType);

bool isQuestionFileId(uint16_t id) {
  // Question numbers start at 1, so the base itself is no question's identifier: question 1 has
  // base + 1 and the last possible one base + kMaxQuestions.
  const auto within = [id](int base) { return id > base && id <= base + kMaxQuestions; };
  return within(kQuestionMediaResourceBase) || within(kRewardPictureResourceBase);
}

// Unpacking copies out only what a quiz holds: its two streams and its questions' files.
bool isQuizResource(const ResourceName& type, const ResourceName& name) {
  // The quiz's resources are known by number; one named by text is turned away before its id is
  // looked at.
  if (!name.text.empty()) return false;
  if (type == kPatch) {
    return name.id == kQuizContentResource || name.id == kCodeListResource || name.id == kAnswerListsResource;
  }
  // Both types are let through because a question's picture may be stored under either;
  // unpackPicture decides which one counts.
  return (type == kImg || type == kRcData) && isQuestionFileId(name.id);
}

const Resource* findById(const std::vector<Resource>& resources, const ResourceName& type, int id) {
  return findResource(resources, type, ResourceName::number(static_cast<uint16_t>(id)));
}

// Decodes a "PATCH" stream as the player does: as stored, then unscrambled.
bool decodePatch(const std::vector<Resource>& resources, uint16_t id, const char* key, Bytes& decoded,
                 bool& scrambled) {
  const Resource* stored = findById(resources, kPatch, id);
  if (stored == nullptr) return false;
  // A stream that decodes without any key was stored plain, so failing this first try is what
  // marks it as scrambled. The flag is also set for a damaged stream, and means something only
  // when the function returns true.
  scrambled = lzwDecode(stored->data.data(), stored->data.size()).result != kLzwOk;
  const LzwDecoded result = decodeStored(stored->data.data(), stored->data.size(), key, nullptr);
  if (result.result != kLzwOk) return false;
  decoded.assign(result.output.data(), result.output.data() + result.output.size());
  return true;
}

// Values that a description can say; anything else was not packed by zorvi.
bool describable(const QuizModel& quiz, std::string& error) {
  // The checks stop at the first value that fails, and error names that one. When all pass, error
  // is left as it was.
  if (quiz.layout > QuizLayout::video) {
    error = tr("its layout ({}) is none that zorvi knows", static_cast<uint32_t>(quiz.layout));
  } else if (quiz.answersPerQuestion != 1 && quiz.answersPerQuestion != 2) {
    error = tr("it asks {} answers per question", quiz.answersPerQuestion);
  } else if (quiz.rewardMode < QuizReward::none || quiz.rewardMode > QuizReward::wordCount) {
    error = tr("its reward mode ({}) is none that zorvi knows", static_cast<int32_t>(quiz.rewardMode));
  } else {
    return true;
  }
  return false;
}

// The data of the resource (any language), moved out of the list, where each file is unpacked
// once: a quiz of 100 MB of files is not held twice.
std::optional<Bytes> takeById(std::vector<Resource>& resources, const ResourceName& type, int id) {
  const ResourceName name = ResourceName::number(static_cast<uint16_t>(id));
  for (Resource& resource : resources) {
    // Only the data is moved out. The entry stays in the list, so a second request for the same
    // type and id would find it again without its data.
    if (resource.type == type && resource.name == name) return std::move(resource.data);
  }
  return std::nullopt;
}

// A picture of question j: "IMG" (scrambled above 10000) before a PNG of the same identifier, as
// the player looks for them.
void unpackPicture(std::vector<Resource>& resources, int id, const std::string& stem, UnpackedQuiz& unpacked,
                   std::string& name) {
  Bytes bytes;
  if (std::optional<Bytes> picture = takeById(resources, kImg, id)) {
    bytes = std::move(*picture);
    // Unscrambling has to come before the format is judged, since that is read from the bytes. The
    // threshold itself is not included: with 10000, identifier 10000 is taken as stored and 10001
    // is unscrambled. The PNG branch takes its bytes as they are.
    if (id > kScrambledPictureThreshold) unscramblePicture(bytes.data(), bytes.size());
  } else if (std::optional<Bytes> png = takeById(resources, kRcData, id)) {
    bytes = std::move(*png);
  } else {
    // A question without a picture is no error: name stays empty and no file is added.
    return;
  }
  const PictureFormat format = pictureFormatOf(bytes);
  // The extension follows from the bytes, not from the resource type. An unknown format is still
  // handed out as a file, with a note.
  name = stem + "." + pictureFormatExtension(format);
  if (format == PictureFormat::kUnknown) unpacked.notes.push_back(tr("{} is no picture that zorvi can pack again", name));
  unpacked.files.push_back({name, std::move(bytes)});
}

void unpackMedia(std::vector<Resource>& resources, int id, const std::string& stem, UnpackedQuiz& unpacked,
                 std::string& name) {
  // Media is looked for under one type only and is never unscrambled, whatever its identifier.
  std::optional<Bytes> media = takeById(resources, kImg, id);
  if (!media.has_value()) return;
  name = stem + "." + mediaExtension(*media);
  unpacked.files.push_back({name, std::move(*media)});
}

// The files that the layout and reward mode show, as zorvi packs them.
void unpackFiles(std::vector<Resource>& resources, UnpackedQuiz& unpacked) {
  const QuizModel& quiz = *unpacked.quiz;
  // One entry for each question, also for those without files, so that question j is always at
  // index j - 1.
  unpacked.fileNames.resize(static_cast<size_t>(quiz.questionCount));
  for (int j = 1; j <= quiz.questionCount; ++j) {
    QuestionFileNames& names = unpacked.fileNames[static_cast<size_t>(j - 1)];
    const std::string number = std::to_string(j);
    if (layoutShowsPictures(quiz.layout)) {
      // For question 3 this looks up base + 3 and, if a picture is there, names it picture3 with
      // the extension of its format.
      unpackPicture(resources, kQuestionMediaResourceBase + j, "picture" + number, unpacked, names.picture);
      if (layoutShowsRewardPictures(quiz.layout, quiz.rewardMode)) {
        unpackPicture(resources, kRewardPictureResourceBase + j, "reward" + number, unpacked, names.rewardPicture);
      }
    }
    if (isMediaLayout(quiz.layout)) {
      const char* stem = quiz.layout == QuizLayout::audio ? "sound" : "video";
      unpackMedia(resources, kQuestionMediaResourceBase + j, stem + number, unpacked, names.media);
    }
  }
}

}  // namespace

// On false, error holds the message and unpacked may be partly filled. The record behind
// unpacked.quiz is used here but not created, so it has to exist before the call.
bool unpackQuiz(const Bytes& image, const char* key, UnpackedQuiz& unpacked, std::string& error) {
  std::vector<Resource> resources;
  const PeStatus status = readResources(image, resources, isQuizResource);
  if (status != PeStatus::kOk) {
    error = tr("this is not a Windows program that zorvi can read: {}", describePeStatus(status));
    return false;
  }
  Bytes content;
  // Asked separately because decodePatch returns false both for a missing stream and for an
  // undecodable one, and the two get different messages.
  if (findById(resources, kPatch, kQuizContentResource) == nullptr) {
    error = tr("this program holds no quiz");
    return false;
  }
  if (!decodePatch(resources, kQuizContentResource, key, content, unpacked.scrambled)) {
    error = tr("the quiz in this program cannot be read: it was made with another key, or it is damaged");
    return false;
  }
  QuizModel& quiz = *unpacked.quiz;
  readQuizContent(content.data(), content.size(), quiz);
  // The layout and reward mode are checked before unpackFiles relies on them to choose the files.
  if (!describable(quiz, error)) {
    error = tr("this quiz cannot be described: {}", error);
    return false;
  }
  // A quiz of single answers has no lists; lists that do not decode leave the first answers alone.
  Bytes lists;
  // Needed only for the call: unpacked.scrambled tells of the content stream alone.
  bool listsScrambled = false;
  if (decodePatch(resources, kAnswerListsResource, key, lists, listsScrambled)) {
    readAnswerLists(lists.data(), lists.size(), quiz);
  } else if (findById(resources, kPatch, kAnswerListsResource) != nullptr) {
    unpacked.notes.push_back(tr("the other accepted answers cannot be read: the description has the first of each"));
  }
  Bytes codes;
  bool codesScrambled = false;
  if (decodePatch(resources, kCodeListResource, key, codes, codesScrambled)) {
    readCodeList(codes.data(), codes.size(), quiz);
  } else {
    // Unlike the lists, codes are packed with every quiz, so a missing stream gets the same note
    // as an unreadable one.
    unpacked.notes.push_back(tr("the program has no codes that can be read: the description has none"));
  }
  // This searches the image itself, not the resource list, because the block lies outside the
  // resources.
  unpacked.hasLinkAndFooter = findLinkAndFooter(image, unpacked.linkAndFooter);
  if (!unpacked.hasLinkAndFooter) {
    unpacked.notes.push_back(tr("the link and footer were not found: the quiz gets zorvi's own"));
  }
  unpackFiles(resources, unpacked);
  return true;
}

}  // namespace zorvi
