// The kind of sound or video the player takes a media resource for, told from its first bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/quiz_facts.h"

namespace zorvi {

// MP3 when nothing else fits.
MediaKind mediaKindOf(const uint8_t* data, size_t size);

}  // namespace zorvi
