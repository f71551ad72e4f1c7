#include "core/content/media_type.h"

namespace zorvi {

MediaKind mediaKindOf(const uint8_t* data, size_t size) {
  if (size == 0) return MediaKind::mp3;
  // A byte the resource does not have reads as none of the markers.
  int formByte = size > 8 ? data[8] : -1;
  int secondByte = size > 1 ? data[1] : -1;
  switch (data[0]) {
    case 'R':  // RIFF: its form type follows the size
      if (formByte == 'W') return MediaKind::wav;
      if (formByte == 'A') return MediaKind::avi;
      return MediaKind::mp3;
    case 0x00:
      return formByte == 'A' || formByte == 'W' ? MediaKind::avi : MediaKind::mpeg;
    case 0x30:  // ASF header object
      return MediaKind::wmv;
    case 'M':  // MThd
      return MediaKind::midi;
    case 0xFF:  // MPEG frame sync
      return secondByte == 0x00 ? MediaKind::mpeg : MediaKind::mp3;
    default:  // ID3-tagged MP3 among others
      return MediaKind::mp3;
  }
}

}  // namespace zorvi
