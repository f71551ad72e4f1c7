// Sounds and videos as a browser plays them: WAV and MP3 as they are; MIDI rendered with
// FluidSynth and a General MIDI sound font, AVI, MPEG and WMV converted by ffmpeg, when the page
// is written. The converters are programs of their own, run through `RunTool`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "authoring/files/converters.h"

namespace zorvi {

struct PageMedia {
  std::vector<uint8_t> bytes;
  std::string mime;   // "audio/mpeg", "video/mp4", ...
  bool video = false;
  std::string converted;  // how it was converted, for the author; empty when kept as it is
};

// A null `run` says that no converter runs here (in a browser): a file that needs one is
// refused, with what to do instead (an MP3 for a MIDI song; zorvi html for a video).

// The media of one card for a page; a card of the audio layout plays only the sound of a video, as
// in the Windows player. False, with the reason (which names the program and the Debian package to
// install when a converter is missing), when it cannot be had.
bool mediaForPage(std::vector<uint8_t> file, bool videoLayout, RunTool run, PageMedia& media, std::string& error);

// Whether mediaForPage can convert this file here: the converters it needs are installed. False,
// with the same reason mediaForPage would give.
bool canConvertForPage(const std::vector<uint8_t>& file, RunTool run, std::string& why);

// The General MIDI sound font FluidSynth renders with: $ZORVI_SOUNDFONT, else Debian's.
std::string soundFontPath();

}  // namespace zorvi
