#include "core/panel/media_type.h"

namespace zorvi {

const char* mediaTypeTag(const uint8_t* data, size_t size) {
  if (size == 0) return "MP3";
  // A byte the resource does not have reads as none of the markers.
  int formByte = size > 8 ? data[8] : -1;
  int secondByte = size > 1 ? data[1] : -1;
  switch (data[0]) {
    case 'R':  // RIFF: its form type follows the size
      if (formByte == 'W') return "WAV";
      if (formByte == 'A') return "AVI";
      return "MP3";
    case 0x00:
      return formByte == 'A' || formByte == 'W' ? "AVI" : "MPG";
    case 0x30:  // ASF header object
      return "WMV";
    case 'M':  // MThd
      return "MID";
    case 0xFF:  // MPEG frame sync
      return secondByte == 0x00 ? "MPG" : "MP3";
    default:  // ID3-tagged MP3 among others
      return "MP3";
  }
}

}  // namespace zorvi
