/*
 * Finds a picture resource, decodes it and scales it into the box asked for. loadPicture looks
 * under the given type first and sends those bytes through OLE; when nothing is found or loaded
 * there, loadPngPicture tries the same identifier as raw data. Both paths end in fitBitmap, so
 * callers get a screen-compatible bitmap or none. peekPicture takes the same branches but stops at
 * the header, so a change to the order or the limits in one has to be made in the other.
 */
#include "player/pictures/picture_loader.h"

#include <ole2.h>
#include <olectl.h>

#include <cstdio>
#include <cstring>

#include "player/content/own_resource.h"
#include "core/panel/card_geometry.h"
#include "core/pictures/fit_size.h"
#include "core/pictures/picture_header.h"
#include "core/pictures/picture_scramble.h"
#include "core/pictures/png_decoder.h"
#include "core/quiz_facts.h"
#include "player/player.h"

namespace zorvi {

namespace {

constexpr char kPictureCaption[] = "Information";

// {7BF80980-BF32-101A-8BBB-00AA00300CAB}
constexpr IID kPictureInterface = {0x7bf80980, 0xbf32, 0x101a, {0x8b, 0xbb, 0x00, 0xaa, 0x00, 0x30, 0x0c, 0xab}};

// The handle still belongs to the picture and goes with it, so the caller gets a copy that
// outlives it. Zero width and height keep the original size. A failed copy is told in a box and
// gives an empty result.
ScopedBitmap copyPictureBitmap(HWND window, IPicture* picture) {
  OLE_HANDLE handle = 0;
  picture->get_Handle(&handle);
  HANDLE copy = CopyImage(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle)), IMAGE_BITMAP, 0, 0, 0);
  if (copy == nullptr) {
    char text[96];
    std::snprintf(text, sizeof text, "%s plante avec l'erreur : %d\n", "CopyImage",
                  static_cast<int>(GetLastError()));
    showPlayerMessage(window, text, kPictureCaption, MB_ICONINFORMATION);
  }
  return ScopedBitmap(static_cast<HBITMAP>(copy));
}

// Decodes the bytes inside COM's own stream; the stream frees the block when released.
ScopedBitmap decodeWithOle(HWND window, const uint8_t* bytes, size_t length) {
  // Fixed memory makes the handle the block's address, so the copy below can write through it
  // without GlobalLock.
  ScopedGlobal block(GlobalAlloc(GMEM_FIXED, length));
  if (!block) return ScopedBitmap();
  std::memcpy(block.get(), bytes, length);
  IStream* created = nullptr;
  // TRUE makes the stream free the block, but only once it exists: on failure the block is still
  // ours, so it is released from its owner after this test, not before. Otherwise it would leak
  // here or be freed twice later.
  if (CreateStreamOnHGlobal(block.get(), TRUE, &created) != S_OK) return ScopedBitmap();
  block.release();  // the stream's now
  const ComPtr<IStream> stream(created);
  IPicture* decoded = nullptr;
  HRESULT loaded = OleLoadPicture(stream.get(), static_cast<LONG>(length), FALSE, kPictureInterface,
                                  reinterpret_cast<void**>(&decoded));
  // Owned before the result is tested, so that every return below releases it.
  const ComPtr<IPicture> picture(decoded);
  if (FAILED(loaded) || !picture) return ScopedBitmap();
  return copyPictureBitmap(window, picture.get());
}

const char* const kRawData = MAKEINTRESOURCEA(10);  // RT_RCDATA

// A picture that cannot be found or loaded under its type may be a PNG stored as raw data; one
// that is damaged is no picture at all.
bool isAbsent(const ResourceBytes& stored) {
  return stored.state == ResourceState::kMissing || stored.state == ResourceState::kUnloaded;
}

// The card limit is tested before any scaling, and a size that scales to zero on either side
// counts as no picture. `fitted` is written only when the answer is kSized.
PeekedPicture sized(int32_t width, int32_t height, int maxWidth, int maxHeight, SIZE& fitted) {
  if (!cardCanNeedPicture(width, height)) return PeekedPicture::kNone;
  const FittedSize size = fitSize(width, height, maxWidth, maxHeight);
  if (size.width == 0 || size.height == 0) return PeekedPicture::kNone;
  fitted = SIZE{size.width, size.height};
  return PeekedPicture::kSized;
}

// The raw-data PNG that loadPngPicture would read: its header and chunks are checked as there.
PeekedPicture peekPngPicture(HMODULE module, int id, int maxWidth, int maxHeight, SIZE& fitted) {
  const ResourceBytes stored = findResourceBytes(module, id, kRawData);
  if (stored.bytes == nullptr) return PeekedPicture::kNone;
  PngDecoder decoder;
  if (loadFromBytes(decoder, stored.bytes, stored.size) != PngResult::kOk) return PeekedPicture::kNone;
  // Tested on the decoder's own values, before they are converted to int32_t for sized.
  if (!cardCanNeedPicture(decoder.width, decoder.height)) return PeekedPicture::kNone;
  return sized(static_cast<int32_t>(decoder.width), static_cast<int32_t>(decoder.height), maxWidth, maxHeight,
               fitted);
}

// A JPEG or BMP header can declare far more pixels than its bytes hold, and the OLE loader would
// make room for them all, in its picture and again in the copy: a picture larger than a card can
// need is refused like one the loader cannot read.
bool declaresTooManyPixels(const uint8_t* bytes, size_t size) {
  PictureDimensions dimensions;
  // A header that cannot be read gives false, which leaves the decision to the OLE loader: a GIF
  // goes through this way.
  return readPictureDimensions(bytes, size, dimensions) && !cardCanNeedPicture(dimensions.width, dimensions.height);
}

}  // namespace

PeekedPicture peekPicture(HMODULE module, int id, const char* type, int maxWidth, int maxHeight, SIZE& fitted) {
  // Above the threshold the stored bytes are scrambled, and this function works on the resource
  // without unscrambling a copy.
  if (id > kScrambledPictureThreshold) return PeekedPicture::kUnknown;
  const ResourceBytes stored = findResourceBytes(module, id, type);
  if (isAbsent(stored)) return peekPngPicture(module, id, maxWidth, maxHeight, fitted);
  // Found but damaged: no raw-data PNG is looked for, as in loadPicture.
  if (stored.bytes == nullptr) return PeekedPicture::kNone;
  PictureDimensions dimensions;
  if (!readPictureDimensions(stored.bytes, stored.size, dimensions)) return PeekedPicture::kUnknown;
  return sized(dimensions.width, dimensions.height, maxWidth, maxHeight, fitted);
}

// COM has to stay up until decodeWithOle has released its stream and picture, so it is held here,
// around the whole call.
ScopedBitmap loadOlePicture(HWND window, const uint8_t* bytes, size_t length) {
  // Where COM is already up this only counts up and down.
  const ComInitialisation com = initialiseCom();
  return decodeWithOle(window, bytes, length);
}

ScopedBitmap fitBitmap(const ScopedBitmap& bitmap, int maxWidth, int maxHeight) {
  BITMAP source;
  if (!bitmap || GetObjectA(bitmap.get(), sizeof source, &source) == 0) return ScopedBitmap();
  FittedSize fitted = fitSize(source.bmWidth, source.bmHeight, maxWidth, maxHeight);
  // CreateCompatibleBitmap would answer a zero side with a 1 by 1 monochrome bitmap instead of
  // failing.
  if (fitted.width == 0 || fitted.height == 0) return ScopedBitmap();
  ScreenContext screen;
  // Made from the screen's context, since a fresh memory context holds a monochrome bitmap and
  // would give a monochrome result.
  ScopedBitmap result(CreateCompatibleBitmap(screen.get(), fitted.width, fitted.height));
  // The block ends both selections before the result is handed to the caller.
  if (result) {
    SelectedBitmap from(screen.get(), bitmap.get());
    SelectedBitmap to(screen.get(), result.get());
    SetStretchBltMode(to.get(), HALFTONE);
    StretchBlt(to.get(), 0, 0, fitted.width, fitted.height, from.get(), 0, 0, source.bmWidth, source.bmHeight,
               SRCCOPY);
  }
  return result;
}

ScopedBitmap loadPngPicture(HWND window, HMODULE module, int id, int maxWidth, int maxHeight) {
  const ResourceBytes stored = findResourceBytes(module, id, kRawData);
  PngDecoder decoder;
  // All of this fails without a message, as an absent picture is an ordinary case; only a PNG that
  // passed these checks and then fails is told. The size is tested before inflate, so an oversized
  // picture is refused before its data is expanded.
  if (stored.bytes == nullptr || loadFromBytes(decoder, stored.bytes, stored.size) != PngResult::kOk ||
      !cardCanNeedPicture(decoder.width, decoder.height)) {
    return ScopedBitmap();
  }
  if (inflate(decoder) != PngResult::kOk) {
    showPlayerMessage(window, "Error: couldn't decode PNG resource", kPictureCaption, MB_ICONERROR);
    return ScopedBitmap();
  }
  const ScopedBitmap section = createBitmap(decoder);
  reset(decoder);  // the inflated data goes before any message box
  if (!section) {
    showPlayerMessage(window, "Error: couldn't create bitmap", kPictureCaption, MB_ICONERROR);
    return ScopedBitmap();
  }
  return fitBitmap(section, maxWidth, maxHeight);
}

// Builds the section from what describeDib reports and lets writeDibPixels fill its memory. The
// pixels end up in the section itself, so the decoder can be reset afterwards.
ScopedBitmap createBitmap(const PngDecoder& decoder) {
  DibFormat format;
  if (describeDib(decoder, format) != PngResult::kOk) return ScopedBitmap();
  // BITMAPINFO declares room for a single colour; this has the same layout with space for the
  // largest table. The whole table is copied, and biClrUsed says how many entries count.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[kMaxDibColours];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = format.width;
  info.header.biHeight = format.height;
  info.header.biPlanes = 1;
  info.header.biBitCount = format.bitCount;
  info.header.biCompression = BI_RGB;
  info.header.biClrUsed = format.coloursUsed;
  static_assert(sizeof(DibColour) == sizeof(RGBQUAD), "colour tables share a layout");
  std::memcpy(info.colours, format.colours, sizeof info.colours);

  ScreenContext screen;
  void* pixels = nullptr;
  ScopedBitmap section(CreateDIBSection(screen.get(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                        &pixels, nullptr, 0));
  // `pixels` points into memory the section owns, so it is valid only while the section lives and
  // is never freed separately.
  if (!section || pixels == nullptr) return ScopedBitmap();
  if (writeDibPixels(decoder, static_cast<uint8_t*>(pixels), format.stride) != PngResult::kOk) return ScopedBitmap();
  return section;
}

ScopedBitmap loadPicture(HWND window, HMODULE module, int id, const char* type, int maxWidth, int maxHeight) {
  const ResourceBytes stored = findResourceBytes(module, id, type);
  if (isAbsent(stored)) return loadPngPicture(window, module, id, maxWidth, maxHeight);
  if (stored.bytes == nullptr) return ScopedBitmap();
  // Resource memory is read-only and unscramblePicture works in place, so it needs a private copy.
  auto* bytes = static_cast<uint8_t*>(HeapAlloc(GetProcessHeap(), 0, stored.size));
  if (bytes == nullptr) return ScopedBitmap();
  std::memcpy(bytes, stored.bytes, stored.size);
  if (id > kScrambledPictureThreshold) unscramblePicture(bytes, stored.size);
  // The header can be read only after unscrambling, hence the order. A refused picture becomes an
  // empty bitmap, which fitBitmap passes on as none. The result does not depend on `bytes`, so
  // they can be freed before scaling.
  const ScopedBitmap bitmap =
      declaresTooManyPixels(bytes, stored.size) ? ScopedBitmap() : loadOlePicture(window, bytes, stored.size);
  HeapFree(GetProcessHeap(), 0, bytes);
  return fitBitmap(bitmap, maxWidth, maxHeight);
}

}  // namespace zorvi
