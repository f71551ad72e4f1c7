// The file extension the media player goes by, told from a media resource's first bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zorvi {

// "WAV", "AVI", "MP3", "MPG", "WMV" or "MID"; "MP3" when nothing else fits.
const char* mediaTypeTag(const uint8_t* data, size_t size);

}  // namespace zorvi
