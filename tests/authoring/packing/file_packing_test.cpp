/*
 * Checks which resources the question files of a quiz become, and what the author is told about
 * them. Most cases go through packFiles, which writes the given bytes into a fresh folder, parses
 * a description that names them and calls packQuestionFiles, then keeps the resources and the
 * diagnostics as text. Stored resources are looked up by type and number, and PNG results are
 * decoded again to compare their size and pixels. A fake converter, steered by two variables it
 * shares with its test, takes the place of ffmpeg and sox.
 */
#include "authoring/packing/file_packing.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <png.h>

#include "authoring/description/quiz_description.h"
#include "authoring/files/file_bytes.h"
#include "authoring/files/file_formats.h"
#include "authoring/pictures/png_picture.h"
#include "core/pictures/picture_header.h"
#include "core/pictures/picture_scramble.h"
#include "core/quiz_facts.h"
#include "file_samples.h"
#include "photo_fixtures.h"
#include "png_fixtures.h"
#include "test_support.h"

namespace zorvi {
namespace {

// The same PNG with an empty chunk of an unknown critical type right after IHDR (8 + 25 bytes).
Bytes pngWithUnknownCriticalChunk() {
  // IHDR has to stay the first chunk of a PNG, which is why the new one goes in at byte 33 and not
  // earlier. The capital first letter of its type is what marks a chunk as critical: a reader that
  // does not know it must give up instead of skipping it.
  Bytes png = testPng();
  const Bytes chunk = {0, 0, 0, 0, 'Z', 'Z', 'Z', 'Z', 0, 0, 0, 0};
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());
  return png;
}

// The same PNG with another size in its header: the data that follows no longer fills it.
Bytes pngDeclaring(Bytes png, uint32_t width, uint32_t height) {
  // The width lies big-endian in bytes 16 to 19 and the height in bytes 20 to 23, after the 8-byte
  // signature and the chunk's length and type. For 40000, which is 0x9C40, the shifts 24, 16, 8
  // and 0 give 00 00 9C 40. `png` is the function's own copy, so the caller's picture keeps its
  // size.
  for (int k = 0; k < 4; k++) {
    png[16 + k] = static_cast<uint8_t>(width >> (24 - 8 * k));
    png[20 + k] = static_cast<uint8_t>(height >> (24 - 8 * k));
  }
  return png;
}

// What one packing gave: the resources, and the formatted diagnostics, which are an empty string
// when there was nothing to report.
struct Packed {
  PackedQuiz quiz;
  std::string diagnostics;
};

// Packs the question files of a description whose files lie in a fresh folder.
Packed packFiles(const std::string& document, const std::vector<std::pair<std::string, Bytes>>& files,
                 RunTool convert = nullptr) {
  const std::string folder = makeTestFolder("files");
  for (const auto& [name, bytes] : files) EXPECT_TRUE(writeFileBytes(folder + "/" + name, bytes));
  Diagnostics diagnostics;
  // The description is parsed from a string and not loaded from disk, so the name that opens each
  // diagnostic, as in "quiz.toml:8:11", is set by hand.
  diagnostics.file = "quiz.toml";
  const QuizDescription description = parseQuizDescription(document, folder, diagnostics);
  Packed packed;
  // A description that does not parse is not packed: its errors come back in `diagnostics` and the
  // quiz stays empty. Without a `convert` argument the packing gets a null converter.
  if (!diagnostics.hasErrors()) packQuestionFiles(description, convert, packed.quiz, diagnostics);
  packed.diagnostics = formatDiagnostics(diagnostics);
  return packed;
}

// The pointer leads into `packed` and lives no longer than its resources; null means that no
// resource has this type and number. Both must match, since a picture's number alone does not tell
// whether it was stored under IMG or RCDATA.
const Resource* packedResource(const PackedQuiz& packed, const ResourceName& type, int id) {
  for (const PackedResource& item : packed.resources) {
    if (item.resource.type == type && item.resource.name == ResourceName::number(static_cast<uint16_t>(id))) {
      return &item.resource;
    }
  }
  return nullptr;
}

// The two types under which files are stored: PNG pictures go to RCDATA, other pictures and media
// to IMG. The same number can be used with either, so a lookup has to name the right one.
const ResourceName kImg = ResourceName::named("IMG");
const ResourceName kRcData = ResourceName::number(kResourceTypeRcData);

// Takes its bytes by value because scramblePicture works in place: the fixture passed in stays as
// it was, and the result can be compared with what was stored.
Bytes scrambled(Bytes bytes) {
  scramblePicture(bytes.data(), bytes.size());
  return bytes;
}

// Reward pictures of their card picture's shape, which are stored as they are.
TEST(FilePacking, PutsPicturesWhereThePlayerLooks) {
  const Packed packed = packFiles(
      "title = \"T\"\nlayout = \"pictures\"\nreward = \"text+picture\"\n"
      "[[question]]\nanswer = \"A\"\npicture = \"b.jpg\"\nreward_picture = \"b.jpg\"\n"
      "[[question]]\nanswer = \"B\"\npicture = \"a.png\"\nreward_picture = \"d.png\"\n"
      "[[question]]\nanswer = \"C\"\npicture = \"e.bmp\"\nmedia = \"f.wav\"\n"
      "[[question]]\nanswer = \"D\"\npicture = \"c.gif\"\n",
      {{"a.png", testPng()}, {"b.jpg", photoFixture("small.jpg")}, {"c.gif", photoFixture("small.gif")}, {"d.png", testPng()},
       {"e.bmp", photoFixture("small.bmp")}, {"f.wav", kWav}});
  EXPECT_EQ(packed.diagnostics, "");
  // Four card pictures and two reward pictures. The WAV of question 3 is not among them, as the
  // pictures layout plays no media.
  ASSERT_EQ(packed.quiz.resources.size(), 6u);
  EXPECT_EQ(packed.quiz.count(PackedKind::kPicture), 4u);
  EXPECT_EQ(packed.quiz.count(PackedKind::kRewardPicture), 2u);

  struct Expected {
    ResourceName type;
    int id;
    Bytes data;
  };
  // Numbers are a base plus the question's number counted from 1, with one base for card pictures
  // and another for rewards. The type follows from what the file holds, and scrambling touches the
  // JPEG reward but not the card picture made from the same file.
  const Expected expected[] = {
      {kImg, kQuestionMediaResourceBase + 1, photoFixture("small.jpg")},
      {kImg, kRewardPictureResourceBase + 1, scrambled(photoFixture("small.jpg"))},
      {kRcData, kQuestionMediaResourceBase + 2, testPng()},
      {kRcData, kRewardPictureResourceBase + 2, testPng()},  // PNG reward pictures are never scrambled
      {kImg, kQuestionMediaResourceBase + 3, photoFixture("small.bmp")},
      {kImg, kQuestionMediaResourceBase + 4, photoFixture("small.gif")},
  };
  for (const Expected& entry : expected) {
    SCOPED_TRACE(entry.id);
    const Resource* resource = packedResource(packed.quiz, entry.type, entry.id);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->data, entry.data);
  }
  // The PNG of question 2 must not also be stored under IMG, where the other formats go.
  EXPECT_EQ(packedResource(packed.quiz, kImg, kQuestionMediaResourceBase + 2), nullptr);
}

TEST(FilePacking, LeavesOutWhatTheLayoutDoesNotShow) {
  const std::string question = "[[question]]\nanswer = \"A\"\npicture = \"a.png\"\nreward_picture = \"b.png\"\n"
                               "media = \"c.wav\"\n";
  const std::vector<std::pair<std::string, Bytes>> files = {{"a.png", testPng()}, {"b.png", testPng()},
                                                            {"c.wav", kWav}};
  // The quiz settings to try, and how many resources of each kind they should leave from a
  // question that always names a picture, a reward picture and a sound.
  struct Case {
    const char* quiz;
    size_t pictures;
    size_t rewardPictures;
    size_t media;
  };
  // A reward picture needs both a reward setting that includes pictures and the pictures layout:
  // "text+picture" in the audio layout stores none. The files left out give no diagnostic either.
  const Case cases[] = {
      {"layout = \"list\"\nreward = \"picture\"\n", 0, 0, 0},
      {"layout = \"pictures\"\nreward = \"picture\"\n", 1, 1, 0},
      {"layout = \"pictures\"\nreward = \"text\"\n", 1, 0, 0},
      {"layout = \"audio\"\nreward = \"text+picture\"\n", 0, 0, 1},
      {"layout = \"video\"\n", 0, 0, 1},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.quiz);
    const Packed packed = packFiles(std::string("title = \"T\"\n") + entry.quiz + question, files);
    EXPECT_EQ(packed.diagnostics, "");
    EXPECT_EQ(packed.quiz.count(PackedKind::kPicture), entry.pictures);
    EXPECT_EQ(packed.quiz.count(PackedKind::kRewardPicture), entry.rewardPictures);
    EXPECT_EQ(packed.quiz.count(PackedKind::kMedia), entry.media);
  }
}

TEST(FilePacking, PacksMediaAsTheyAre) {
  const Packed packed = packFiles(
      "title = \"T\"\nlayout = \"video\"\n[[question]]\nanswer = \"A\"\nmedia = \"a.avi\"\n"
      "[[question]]\nanswer = \"B\"\nmedia = \"b.mid\"\n",
      {{"a.avi", kAvi}, {"b.mid", kMidi}});
  EXPECT_EQ(packed.diagnostics, "");
  // Media share the number base of the card pictures and go under IMG, unscrambled. A layout shows
  // one or the other, so the two do not meet in one quiz.
  const Resource* video = packedResource(packed.quiz, kImg, kQuestionMediaResourceBase + 1);
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->data, kAvi);
  const Resource* tune = packedResource(packed.quiz, kImg, kQuestionMediaResourceBase + 2);
  ASSERT_NE(tune, nullptr);
  EXPECT_EQ(tune->data, kMidi);
}

// One file that gives a diagnostic. The test writes it as file.dat, a name that says nothing of
// its format, so the outcome depends on the bytes alone. `packed` is 0 after an error, which keeps
// the file out, and 1 after a warning, which does not.
struct BadFile {
  const char* name;
  std::string quiz;  // the description up to the file's key
  std::string key;
  Bytes bytes;
  std::string diagnostics;
  size_t packed;
};

TEST(FilePacking, NamesTheQuestionAndTheFileOfEachProblem) {
  const std::string pictures = "title = \"T\"\nlayout = \"pictures\"\nreward = \"picture\"\n"
                               "[[question]]\nanswer = \"A\"\n[[question]]\nanswer = \"B\"\n";
  const std::string audio = "title = \"T\"\nlayout = \"audio\"\n[[question]]\nanswer = \"A\"\n";
  const BadFile cases[] = {
      {"not a picture", pictures, "picture", textBytes("Hello"),
       "quiz.toml:8:11: error: question 2: picture file.dat is not a JPEG, BMP, GIF or PNG picture (zorvi looks "
       "at what the file holds, not at its name)\n",
       0},
      {"PNG the player cannot read", pictures, "reward_picture", pngWithUnknownCriticalChunk(),
       "quiz.toml:8:18: error: question 2: reward picture file.dat is a PNG picture that the player cannot show: "
       "a critical chunk of an unknown type\n",
       0},
      {"PNG cut short", pictures, "picture", firstBytes(testPng(), 60),
       "quiz.toml:8:11: error: question 2: picture file.dat is a PNG picture that the player cannot show: "
       "the file has no IDAT chunk\n",
       0},
      {"PNG of a few bytes declaring 40000 x 40000 pixels", pictures, "picture", pngDeclaring(testPng(), 40000, 40000),
       "quiz.toml:8:11: error: question 2: picture file.dat is a PNG picture that the player cannot show: "
       "the image is too large: its pixels would take more than 200 MB to decode\n",
       0},
      {"empty picture", pictures, "picture", {}, "quiz.toml:8:11: error: question 2: picture file.dat is empty\n", 0},
      {"JPEG cut short", pictures, "reward_picture", firstBytes(photoFixture("baseline.jpg"), 3000),
       "quiz.toml:8:18: error: question 2: reward picture file.dat is a JPEG picture that zorvi cannot read: the "
       "file is cut short\n",
       0},
      {"CMYK JPEG without its colour transform", pictures, "picture", photoFixture("cmyk-without-adobe.jpg"),
       "quiz.toml:8:11: error: question 2: picture file.dat is a JPEG picture that zorvi cannot read: it is CMYK "
       "without the Adobe marker that says how to read its colours; save it as RGB\n",
       0},
      {"animated GIF", pictures, "picture", photoFixture("animated.gif"),
       "quiz.toml:8:11: warning: question 2: picture file.dat is a GIF of 3 frames: the player shows only the "
       "first, without moving\n",
       1},
      {"empty media", audio, "media", {}, "quiz.toml:5:9: error: question 1: media file.dat is empty\n", 0},
      {"unknown media", audio, "media", textBytes("OggS\0\2\0\0\0\0\0\0"),
       "quiz.toml:5:9: warning: question 1: media file.dat is not a sound or video the player knows (WAV, MP3, "
       "MIDI, AVI, MPEG, WMV): the player will save it as .MP3 and it may not play\n",
       1},
      {"media the player names wrongly", audio, "media", bytesOf({0, 0, 1, 0xBA, 0x21, 0, 1, 0, 'W', 0x80}),
       "quiz.toml:5:9: warning: question 1: media file.dat is an MPEG video, but the player will save it as .AVI "
       "and it may not play\n",
       1},
      {"video in the audio layout", audio, "media", kAvi,
       "quiz.toml:5:9: warning: question 1: media file.dat is an AVI video: the audio layout shows no picture, "
       "only its sound is heard\n",
       1},
      {"WAV in a compressed encoding", audio, "media", wavWith(fmtChunk(0x11, 20)),
       "quiz.toml:5:9: warning: question 1: media file.dat is a WAV sound encoded as IMA ADPCM, which the player "
       "may fail to play, or crash on: convert it to PCM, for example with: sox file.dat -e signed-integer "
       "file-pcm.wav\n",
       1},
  };
  for (const BadFile& entry : cases) {
    SCOPED_TRACE(entry.name);
    // No converter is given, so the compressed WAV is reported and stored, not converted.
    const Packed packed = packFiles(entry.quiz + entry.key + " = \"file.dat\"\n", {{"file.dat", entry.bytes}});
    EXPECT_EQ(packed.diagnostics, entry.diagnostics);
    EXPECT_EQ(packed.quiz.resources.size(), entry.packed);
  }
}

// Stand-ins for the converters: each call is kept; a converter of `installedConverter` writes a
// PCM WAV where its last argument says, the other is not installed.
std::vector<std::vector<std::string>> converterCalls;
// The one converter that fakeConverter treats as installed. It has to be set before each packing,
// since the value left by an earlier one would still hold.
std::string installedConverter;

// The call is recorded before the check, so that a converter found missing leaves a trace too; the
// order in which the converters are tried can be read from that. Success is 0, a file that could
// not be written is 1, and kNotInstalled is a result of its own, which lets the packing go on to
// the next converter.
int fakeConverter(const std::vector<std::string>& arguments) {
  converterCalls.push_back(arguments);
  if (arguments[0] != installedConverter) return kNotInstalled;
  return writeFileBytes(arguments.back(), wavWith(fmtChunk(1))) ? 0 : 1;
}

TEST(FilePacking, ACompressedWavIsConvertedToPcmByFfmpegOrElseSox) {
  const std::string quiz = "title = \"T\"\nlayout = \"audio\"\n[[question]]\nanswer = \"la\"\nmedia = \"la.wav\"\n";
  Bytes adpcm;
  ASSERT_TRUE(readFileBytes(ZORVI_TEST_DATA "/la-ms-adpcm.wav", adpcm));
  for (const std::string converter : {"ffmpeg", "sox"}) {
    SCOPED_TRACE(converter);
    // Calls pile up across packings; without this, the first call seen in the sox round would be
    // the one from the ffmpeg round.
    converterCalls.clear();
    installedConverter = converter;
    const Packed packed = packFiles(quiz, {{"la.wav", adpcm}}, fakeConverter);
    EXPECT_EQ(packed.diagnostics, "");
    ASSERT_EQ(packed.quiz.resources.size(), 1u);
    // The stored bytes are those the fake wrote, not those of the ADPCM file, which shows that the
    // converter's output was read back.
    EXPECT_EQ(packed.quiz.resources[0].resource.data, wavWith(fmtChunk(1)));
    EXPECT_EQ(packed.quiz.resources[0].format, "a WAV sound, MS ADPCM converted to PCM by " + converter);
    ASSERT_FALSE(converterCalls.empty());
    EXPECT_EQ(converterCalls[0][0], "ffmpeg") << "tried first";
    // In the sox round ffmpeg is asked first and answers that it is not installed, so the last
    // call is the one that did the work. In the ffmpeg round, the last call must be to ffmpeg as
    // well.
    EXPECT_EQ(converterCalls.back()[0], converter);
  }
  // Neither is installed: the sound is stored as it is, and the author is told.
  installedConverter = "";
  const Packed kept = packFiles(quiz, {{"la.wav", adpcm}}, fakeConverter);
  ASSERT_EQ(kept.quiz.resources.size(), 1u);
  EXPECT_EQ(kept.quiz.resources[0].resource.data, adpcm);
  EXPECT_NE(kept.diagnostics.find("is a WAV sound encoded as MS ADPCM, which the player may fail to play"),
            std::string::npos)
      << kept.diagnostics;
}

// A WAV header as the start of a file of `size` bytes, which stays sparse: no disk, no memory.
std::string sparseWav(const std::string& folder, const std::string& name, uint64_t size) {
  const std::string path = folder + "/" + name;
  EXPECT_TRUE(writeFileBytes(path, wavWith(fmtChunk(1))));
  // Growing the file past its header fills the rest with zeros that need not be written. This form
  // of resize_file throws when it fails, which ends the test instead of leaving a small file.
  std::filesystem::resize_file(path, size);
  return path;
}

TEST(FilePacking, RefusesMoreThanAQuizCarries) {
  const std::string kShrinkMedia = "shorten or compress the sounds and videos (an MP3 takes about a tenth of a WAV)";
  // The files are made here and not through packFiles, which would need their whole content in
  // memory as Bytes.
  const std::string folder = makeTestFolder("files-large");
  sparseWav(folder, "big.wav", 1'100'000'000);
  // Three fifths of the limit: one such file fits and two do not. With the 100.0 MB of the
  // messages, each is 60 MB, and the second brings the total to 120.0 MB.
  sparseWav(folder, "most.wav", kMaxQuizFileBytes / 5 * 3);
  Diagnostics diagnostics;
  diagnostics.file = "quiz.toml";
  const QuizDescription description =
      parseQuizDescription("title = \"T\"\nlayout = \"audio\"\n"
                           "[[question]]\nanswer = \"A\"\nmedia = \"big.wav\"\n"
                           "[[question]]\nanswer = \"B\"\nmedia = \"big.wav\"\n"
                           "[[question]]\nanswer = \"C\"\nmedia = \"most.wav\"\n"
                           "[[question]]\nanswer = \"D\"\nmedia = \"most.wav\"\n",
                           folder, diagnostics);
  // The packing adds to the same diagnostics, so they have to be free of errors here for the text
  // compared below to come from the packing.
  ASSERT_FALSE(diagnostics.hasErrors());
  PackedQuiz packed;
  packQuestionFiles(description, nullptr, packed, diagnostics);
  EXPECT_EQ(formatDiagnostics(diagnostics),
            "quiz.toml:5:9: error: question 1: media big.wav is larger than the 100.0 MB that a quiz carries in all "
            "its pictures and media: " + kShrinkMedia + "\n"
            "quiz.toml:8:9: error: question 2: media big.wav is larger than the 100.0 MB that a quiz carries in all "
            "its pictures and media: " + kShrinkMedia + "\n"
            "quiz.toml:14:9: error: question 4: media most.wav brings the quiz's pictures and media to 120.0 MB, "
            "more than the 100.0 MB that a quiz carries: " + kShrinkMedia + "\n");
  // Question 3 is kept although two files before it were refused: a refused file does not count
  // towards the total. Question 4 is then measured against the 60 MB already taken.
  ASSERT_EQ(packed.resources.size(), 1u);
  EXPECT_EQ(packed.resources[0].question, 3);
}

// A quiz of one question whose picture and reward picture are both `file`.
Packed packPictureAndReward(const Bytes& file) {
  // The name stays a.png whatever the bytes are, which works because the format is read from the
  // content; one caller passes a GIF. As both pictures have the same shape, the reward needs no
  // white border to fit the card's box.
  return packFiles("title = \"T\"\nlayout = \"pictures\"\nreward = \"picture\"\n"
                   "[[question]]\nanswer = \"A\"\npicture = \"a.png\"\nreward_picture = \"a.png\"\n",
                   {{"a.png", file}});
}

// Like packedResource, but for RCDATA alone and giving the whole entry, because its callers also
// compare the `format` text. The pointer is valid as long as `packed` is.
const PackedResource* packedPng(const PackedQuiz& packed, int id) {
  for (const PackedResource& item : packed.resources) {
    if (item.resource.type == kRcData && item.resource.name == ResourceName::number(static_cast<uint16_t>(id))) {
      return &item;
    }
  }
  return nullptr;
}

// The card picture and the reward picture of question 1, the two resources that
// packPictureAndReward leads to.
const int kPictureIds[] = {kQuestionMediaResourceBase + 1, kRewardPictureResourceBase + 1};

// The R, G, B of DIB pixel (x, y) of a 24-bit picture.
Bytes rgbAt(const DecodedPng& decoded, int32_t x, int32_t y) {
  // Rows are `stride` bytes apart, which can be more than 3 bytes per pixel because of padding:
  // with a stride of 392, pixel (2, 1) starts at 392 + 6 = 398. A DIB keeps blue first, hence the
  // reversed order. Nothing is checked here: the caller makes sure that the picture has 24 bits
  // per pixel and that x and y lie inside it.
  const uint8_t* pixel = decoded.pixels.data() + static_cast<size_t>(y) * decoded.format.stride + 3 * x;
  return {pixel[2], pixel[1], pixel[0]};
}

const Bytes kRed = {255, 0, 0};
const Bytes kBlue = {0, 0, 255};

// `file` packed as a card's picture and as its reward picture: both stored as a 24-bit PNG of
// width x height, described as `format`, whose first and last pixels are `first` and `last`.
void expectPackedAsPng(const Bytes& file, const char* format, int32_t width, int32_t height, const Bytes& first,
                       const Bytes& last) {
  // Packs once and checks both resources. A failed ASSERT leaves this function only, so a caller's
  // loop goes on with its next case.
  const Packed packed = packPictureAndReward(file);
  EXPECT_EQ(packed.diagnostics, "");
  for (const int id : kPictureIds) {
    SCOPED_TRACE(id);
    const PackedResource* stored = packedPng(packed.quiz, id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->format, format);
    DecodedPng decoded;
    ASSERT_EQ(decodePng(stored->resource.data, decoded), PngResult::kOk);
    EXPECT_EQ(decoded.format.width, width);
    // A negative height is how a DIB says that its rows run from top to bottom, so row 0 is the
    // top of the picture.
    EXPECT_EQ(decoded.format.height, -height);
    // Has to come before rgbAt, which steps by 3 bytes per pixel and would read wrong colours, or
    // past the end, at another depth.
    ASSERT_EQ(decoded.format.bitCount, 24);
    EXPECT_EQ(rgbAt(decoded, 0, 0), first);
    EXPECT_EQ(rgbAt(decoded, width - 1, height - 1), last);
  }
}

TEST(FilePacking, StoresPngPicturesLargerThanTheCardFittedToIt) {
  struct Case {
    uint32_t width;
    uint32_t height;
    int32_t fittedWidth;
    int32_t fittedHeight;
    const char* format;
  };
  // The longer side becomes 260 and the other follows in proportion, rounded down: 768 x 260 /
  // 1024 = 195, and 100 x 260 / 261 = 99.6 gives 99. It never falls to 0: 2 x 260 / 3000 = 0.17 is
  // kept as 1.
  const Case cases[] = {
      {1024, 768, 260, 195, "PNG 1024 x 768 fitted to 260 x 195"},
      {300, 600, 130, 260, "PNG 300 x 600 fitted to 130 x 260"},
      {261, 100, 260, 99, "PNG 261 x 100 fitted to 260 x 99"},
      {3000, 2, 260, 1, "PNG 3000 x 2 fitted to 260 x 1"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.format);
    // A red left half and a blue right half: the first and last pixels tell whether the picture
    // was kept whole and not mirrored.
    expectPackedAsPng(libpngFile(halvesPicture(entry.width, entry.height, PNG_FORMAT_RGB, kRed, kBlue)), entry.format,
                      entry.fittedWidth, entry.fittedHeight, kRed, kBlue);
  }
}

TEST(FilePacking, StoresPngPicturesThatTheCardDoesNotShrinkAsTheyAre) {
  struct Case {
    const char* name;
    uint32_t width;
    uint32_t height;
  };
  // Pictures that must not be encoded again: either neither side is over 260, or fitting would not
  // settle on a size that the player leaves alone.
  const Case cases[] = {
      {"smaller, which the player enlarges", 100, 50},
      {"the card's size", 260, 260},
      {"as wide as the card", 260, 100},
      // Fitted to 259 x 1, which the player would stretch to 260 x 1.
      {"a fitted size that does not fit to itself", 8267, 2},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    const Bytes file = libpngFile(halvesPicture(entry.width, entry.height, PNG_FORMAT_RGB, kRed, kBlue));
    const Packed packed = packPictureAndReward(file);
    EXPECT_EQ(packed.diagnostics, "");
    for (const int id : kPictureIds) {
      SCOPED_TRACE(id);
      const PackedResource* stored = packedPng(packed.quiz, id);
      ASSERT_NE(stored, nullptr);
      EXPECT_EQ(stored->format, "PNG");
      // The whole file is compared, not just its pixels, so a picture decoded and written again
      // with the same look would be noticed.
      EXPECT_EQ(stored->resource.data, file);
    }
  }
}

TEST(FilePacking, FitsPngPicturesInTheColoursThePlayerDraws) {
  struct Case {
    const char* name;
    LibpngPicture picture;
    Bytes left;  // what the player draws of each half
    Bytes right;
  };
  // Palettes are runs of R, G, B. Two entries can be told apart with 1 bit per pixel, three need 2
  // bits, and the twenty built below are more than 4 bits can number, so they need 8.
  const Bytes twoColours = {10, 20, 30, 200, 100, 50};
  const Bytes threeColours = {0, 0, 0, 10, 20, 30, 200, 100, 50};
  Bytes manyColours;
  // Entry k is (k, 2k, 3k), which makes the expected colours easy to derive: entry 19 is (19, 38,
  // 57) and entry 7 is (7, 14, 21).
  for (int k = 0; k < 20; ++k) manyColours.insert(manyColours.end(), {uint8_t(k), uint8_t(2 * k), uint8_t(3 * k)});
  std::vector<Case> cases = {
      {"1-bit palette", halvesPicture(520, 260, PNG_FORMAT_RGB_COLORMAP, {0}, {1}), {10, 20, 30}, {200, 100, 50}},
      {"2-bit palette", halvesPicture(520, 260, PNG_FORMAT_RGB_COLORMAP, {1}, {2}), {10, 20, 30}, {200, 100, 50}},
      {"8-bit palette", halvesPicture(520, 260, PNG_FORMAT_RGB_COLORMAP, {19}, {7}), {19, 38, 57}, {7, 14, 21}},
      {"grey", halvesPicture(520, 260, PNG_FORMAT_GRAY, {30}, {220}), {30, 30, 30}, {220, 220, 220}},
      {"opaque alpha", halvesPicture(520, 260, PNG_FORMAT_RGBA, {250, 0, 0, 255}, {0, 250, 0, 255}), {250, 0, 0},
       {0, 250, 0}},
  };
  // In the palette cases the halves are filled with indexes, and the colours they point to are
  // added here. The cases are reached by position, so these three have to stay at the head of the
  // list.
  cases[0].picture.colourMap = twoColours;
  cases[1].picture.colourMap = threeColours;
  cases[2].picture.colourMap = manyColours;
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    const Packed packed = packPictureAndReward(libpngFile(entry.picture));
    EXPECT_EQ(packed.diagnostics, "");
    const PackedResource* stored = packedPng(packed.quiz, kRewardPictureResourceBase + 1);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->format, "PNG 520 x 260 fitted to 260 x 130");
    DecodedPng decoded;
    ASSERT_EQ(decodePng(stored->resource.data, decoded), PngResult::kOk);
    ASSERT_EQ(decoded.format.bitCount, 24);
    // Halving puts every result pixel inside one half.
    for (int32_t y = 0; y < 130; ++y) {
      for (int32_t x = 0; x < 260; ++x) {
        // Result pixel x covers source columns 2x and 2x + 1: pixel 129 takes 258 and 259, pixel
        // 130 takes 260 and 261, and the halves meet at column 260. Colours must therefore match
        // exactly, with no blend at the edge. ASSERT stops at the first wrong pixel instead of
        // reporting up to 33800 of them.
        ASSERT_EQ(rgbAt(decoded, x, y), x < 130 ? entry.left : entry.right) << x << ", " << y;
      }
    }
  }
}

// A 2 x 1 GIF whose first pixel has the transparent colour (black) and whose second is red.
Bytes transparentGif() {
  return {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 0, 0,
          0x21, 0xF9, 4, 1, 0, 0, 0, 0,               // transparent colour 0
          0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0,            // the image, 2 x 1
          2, 2, 0x44, 0x0A, 0, 0x3B};                 // codes clear, 0, 1, end
}

// Both players draw without alpha, showing what a transparent pixel keeps (often black): zorvi
// lays the picture on white, as a viewer shows it, before fitting it, and says so.
TEST(FilePacking, LaysTransparentPicturesOnWhite) {
  struct Case {
    const char* name;
    Bytes file;
    const char* format;
    int32_t width;
    int32_t height;
    Bytes left;  // the first and the last pixel as stored
    Bytes right;
  };
  // Here the palette has four bytes per entry, the last being alpha: entry 0 is fully transparent
  // and entry 1 opaque. The left half must come out white, and not as the (10, 20, 30) it hides.
  LibpngPicture palette = halvesPicture(520, 260, PNG_FORMAT_RGBA_COLORMAP, {0}, {1});
  palette.colourMap = {10, 20, 30, 0, 200, 100, 50, 255};
  const Bytes white = {255, 255, 255};
  // Alpha 128 mixes the colour with white: red is 255 x 127 / 255 = 127, and green is (250 x 128 +
  // 255 x 127) / 255 = 252. The small picture is flattened without being fitted, and the GIF is
  // too small to fit but becomes a PNG all the same.
  const Case cases[] = {
      {"alpha", libpngFile(halvesPicture(520, 260, PNG_FORMAT_RGBA, {250, 0, 0, 0}, {0, 250, 0, 128})),
       "PNG 520 x 260 with transparency, flattened onto white, fitted to 260 x 130", 260, 130, white, {127, 252, 127}},
      {"small", libpngFile(halvesPicture(100, 50, PNG_FORMAT_GA, {0, 0}, {0, 255})),
       "PNG 100 x 50 with transparency, flattened onto white", 100, 50, white, {0, 0, 0}},
      {"palette with tRNS", libpngFile(palette),
       "PNG 520 x 260 with transparency, flattened onto white, fitted to 260 x 130", 260, 130, white, {200, 100, 50}},
      {"GIF", transparentGif(), "GIF 2 x 1 with transparency, flattened onto white, stored as PNG", 2, 1, white,
       {255, 0, 0}},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    expectPackedAsPng(entry.file, entry.format, entry.width, entry.height, entry.left, entry.right);
  }
}

// The player draws a reward picture in the box of its card's picture, centred: one of another
// shape is fitted inside that box on white, so that the whole of it shows.
TEST(FilePacking, FitsRewardPicturesInsideTheirCardsPictureOnWhite) {
  struct Case {
    const char* name;
    uint32_t width;  // the square reward picture's side
    const char* format;
  };
  // A 300 x 600 card picture is fitted to 130 x 260, and the largest square inside that has sides
  // of 130. Both rewards end at this size, the one of 50 by being enlarged.
  const Case cases[] = {
      {"larger", 400, "PNG 400 x 400, fitted to 130 x 130 inside the 130 x 260 of the question's picture, on white"},
      {"smaller", 50, "PNG 50 x 50, fitted to 130 x 130 inside the 130 x 260 of the question's picture, on white"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    const Packed packed = packFiles("title = \"T\"\nlayout = \"pictures\"\nreward = \"picture\"\n"
                                    "[[question]]\nanswer = \"A\"\npicture = \"card.png\"\nreward_picture = \"bravo.png\"\n",
                                    {{"card.png", libpngFile(halvesPicture(300, 600, PNG_FORMAT_RGB, kBlue, kBlue))},
                                     {"bravo.png", libpngFile(halvesPicture(entry.width, entry.width, PNG_FORMAT_RGB,
                                                                            kRed, kRed))}});
    EXPECT_EQ(packed.diagnostics, "");
    const PackedResource* reward = packedPng(packed.quiz, kRewardPictureResourceBase + 1);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->format, entry.format);
    DecodedPng decoded;
    ASSERT_EQ(decodePng(reward->resource.data, decoded), PngResult::kOk);
    // The size is settled before any pixel is read, as rgbAt does not check that the rows and
    // columns used below exist.
    ASSERT_EQ(decoded.format.width, 130);
    ASSERT_EQ(decoded.format.height, -260);
    // White above and below, the whole picture between.
    for (int32_t x : {0, 64, 129}) {
      EXPECT_EQ(rgbAt(decoded, x, 0), (Bytes{255, 255, 255}));
      EXPECT_EQ(rgbAt(decoded, x, 64), (Bytes{255, 255, 255}));
      EXPECT_EQ(rgbAt(decoded, x, 66), kRed);
      EXPECT_EQ(rgbAt(decoded, x, 193), kRed);
      EXPECT_EQ(rgbAt(decoded, x, 196), (Bytes{255, 255, 255}));
      EXPECT_EQ(rgbAt(decoded, x, 259), (Bytes{255, 255, 255}));
    }
  }
}

TEST(FilePacking, StoresPhotosUprightAndFittedToTheCard) {
  const Packed packed = packFiles("title = \"T\"\nlayout = \"pictures\"\nreward = \"picture\"\n"
                                  "[[question]]\nanswer = \"A\"\npicture = \"a.jpg\"\nreward_picture = \"a.jpg\"\n"
                                  "[[question]]\nanswer = \"B\"\npicture = \"b.gif\"\n",
                                  {{"a.jpg", photoFixture("orientation-6.jpg")}, {"b.gif", photoFixture("palette.gif")}});
  EXPECT_EQ(packed.diagnostics, "");
  ASSERT_EQ(packed.quiz.resources.size(), 3u);
  // The file holds 390 x 520 pixels, which a quarter turn makes 520 x 390; fitted to 260, the
  // other side is 390 x 260 / 520 = 195. Fitting before turning would give 195 x 260.
  const char* turned = "JPEG 390 x 520, turned upright, fitted to 260 x 195";
  // Resources follow the order of the questions, with a question's card picture and reward before
  // the next question's picture.
  EXPECT_EQ(packed.quiz.resources[0].format, turned);
  EXPECT_EQ(packed.quiz.resources[1].format, turned);
  EXPECT_EQ(packed.quiz.resources[2].format, "GIF 520 x 390 fitted to 260 x 195, stored as PNG");

  // A JPEG stays a JPEG for the OLE loader, scrambled as a reward; the GIF becomes a PNG.
  const Resource* card = packedResource(packed.quiz, kImg, kQuestionMediaResourceBase + 1);
  const Resource* reward = packedResource(packed.quiz, kImg, kRewardPictureResourceBase + 1);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(pictureFormatOf(card->data), PictureFormat::kJpeg);
  // The reward comes from the same photo and has its card's shape, so once fitted it is the same
  // JPEG, scrambled.
  EXPECT_EQ(reward->data, scrambled(card->data));
  PictureDimensions size{};
  // The size is read from the stored JPEG itself, so that the picture is known to be turned and
  // fitted, and not merely described so.
  ASSERT_TRUE(readPictureDimensions(card->data.data(), card->data.size(), size));
  EXPECT_EQ(size.width, 260);
  EXPECT_EQ(size.height, 195);

  // The GIF, now a PNG, is found under RCDATA and no longer under IMG, where a GIF stored as it is
  // would be.
  const PackedResource* gif = packedPng(packed.quiz, kQuestionMediaResourceBase + 2);
  ASSERT_NE(gif, nullptr);
  DecodedPng decoded;
  ASSERT_EQ(decodePng(gif->resource.data, decoded), PngResult::kOk);
  EXPECT_EQ(decoded.format.width, 260);
  EXPECT_EQ(decoded.format.height, -195);
}


}  // namespace
}  // namespace zorvi
