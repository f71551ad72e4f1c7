// The encoding a WAV sound declares: the player checks it before it hands a sound to the media
// player, which crashes under Wine on some compressed ones (MS ADPCM); zorvi converts or warns.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zorvi {

// The format tag of the "fmt " chunk of a RIFF WAVE file, or the sub-format's of an extensible
// one; 0 when the bytes are no WAV or hold no such chunk.
uint16_t wavEncodingOf(const uint8_t* data, size_t size);

// PCM, IEEE float, A-law and µ-law play everywhere; other encodings need a codec that Windows
// (or Wine) may lack.
bool isPlainWavEncoding(uint16_t encoding);

// A WAV whose declared encoding is one of the others.
bool isCompressedWav(const uint8_t* data, size_t size);

}  // namespace zorvi
