#include "authoring/html/page_media.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "authoring/files/converters.h"
#include "authoring/files/file_bytes.h"
#include "authoring/files/file_formats.h"
#include "authoring/html/midi_length.h"
#include "authoring/language/translation.h"

namespace zorvi {

namespace {

namespace fs = std::filesystem;

// What a quiz card can need: a sound or video of some minutes, whose pictures the page shows at
// most this large. Longer media is refused before any converter runs; larger pictures are scaled
// down, and those no camera makes are refused, as decoding them takes gigabytes.
constexpr double kLongestMediaSeconds = 10 * 60;
constexpr int kLargestVideoSide = 4096;
constexpr const char* kVideoFrame = "scale=w='min(854,iw)':h='min(480,ih)':force_original_aspect_ratio=decrease:"
                                    "force_divisible_by=2";

constexpr const char* kUnknownMedia =
    toTranslate("it is not a sound or video zorvi knows (WAV, MP3, MIDI, AVI, MPEG, WMV)");

// Empty when the sound font is there; else what to do about it.
std::string soundFontProblem() {
  const std::string font = soundFontPath();
  if (fs::exists(fs::u8path(font))) return {};
  const char* chosen = std::getenv("ZORVI_SOUNDFONT");
  if (chosen != nullptr && *chosen != '\0') return tr("the sound font that ZORVI_SOUNDFONT names, {}, is not there", font);
  return tr("rendering MIDI needs a General MIDI sound font, which is not installed (on Debian: apt-get install "
            "fluid-soundfont-gm; or name one in ZORVI_SOUNDFONT)");
}

// ffmpeg's output formats for a page: MP3 sound, H.264 and AAC video in MP4, which every current
// browser plays, with the index first so that a video starts before it is all read; pictures
// within 854 × 480, with even sides.
const std::vector<std::string> kMp3Output = {"-vn", "-codec:a", "libmp3lame", "-q:a", "4"};
const std::vector<std::string> kMp4Output = {"-codec:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "medium",
                                             "-crf", "26", "-vf", kVideoFrame,
                                             "-codec:a", "aac", "-movflags", "+faststart"};

std::string tooLong(double seconds) {
  return tr("it plays for {} minutes: a card's sound or video may last {} minutes at most; cut it first",
            static_cast<long long>(seconds / 60 + 0.5), static_cast<int>(kLongestMediaSeconds / 60));
}

// What ffprobe says of a video: its duration (0 when it does not say) and its largest picture.
struct VideoFacts {
  double seconds = 0;
  int width = 0;
  int height = 0;
};

VideoFacts readProbe(const std::string& text) {
  VideoFacts facts;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const char* value = line.c_str() + equals + 1;
    if (key == "duration") facts.seconds = std::max(facts.seconds, std::strtod(value, nullptr));
    if (key == "width") facts.width = std::max(facts.width, std::atoi(value));
    if (key == "height") facts.height = std::max(facts.height, std::atoi(value));
  }
  return facts;
}

// Refuses, before converting, a video a card cannot need.
bool probeVideo(const ScratchFolder& scratch, RunTool run, std::string& error) {
  if (!runConverter(kFfprobe, {"-v", "error", "-show_entries", "format=duration:stream=width,height", "-of",
                               "default=noprint_wrappers=1", "-o", scratch.file("probe.txt"), scratch.file("video.in")},
                    run, error)) {
    return false;
  }
  std::vector<uint8_t> probe;
  readFileUpTo(scratch.file("probe.txt"), 1 << 16, probe);
  const VideoFacts facts = readProbe(std::string(probe.begin(), probe.end()));
  if (facts.seconds > kLongestMediaSeconds) {
    error = tooLong(facts.seconds);
    return false;
  }
  if (facts.width > kLargestVideoSide || facts.height > kLargestVideoSide) {
    error = tr("its pictures are {} x {} pixels: zorvi converts videos of {} x {} pixels at most; make it smaller "
               "first",
               facts.width, facts.height, kLargestVideoSide, kLargestVideoSide);
    return false;
  }
  return true;
}

bool convertWithFfmpeg(const std::string& input, const std::vector<std::string>& format, const std::string& output,
                       RunTool run, std::string& error) {
  // ffmpeg applies options to the file named after them, so the format options must stand between
  // the input and the output. -nostdin keeps it from waiting for keys, and -y from asking before
  // it overwrites.
  std::vector<std::string> arguments{"-nostdin", "-loglevel", "error", "-y", "-i", input};
  arguments.insert(arguments.end(), format.begin(), format.end());
  arguments.push_back(output);
  return runConverter(kFfmpeg, arguments, run, error);
}

bool readConverted(const std::string& path, PageMedia& media, std::string& error) {
  if (readFileBytes(path, media.bytes) && !media.bytes.empty()) return true;
  error = tr("the converter left no file");
  return false;
}

// A song of a few bytes can play for hours, which FluidSynth would render at 10 MB a second.
bool isTooLongSong(const std::vector<uint8_t>& file, std::string& why) {
  const std::optional<double> seconds = midiSeconds(file);
  if (!seconds || *seconds <= kLongestMediaSeconds) return false;
  why = tooLong(*seconds);
  return true;
}

bool renderMidi(const std::vector<uint8_t>& file, RunTool run, PageMedia& media, std::string& error) {
  error = soundFontProblem();
  if (!error.empty()) return false;
  if (isTooLongSong(file, error)) return false;
  const std::string font = soundFontPath();
  ScratchFolder scratch;
  if (!scratch.made() || !writeFileBytes(scratch.file("song.mid"), file)) {
    error = tr("no temporary folder to convert it in");
    return false;
  }
  // FluidSynth renders to WAV without a sound card (-n: no MIDI input, -i: no shell, -F: to a file).
  if (!runConverter(kFluidSynth, {"-n", "-i", "-q", "-r", "44100", "-F", scratch.file("song.wav"), font,
                                  scratch.file("song.mid")},
                    run, error) ||
      !convertWithFfmpeg(scratch.file("song.wav"), kMp3Output, scratch.file("song.mp3"), run, error)) {
    return false;
  }
  media.mime = "audio/mpeg";
  media.converted = tr("MIDI rendered to MP3");
  return readConverted(scratch.file("song.mp3"), media, error);
}

// A video as MP4, or only its sound as MP3.
bool convertVideo(const std::vector<uint8_t>& file, const char* from, bool keepPicture, RunTool run,
                  PageMedia& media, std::string& error) {
  ScratchFolder scratch;
  if (!scratch.made() || !writeFileBytes(scratch.file("video.in"), file)) {
    error = tr("no temporary folder to convert it in");
    return false;
  }
  const char* output = keepPicture ? "video.mp4" : "sound.mp3";
  if (!probeVideo(scratch, run, error) || !convertWithFfmpeg(scratch.file("video.in"), keepPicture ? kMp4Output : kMp3Output, scratch.file(output), run,
                         error)) {
    return false;
  }
  media.mime = keepPicture ? "video/mp4" : "audio/mpeg";
  media.video = keepPicture;
  media.converted = keepPicture ? tr("{} converted to MP4", from) : tr("{} sound converted to MP3", from);
  return readConverted(scratch.file(output), media, error);
}

// Where no converter runs: false, with what to do instead, for a file that needs one. A MIDI song
// can be given as MP3; a video cannot be given as MP4, which neither zorvi nor the player takes.
bool carriedWithoutConverters(const std::vector<uint8_t>& file, std::string& why) {
  switch (mediaFormatOf(file)) {
    case MediaFormat::kMidi:
      why = tr("it needs converting, and no converter runs in a browser: give an MP3 file instead");
      return false;
    case MediaFormat::kAvi:
    case MediaFormat::kMpeg:
    case MediaFormat::kAsf:
      why = tr("it needs converting to MP4, and no converter runs in a browser: zorvi html makes the page "
               "with ffmpeg");
      return false;
    case MediaFormat::kWav:
    case MediaFormat::kMp3:
    case MediaFormat::kUnknown:
      break;
  }
  return true;
}

}  // namespace

bool canConvertForPage(const std::vector<uint8_t>& file, RunTool run, std::string& why) {
  if (run == nullptr && !carriedWithoutConverters(file, why)) return false;
  switch (mediaFormatOf(file)) {
    case MediaFormat::kWav:
    case MediaFormat::kMp3:
      return true;
    case MediaFormat::kMidi:
      why = soundFontProblem();
      if (!why.empty() || isTooLongSong(file, why)) return false;
      return installed(kFluidSynth, run, why) && installed(kFfmpeg, run, why);
    case MediaFormat::kAvi:
    case MediaFormat::kMpeg:
    case MediaFormat::kAsf:
      return installed(kFfmpeg, run, why) && installed(kFfprobe, run, why);
    case MediaFormat::kUnknown:
      break;
  }
  why = tr(kUnknownMedia);
  return false;
}

std::string soundFontPath() {
  const char* chosen = std::getenv("ZORVI_SOUNDFONT");
  return chosen != nullptr && *chosen != '\0' ? chosen : "/usr/share/sounds/sf2/FluidR3_GM.sf2";
}

bool mediaForPage(std::vector<uint8_t> file, bool videoLayout, RunTool run, PageMedia& media, std::string& error) {
  if (run == nullptr && !carriedWithoutConverters(file, error)) return false;
  switch (mediaFormatOf(file)) {
    case MediaFormat::kWav:
      media = PageMedia{std::move(file), "audio/wav", false, ""};
      return true;
    case MediaFormat::kMp3:
      media = PageMedia{std::move(file), "audio/mpeg", false, ""};
      return true;
    case MediaFormat::kMidi:
      return renderMidi(file, run, media, error);
    case MediaFormat::kAvi:
      return convertVideo(file, "AVI", videoLayout, run, media, error);
    case MediaFormat::kMpeg:
      return convertVideo(file, "MPEG", videoLayout, run, media, error);
    case MediaFormat::kAsf:
      return convertVideo(file, "WMV", videoLayout, run, media, error);
    case MediaFormat::kUnknown:
      break;
  }
  error = tr(kUnknownMedia);
  return false;
}

}  // namespace zorvi
