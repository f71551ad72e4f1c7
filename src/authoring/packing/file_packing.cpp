#include "authoring/packing/file_packing.h"

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "authoring/files/file_bytes.h"
#include "authoring/files/file_formats.h"
#include "authoring/pictures/picture_fitting.h"
#include "authoring/pictures/png_fitting.h"
#include "authoring/pictures/png_picture.h"
#include "authoring/language/translation.h"
#include "core/content/wav_format.h"
#include "core/panel/card_geometry.h"
#include "core/pictures/picture_scramble.h"
#include "core/quiz_facts.h"

namespace zorvi {

namespace {

// One file of a question, on its way into the player.
struct QuestionFile {
  int question;
  const char* role;  // "picture", "reward picture", "media": how the author sees it, to write out with tr()
  const LocatedPath& path;
  PackedKind kind;
  int id;
};

std::string nameOf(const QuestionFile& file) {
  return tr("question {}: {} {}", file.question, tr(file.role), file.path.value.written);
}

// What makes a quiz smaller, for the author who reaches the limit.
std::string howToShrink(const QuestionFile& file) {
  return file.kind == PackedKind::kMedia
             ? tr("shorten or compress the sounds and videos (an MP3 takes about a tenth of a WAV)")
             : tr("make the pictures smaller (a card shows at most 260 x 260 pixels), or save them as PNG, which "
                  "zorvi fits to the card");
}

// The file's bytes; an error, and false, when they cannot be used at all. Only a regular file
// of at most what a quiz carries is read.
bool readQuestionFile(const QuestionFile& file, Bytes& bytes, Diagnostics& diagnostics) {
  const std::string& path = file.path.value.resolved;
  switch (readFileUpTo(path, kMaxQuizFileBytes, bytes)) {
    case ReadResult::kOk: break;
    case ReadResult::kNotAFile:
      diagnostics.error(file.path.position, nameOf(file) + " " + describeFileKind(fileKindOf(path)));
      return false;
    case ReadResult::kTooLarge:
      diagnostics.error(file.path.position,
                        tr("{} is larger than the {} that a quiz carries in all its pictures and media: {}",
                           nameOf(file), megabytes(kMaxQuizFileBytes), howToShrink(file)));
      return false;
    case ReadResult::kFailed: diagnostics.error(file.path.position, tr("{} cannot be read", nameOf(file))); return false;
  }
  if (bytes.empty()) {
    diagnostics.error(file.path.position, tr("{} is empty", nameOf(file)));
    return false;
  }
  return true;
}

uint64_t storedFileBytes(const PackedQuiz& packed) {
  uint64_t total = 0;
  for (const PackedResource& resource : packed.resources) {
    const PackedKind kind = resource.kind;
    if (kind == PackedKind::kPicture || kind == PackedKind::kRewardPicture || kind == PackedKind::kMedia) {
      total += resource.resource.data.size();
    }
  }
  return total;
}

void addResource(const QuestionFile& file, ResourceName type, Bytes bytes, std::string format, PackedQuiz& packed,
                 Diagnostics& diagnostics) {
  const uint64_t total = storedFileBytes(packed) + bytes.size();
  if (total > kMaxQuizFileBytes) {
    diagnostics.error(file.path.position,
                      tr("{} brings the quiz's pictures and media to {}, more than the {} that a quiz carries: {}",
                         nameOf(file), megabytes(total), megabytes(kMaxQuizFileBytes), howToShrink(file)));
    return;
  }
  PackedResource resource;
  resource.resource.type = std::move(type);
  resource.resource.name = ResourceName::number(static_cast<uint16_t>(file.id));
  resource.kind = file.kind;
  resource.question = file.question;
  resource.file = file.path.value.written;
  resource.format = std::move(format);
  resource.plainSize = bytes.size();
  resource.resource.data = std::move(bytes);
  packed.resources.push_back(std::move(resource));
}

// "PNG 1024 x 768 fitted to 260 x 195": what became of a picture that was stored fitted.
std::string fittedFormat(const DecodedPng& decoded, const FittedPng& fitted) {
  return tr("PNG {} x {} fitted to {} x {}", decoded.format.width, std::abs(decoded.format.height), fitted.size.width,
            fitted.size.height);
}

// PNG goes to the player's own decoder as plain RT_RCDATA, so it must decode here as it will
// there.
bool checkPng(const QuestionFile& file, const Bytes& bytes, DecodedPng& decoded, Diagnostics& diagnostics) {
  const PngResult result = decodePng(bytes, decoded);
  if (result == PngResult::kOk) return true;
  diagnostics.error(file.path.position,
                    tr("{} is a PNG picture that the player cannot show: {}", nameOf(file), tr(pngResultText(result))));
  return false;
}

// A PNG that needs nothing else: one larger than the card is stored at the size the player shows
// it, which spares the player decoding pixels that it would only shrink away.
void packOpaquePng(const QuestionFile& file, Bytes bytes, const DecodedPng& decoded, PackedQuiz& packed,
                   Diagnostics& diagnostics) {
  const ResourceName type = ResourceName::number(kResourceTypeRcData);
  FittedPng fitted;
  if (fitPngToBox(decoded, kCardWidth, fitted)) {
    addResource(file, type, std::move(fitted.file), fittedFormat(decoded, fitted), packed, diagnostics);
  } else {
    addResource(file, type, std::move(bytes), "PNG", packed, diagnostics);
  }
}

// The picture prepared for its card (`shown`: null) or as a reward picture, or as it was before.
// PNG are left out: the player's own decoder reads each again before it is packed.
std::string prepareOnce(const QuestionFile& file, Bytes bytes, PictureFormat format, const FittedSize* shown,
                        PreparedPictures* remembered, PreparedPicture& prepared) {
  const auto prepare = [&] {
    return shown != nullptr ? prepareRewardPicture(std::move(bytes), format, *shown, prepared)
                            : preparePicture(std::move(bytes), format, kCardWidth, prepared);
  };
  if (remembered == nullptr || format == PictureFormat::kPng) return prepare();
  const std::string path = std::filesystem::u8path(file.path.value.resolved).lexically_normal().u8string();
  const std::pair<int32_t, int32_t> box = shown != nullptr ? std::make_pair(shown->width, shown->height)
                                                           : std::make_pair(kCardWidth, 0);
  std::map<std::pair<int32_t, int32_t>, PreparedPictures::Prepared>& kept = remembered->byFile[path];
  const auto found = kept.find(box);
  if (found != kept.end()) {
    prepared = found->second.picture;
    return found->second.problem;
  }
  const std::string problem = prepare();
  kept[box] = {problem, prepared};
  return problem;
}

// Pictures of every kind. JPEG, BMP and GIF go to the OLE loader as "IMG", scrambled above 10000,
// unless they had to be fitted, turned or laid on white: a JPEG stays a JPEG, the others become
// PNG. A reward picture is fitted into the box that its card's picture is `shown` in (null: the
// card has none).
void packPicture(const QuestionFile& file, const FittedSize* shown, PreparedPictures* remembered, PackedQuiz& packed,
                 Diagnostics& diagnostics) {
  Bytes bytes;
  if (!readQuestionFile(file, bytes, diagnostics)) return;
  const PictureFormat format = pictureFormatOf(bytes);
  if (format == PictureFormat::kUnknown) {
    diagnostics.error(file.path.position, tr("{} is not a JPEG, BMP, GIF or PNG picture (zorvi looks at what the "
                                             "file holds, not at its name)",
                                             nameOf(file)));
    return;
  }
  DecodedPng decoded;
  if (format == PictureFormat::kPng && !checkPng(file, bytes, decoded, diagnostics)) return;
  PreparedPicture prepared;
  const std::string problem = prepareOnce(file, std::move(bytes), format, shown, remembered, prepared);
  if (!problem.empty()) {
    diagnostics.error(file.path.position, tr("{} is a {} picture that zorvi cannot read: {}", nameOf(file),
                                             pictureFormatName(format), problem));
    return;
  }
  if (prepared.frames > 1) {
    diagnostics.warning(file.path.position, tr("{} is a GIF of {} frames: the player shows only the first, without "
                                               "moving",
                                               nameOf(file), prepared.frames));
  }
  if (format == PictureFormat::kPng && prepared.unchanged) {
    packOpaquePng(file, std::move(prepared.file), decoded, packed, diagnostics);
    return;
  }
  if (prepared.png) {
    addResource(file, ResourceName::number(kResourceTypeRcData), std::move(prepared.file), prepared.format, packed,
                diagnostics);
    return;
  }
  if (file.id > kScrambledPictureThreshold) scramblePicture(prepared.file.data(), prepared.file.size());
  addResource(file, ResourceName::named(kMediaResourceType), std::move(prepared.file), prepared.format, packed,
              diagnostics);
}

// A file name as it is typed in a shell command.
std::string quotedIfSpaced(const std::string& name) {
  return name.find_first_of(" '") == std::string::npos ? name : "\"" + name + "\"";
}

// A WAV in a compressed encoding needs a codec that the pupil's Windows may lack; under Wine the
// media player crashes on MS ADPCM, and the quiz with it.
void warnAboutWavEncoding(const QuestionFile& file, uint16_t encoding, Diagnostics& diagnostics) {
  if (encoding == 0 || isPlainWavEncoding(encoding)) return;
  const std::string& written = file.path.value.written;
  const std::string converted = std::filesystem::u8path(written).replace_extension().u8string() + "-pcm.wav";
  diagnostics.warning(file.path.position, tr("{} is a WAV sound encoded as {}, which the player may fail to play, "
                                             "or crash on: convert it to PCM, for example with: sox {} -e "
                                             "signed-integer {}",
                                             nameOf(file), wavEncodingName(encoding), quotedIfSpaced(written),
                                             quotedIfSpaced(converted)));
}

// The player saves media under an extension it takes from the first bytes and lets the media
// player go by it: bytes it names wrongly may not play.
void warnAboutMedia(const QuestionFile& file, const Bytes& bytes, QuizLayout layout, Diagnostics& diagnostics) {
  const MediaFormat format = mediaFormatOf(bytes);
  const MediaFormatInfo& info = mediaFormatInfo(format);
  const MediaKind kind = playerMediaKind(bytes);
  const std::string tag = mediaKindTag(kind);
  if (format == MediaFormat::kUnknown) {
    diagnostics.warning(file.path.position, tr("{} is not a sound or video the player knows (WAV, MP3, MIDI, AVI, "
                                               "MPEG, WMV): the player will save it as .{} and it may not play",
                                               nameOf(file), tag));
  } else if (kind != info.playerKind) {
    diagnostics.warning(file.path.position, tr("{} is {}, but the player will save it as .{} and it may not play",
                                               nameOf(file), tr(info.name), tag));
  } else if (info.video && layout == QuizLayout::audio) {
    diagnostics.warning(file.path.position,
                        tr("{} is {}: the audio layout shows no picture, only its sound is heard", nameOf(file),
                           tr(info.name)));
  } else if (format == MediaFormat::kWav) {
    warnAboutWavEncoding(file, wavEncodingOf(bytes), diagnostics);
  }
}

// A WAV of 16-bit PCM samples from a compressed one, by the first of ffmpeg and sox that does it.
bool convertedToPcm(const Bytes& wav, RunTool convert, Bytes& pcm, const char*& converter) {
  ScratchFolder scratch;
  if (convert == nullptr || !scratch.made() || !writeFileBytes(scratch.file("sound.wav"), wav)) return false;
  const std::string in = scratch.file("sound.wav");
  const std::string out = scratch.file("pcm.wav");
  const std::vector<std::string> ffmpeg{"-nostdin", "-loglevel", "error", "-y", "-i", in, "-codec:a", "pcm_s16le", out};
  const std::vector<std::string> sox{"-q", in, "-e", "signed-integer", "-b", "16", out};
  std::string error;
  for (const auto& [tool, arguments] : {std::make_pair(kFfmpeg, ffmpeg), std::make_pair(kSox, sox)}) {
    if (runConverter(tool, arguments, convert, error) && readFileBytes(out, pcm) &&
        wavEncodingOf(pcm.data(), pcm.size()) != 0 && !isCompressedWav(pcm.data(), pcm.size())) {
      converter = tool.program;
      return true;
    }
  }
  return false;
}

void packMedia(const QuestionFile& file, QuizLayout layout, RunTool convert, PackedQuiz& packed,
               Diagnostics& diagnostics) {
  Bytes bytes;
  if (!readQuestionFile(file, bytes, diagnostics)) return;
  std::string format = tr(mediaFormatInfo(mediaFormatOf(bytes)).name);
  Bytes pcm;
  const char* converter = nullptr;
  if (isCompressedWav(bytes.data(), bytes.size()) && convertedToPcm(bytes, convert, pcm, converter)) {
    format = tr("a WAV sound, {} converted to PCM by {}", wavEncodingName(wavEncodingOf(bytes)), converter);
    bytes = std::move(pcm);
  }
  warnAboutMedia(file, bytes, layout, diagnostics);
  addResource(file, ResourceName::named(kMediaResourceType), std::move(bytes), format, packed, diagnostics);
}

}  // namespace

void packQuestionFiles(const QuizDescription& description, RunTool convert, PackedQuiz& packed,
                       Diagnostics& diagnostics, PreparedPictures* remembered) {
  for (size_t q = 0; q < description.questions.size(); ++q) {
    const QuestionDescription& question = description.questions[q];
    const int j = static_cast<int>(q) + 1;
    const size_t before = packed.resources.size();
    if (layoutShowsPictures(description.layout.value) && question.picture.given()) {
      packPicture({j, toTranslate("picture"), question.picture, PackedKind::kPicture, kQuestionMediaResourceBase + j},
                  nullptr, remembered, packed, diagnostics);
    }
    const bool showsRewardPicture = layoutShowsRewardPictures(description.layout.value, description.rewardMode.value);
    if (showsRewardPicture && question.rewardPicture.given()) {
      // The player draws the reward picture in the box of the card's picture, which cuts one of
      // another shape.
      FittedSize shown{};
      const bool boxed = packed.resources.size() > before &&
                         shownPictureSize(packed.resources.back().resource.data, kCardWidth, shown);
      packPicture({j, toTranslate("reward picture"), question.rewardPicture, PackedKind::kRewardPicture,
                   kRewardPictureResourceBase + j},
                  boxed ? &shown : nullptr, remembered, packed, diagnostics);
    }
    if (isMediaLayout(description.layout.value) && question.media.given()) {
      packMedia({j, toTranslate("media"), question.media, PackedKind::kMedia, kQuestionMediaResourceBase + j},
                description.layout.value, convert, packed, diagnostics);
    }
  }
}

}  // namespace zorvi
