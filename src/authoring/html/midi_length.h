// How long a Standard MIDI File plays, read from its tracks and tempo changes, so that a song
// that would play for hours is refused before FluidSynth renders it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zorvi {

// The seconds from the song's start to the end of its longest track; none when the file is not
// a Standard MIDI File that can be read to the end of every track.
std::optional<double> midiSeconds(const std::vector<uint8_t>& file);

}  // namespace zorvi
