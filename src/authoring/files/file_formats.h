// What a picture or media file is, told by its first bytes (its name does not count).
#pragma once

#include <string>

#include "authoring/files/bytes.h"
#include "core/quiz_facts.h"

namespace zorvi {

enum class PictureFormat { kUnknown, kJpeg, kBmp, kGif, kPng };

// JPEG, BMP and GIF reach the player's OLE loader; PNG its own decoder.
PictureFormat pictureFormatOf(const Bytes& file);

const char* pictureFormatName(PictureFormat format);       // "JPEG"
const char* pictureFormatExtension(PictureFormat format);  // "jpg"

enum class MediaFormat { kUnknown, kWav, kAvi, kMp3, kMpeg, kAsf, kMidi };

MediaFormat mediaFormatOf(const Bytes& file);

struct MediaFormatInfo {
  const char* name;       // "a WAV sound", for messages through tr()
  MediaKind playerKind;   // what the player should take such bytes for
  bool video;
};

const MediaFormatInfo& mediaFormatInfo(MediaFormat format);

// The encoding of a WAV sound, as the core reads it (core/content/wav_format.h).
uint16_t wavEncodingOf(const Bytes& file);

// "MS ADPCM", or "encoding 0x0055" for one without a name here.
std::string wavEncodingName(uint16_t encoding);

// What the player takes these bytes for, which gives the extension it saves them under.
MediaKind playerMediaKind(const Bytes& file);

// Lower-case file extension for unpacked media: the player's tag, which is the usual one.
std::string mediaExtension(const Bytes& file);

}  // namespace zorvi
