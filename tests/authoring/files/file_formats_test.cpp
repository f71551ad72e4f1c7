/*
 * Checks how files are recognised from their bytes alone, with two tables of cases run through the
 * detectors. The first puts each sample through the picture, media and player detectors, so a
 * sample of one family also has to be refused by the other. The second builds WAV files around
 * different "fmt " chunks and checks the encoding found and whether it counts as plain.
 */
#include "authoring/files/file_formats.h"

#include <gtest/gtest.h>

#include "authoring/files/file_bytes.h"
#include "core/content/wav_format.h"
#include "file_samples.h"

namespace zorvi {
namespace {

const Bytes kJpeg = bytesOf({0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F'});
const Bytes kGif = joined(textBytes("GIF89a"), bytesOf({2, 0, 2, 0}));
// A 14-byte file header gives the file size 70 and pixel offset 54, then the DIB header starts
// with its own size, 40. Padding brings the sample to the 70 bytes it states.
const Bytes kBmp = bytesOf({'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0}, 70);

struct FormatCase {
  const char* name;
  Bytes bytes;
  PictureFormat picture;
  MediaFormat media;
  // Kept apart from `media` because the two can differ: 0xFF 0x00 is kUnknown yet mpeg here, and
  // one MPEG stream is avi. mp3 is also the answer for text and empty input, so it doesn't show
  // that MP3 was recognised.
  MediaKind playerKind;
};

TEST(FileFormats, AreToldByTheirFirstBytes) {
  // The MP3 frame cases turn on the second byte, whose top three bits finish the sync and whose
  // next two give the version. 0xFB has 11 and 0xF3 has 10, both accepted; 0xEB has 01, which is
  // reserved, so a full sync alone is not enough.
  const FormatCase cases[] = {
      {"PNG", testPng(), PictureFormat::kPng, MediaFormat::kUnknown, MediaKind::mp3},
      {"JPEG", kJpeg, PictureFormat::kJpeg, MediaFormat::kUnknown, MediaKind::mp3},
      {"GIF87a", joined(textBytes("GIF87a"), bytesOf({})), PictureFormat::kGif, MediaFormat::kUnknown, MediaKind::mp3},
      {"GIF89a", kGif, PictureFormat::kGif, MediaFormat::kUnknown, MediaKind::mp3},
      {"BMP", kBmp, PictureFormat::kBmp, MediaFormat::kUnknown, MediaKind::mp3},
      {"BM without a DIB header", textBytes("BMW and other cars"), PictureFormat::kUnknown, MediaFormat::kUnknown,
       MediaKind::mp3},
      {"WAV", kWav, PictureFormat::kUnknown, MediaFormat::kWav, MediaKind::wav},
      {"AVI", kAvi, PictureFormat::kUnknown, MediaFormat::kAvi, MediaKind::avi},
      {"RIFF MIDI", joined(textBytes("RIFF\x24\x00\x00\x00RMIDdata"), bytesOf({})), PictureFormat::kUnknown,
       MediaFormat::kUnknown, MediaKind::mp3},
      {"MP3 with ID3", joined(textBytes("ID3\x03\x00"), bytesOf({})), PictureFormat::kUnknown, MediaFormat::kMp3,
       MediaKind::mp3},
      {"MP3 frame", bytesOf({0xFF, 0xFB, 0x90, 0x64}), PictureFormat::kUnknown, MediaFormat::kMp3, MediaKind::mp3},
      {"MPEG-2 audio frame", bytesOf({0xFF, 0xF3, 0x90, 0x64}), PictureFormat::kUnknown, MediaFormat::kMp3, MediaKind::mp3},
      {"sync with a reserved version", bytesOf({0xFF, 0xEB, 0x90, 0x64}), PictureFormat::kUnknown,
       MediaFormat::kUnknown, MediaKind::mp3},
      {"0xFF 0x00", bytesOf({0xFF, 0x00}), PictureFormat::kUnknown, MediaFormat::kUnknown, MediaKind::mpeg},
      {"MPEG program stream", bytesOf({0, 0, 1, 0xBA, 0x44, 0, 4, 0, 4, 1}), PictureFormat::kUnknown,
       MediaFormat::kMpeg, MediaKind::mpeg},
      {"MPEG program stream the player takes for AVI", bytesOf({0, 0, 1, 0xBA, 0x21, 0, 1, 0, 'A', 0x80}),
       PictureFormat::kUnknown, MediaFormat::kMpeg, MediaKind::avi},
      {"MPEG video", bytesOf({0, 0, 1, 0xB3, 0x16, 0, 0xF0, 0x13}), PictureFormat::kUnknown, MediaFormat::kMpeg,
       MediaKind::mpeg},
      {"ASF", bytesOf({0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C}),
       PictureFormat::kUnknown, MediaFormat::kAsf, MediaKind::wmv},
      {"MIDI", kMidi, PictureFormat::kUnknown, MediaFormat::kMidi, MediaKind::midi},
      {"text", textBytes("Hello, world"), PictureFormat::kUnknown, MediaFormat::kUnknown, MediaKind::mp3},
      {"empty", {}, PictureFormat::kUnknown, MediaFormat::kUnknown, MediaKind::mp3},
  };
  for (const FormatCase& entry : cases) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(pictureFormatOf(entry.bytes), entry.picture);
    EXPECT_EQ(mediaFormatOf(entry.bytes), entry.media);
    EXPECT_EQ(playerMediaKind(entry.bytes), entry.playerKind);
  }
}

// An extensible "fmt " chunk whose sub-format starts with `subFormat`.
Bytes extensibleFmtChunk(uint16_t subFormat) {
  Bytes chunk = fmtChunk(0xFFFE, 40);
  // The sub-format lies 24 bytes into the body, after the 8 bytes of chunk ID and size, so it
  // lands at offset 32 of the 48-byte chunk.
  writeLe16(chunk, 8 + 24, subFormat);
  return chunk;
}

TEST(FileFormats, TellTheEncodingOfAWav) {
  struct Case {
    const char* name;
    Bytes file;
    uint16_t encoding;
    bool plain;
  };
  Bytes sample;
  ASSERT_TRUE(readFileBytes(ZORVI_TEST_DATA "/la-ms-adpcm.wav", sample));
  // An encoding of 0 means none was found. The cut at 40 bytes keeps the 0xFFFE tag but ends
  // before the sub-format, at 12 + 32 = 44 in the file. The "LIST" chunk of size 3 takes 12 bytes
  // with its padding, so a walk that ignores the padding misses the "fmt " chunk after it.
  const Case cases[] = {
      {"PCM", wavWith(fmtChunk(1)), 1, true},
      {"IEEE float", wavWith(fmtChunk(3)), 3, true},
      {"A-law", wavWith(fmtChunk(6)), 6, true},
      {"µ-law", wavWith(fmtChunk(7)), 7, true},
      {"MS ADPCM made by sox", sample, 2, false},
      {"IMA ADPCM", wavWith(fmtChunk(0x11, 20)), 0x11, false},
      {"extensible PCM", wavWith(extensibleFmtChunk(1)), 1, true},
      {"extensible MP3", wavWith(extensibleFmtChunk(0x55)), 0x55, false},
      {"after an odd-sized chunk and its padding", wavWith(joined(textBytes("LIST\3\0\0\0abc\0"), fmtChunk(2))), 2,
       false},
      {"extensible, cut short", firstBytes(wavWith(extensibleFmtChunk(2)), 40), 0, false},
      {"no fmt chunk", wavWith({}), 0, false},
      {"a chunk that claims 4 GB", wavWith(textBytes("LIST\xFF\xFF\xFF\xFF")), 0, false},
      {"not a WAV", kAvi, 0, false},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(wavEncodingOf(entry.file), entry.encoding);
    // Fed with the detected encoding, not the expected one, so this also checks that 0 is not
    // plain.
    EXPECT_EQ(isPlainWavEncoding(wavEncodingOf(entry.file)), entry.plain);
  }
  EXPECT_EQ(wavEncodingName(2), "MS ADPCM");
  EXPECT_EQ(wavEncodingName(0x1234), "encoding 0x1234");
}

}  // namespace
}  // namespace zorvi
