/*
 * Recognizes pictures and media by comparing their first bytes with known signatures, and gives
 * names, extensions and player kinds for the results. Two answers exist for media: mediaFormatOf
 * is decided here, while playerMediaKind asks the core, and the extension follows the core's
 * answer. Nothing here keeps state, and input that is empty or too short simply matches no
 * signature.
 */
#include "authoring/files/file_formats.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/content/media_type.h"
#include "core/content/wav_format.h"
#include "authoring/language/translation.h"
#include "core/pictures/png_chunks.h"

namespace zorvi {

namespace {

// The length is tested first, so memcmp never reads past a short file and callers need no check of
// their own.
bool startsWith(const Bytes& file, const void* magic, size_t size, size_t at = 0) {
  return file.size() >= at + size && std::memcmp(file.data() + at, magic, size) == 0;
}

const uint8_t kJpegStart[] = {0xFF, 0xD8, 0xFF};
// The header object of every ASF file (WMV, WMA).
const uint8_t kAsfHeader[] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                              0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
const uint8_t kMpegPack[] = {0x00, 0x00, 0x01, 0xBA};
const uint8_t kMpegSequence[] = {0x00, 0x00, 0x01, 0xB3};

// A BMP file header is followed by one of the known DIB header sizes.
bool isBmp(const Bytes& file) {
  // The two letters alone could begin any text, so the DIB header size is tested as well; it lies
  // at bytes 14 to 17, hence at least 18 bytes.
  if (!startsWith(file, "BM", 2) || file.size() < 18) return false;
  const uint32_t headerSize = readLe32(file, 14);
  for (const uint32_t known : {12u, 40u, 52u, 56u, 64u, 108u, 124u}) {
    if (headerSize == known) return true;
  }
  return false;
}

// An MPEG audio frame header: 11 sync bits, then a version that is not reserved and a layer.
bool isMpegAudioFrame(const Bytes& file) {
  // FF FB passes: its top three bits are set, version is 3 and layer 1. FF F1, the start of AAC in
  // ADTS, is refused because its layer bits are 0, and a JPEG's FF D8 lacks a sync bit.
  if (file.size() < 4 || file[0] != 0xFF || (file[1] & 0xE0) != 0xE0) return false;
  const int version = (file[1] >> 3) & 3;
  const int layer = (file[1] >> 1) & 3;
  return version != 1 && layer != 0;
}

// Indexed by the value of MediaFormat, so the rows must keep the order of that enum. The ASF row
// says video even for a WMA sound, because the header is the same for both.
const MediaFormatInfo kMediaFormats[] = {
    {toTranslate("a file of unknown kind"), MediaKind::mp3, false},
    {toTranslate("a WAV sound"), MediaKind::wav, false},
    {toTranslate("an AVI video"), MediaKind::avi, true},
    {toTranslate("an MP3 sound"), MediaKind::mp3, false},
    {toTranslate("an MPEG video"), MediaKind::mpeg, true},
    {toTranslate("a Windows Media (ASF, WMV, WMA) file"), MediaKind::wmv, true},
    {toTranslate("a MIDI tune"), MediaKind::midi, false},
};


struct WavEncodingName {
  uint16_t encoding;
  const char* name;
};

const WavEncodingName kWavEncodingNames[] = {
    {2, "MS ADPCM"}, {0x11, "IMA ADPCM"}, {0x31, "GSM 6.10"}, {0x50, "MPEG"}, {0x55, "MP3"},
};

}  // namespace

PictureFormat pictureFormatOf(const Bytes& file) {
  if (startsWith(file, kPngSignature, sizeof kPngSignature)) return PictureFormat::kPng;
  if (startsWith(file, kJpegStart, sizeof kJpegStart)) return PictureFormat::kJpeg;
  if (startsWith(file, "GIF87a", 6) || startsWith(file, "GIF89a", 6)) return PictureFormat::kGif;
  if (isBmp(file)) return PictureFormat::kBmp;
  return PictureFormat::kUnknown;
}

const char* pictureFormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::kJpeg: return "JPEG";
    case PictureFormat::kBmp: return "BMP";
    case PictureFormat::kGif: return "GIF";
    case PictureFormat::kPng: return "PNG";
    case PictureFormat::kUnknown: break;
  }
  return "unknown";
}

const char* pictureFormatExtension(PictureFormat format) {
  switch (format) {
    case PictureFormat::kJpeg: return "jpg";
    case PictureFormat::kBmp: return "bmp";
    case PictureFormat::kGif: return "gif";
    case PictureFormat::kPng: return "png";
    case PictureFormat::kUnknown: break;
  }
  return "bin";
}

MediaFormat mediaFormatOf(const Bytes& file) {
  // WAV and AVI share the RIFF start and differ only in the form type at byte 8; any other RIFF
  // file ends as unknown.
  if (startsWith(file, "RIFF", 4) && startsWith(file, "WAVE", 4, 8)) return MediaFormat::kWav;
  if (startsWith(file, "RIFF", 4) && startsWith(file, "AVI ", 4, 8)) return MediaFormat::kAvi;
  if (startsWith(file, "ID3", 3) || isMpegAudioFrame(file)) return MediaFormat::kMp3;
  if (startsWith(file, kMpegPack, sizeof kMpegPack) || startsWith(file, kMpegSequence, sizeof kMpegSequence)) {
    return MediaFormat::kMpeg;
  }
  if (startsWith(file, kAsfHeader, sizeof kAsfHeader)) return MediaFormat::kAsf;
  if (startsWith(file, "MThd", 4)) return MediaFormat::kMidi;
  return MediaFormat::kUnknown;
}

const MediaFormatInfo& mediaFormatInfo(MediaFormat format) { return kMediaFormats[static_cast<int>(format)]; }

// Passing two arguments selects the core's overload, not this function again.
uint16_t wavEncodingOf(const Bytes& file) { return zorvi::wavEncodingOf(file.data(), file.size()); }

std::string wavEncodingName(uint16_t encoding) {
  for (const WavEncodingName& known : kWavEncodingNames) {
    if (known.encoding == encoding) return known.name;
  }
  char text[24];
  std::snprintf(text, sizeof text, "0x%04X", encoding);
  return tr("encoding {}", text);
}

MediaKind playerMediaKind(const Bytes& file) { return mediaKindOf(file.data(), file.size()); }

std::string mediaExtension(const Bytes& file) {
  std::string extension = mediaKindTag(playerMediaKind(file));
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

}  // namespace zorvi
