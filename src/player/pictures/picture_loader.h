// Pictures from the player's own resources, scaled into a box: JPEG, BMP and GIF through the
// OLE picture loader, PNG (stored as raw data) through the program's own decoder.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "core/pictures/png_decoder.h"
#include "player/scoped_win.h"

namespace zorvi {

// A screen-compatible bitmap, or none when there is no usable picture. A failure that is told is
// told in a box owned by the main window of `window` (any window of the player; null: none).
ScopedBitmap loadPicture(HWND window, HMODULE module, int id, const char* type, int maxWidth, int maxHeight);

// What can be told of a picture without decoding it.
enum class PeekedPicture {
  kNone,     // loadPicture would give null: no resource, or raw data that is not a usable PNG
  kSized,    // loadPicture would give a bitmap of this size, if the rest of the picture decodes
  kUnknown,  // only decoding can tell (a GIF, a header this program does not read)
};

// The size of the bitmap loadPicture would return, read from the picture's header. Identifiers
// of scrambled pictures are kUnknown.
PeekedPicture peekPicture(HMODULE module, int id, const char* type, int maxWidth, int maxHeight, SIZE& fitted);

// JPEG, BMP or GIF bytes through the OLE picture loader; an independent bitmap or none.
ScopedBitmap loadOlePicture(HWND window, const uint8_t* bytes, size_t length);

// The PNG stored as raw data under `id`, decoded and scaled; none when there is none.
ScopedBitmap loadPngPicture(HWND window, HMODULE module, int id, int maxWidth, int maxHeight);

// A top-down DIB section of the decoded picture, or none.
ScopedBitmap createBitmap(const PngDecoder& decoder);

// `bitmap` scaled into the box with HALFTONE stretching.
ScopedBitmap fitBitmap(const ScopedBitmap& bitmap, int maxWidth, int maxHeight);

}  // namespace zorvi
