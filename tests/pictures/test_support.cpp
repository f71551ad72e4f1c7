/*
 * Assembles PNG files from raw rows and runs the decoder over them for the picture tests. Rows are
 * compressed, framed as chunks with length and CRC, and joined behind the signature; nothing
 * checks that the chunks make a valid file, so tests can build broken ones. In the other
 * direction, decodePng takes a file through load, inflate, describe and write, and dibPixel reads
 * single pixels from its output.
 */
#include "test_support.h"

#include <zlib.h>

#include <fstream>
#include <iterator>

namespace zorvi::test {

// Reads two digits at a time and drops an odd last one: "0aff1" gives 0A FF. Separators are not
// skipped, so the digits must be contiguous.
Bytes fromHex(const std::string& hex) {
  Bytes bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// A file that cannot be opened gives an empty result and no error, so callers must check for that.
Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string pngSuitePath(const std::string& name) { return std::string(ZORVI_PNGSUITE_DIR) + "/" + name; }

namespace {

void putBigEndian32(Bytes& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace

// The type must have four characters, which is not checked. The frame adds 12 bytes to the data.
Bytes chunk(const std::string& type, const Bytes& data) {
  Bytes out;
  putBigEndian32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers type and data but not the length field, hence the 4 bytes skipped.
  uLong crc = crc32(0, out.data() + 4, static_cast<uInt>(out.size() - 4));
  putBigEndian32(out, static_cast<uint32_t>(crc));
  return out;
}

Bytes headerData(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType,
                 uint8_t interlace, uint8_t compression, uint8_t filter) {
  Bytes data;
  putBigEndian32(data, width);
  putBigEndian32(data, height);
  // The order in the file differs from the parameter order: interlace is the first optional
  // parameter but the last byte of the 13.
  data.insert(data.end(), {bitDepth, colourType, compression, filter, interlace});
  return data;
}

Bytes zlibCompress(const Bytes& data) {
  // compressBound gives the worst case; compress2 then sets size to the bytes really written, and
  // the buffer is trimmed to it.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  Bytes out(size);
  compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9);
  out.resize(size);
  return out;
}

Bytes pngFile(const std::vector<Bytes>& chunks) {
  Bytes file = {137, 80, 78, 71, 13, 10, 26, 10};
  for (const Bytes& c : chunks) file.insert(file.end(), c.begin(), c.end());
  return file;
}

Bytes simplePng(const Bytes& header, const Bytes& rows) {
  return pngFile({chunk("IHDR", header), chunk("IDAT", zlibCompress(rows)), chunk("IEND", {})});
}

Decoded decodePng(const Bytes& file) {
  Decoded decoded;
  PngDecoder decoder;
  // Records step and result together; whatever earlier steps stored in decoded is returned too.
  auto fail = [&](Step step, PngResult result) {
    decoded.failedStep = step;
    decoded.result = result;
    return decoded;
  };
  PngResult result = loadFromBytes(decoder, file.data(), static_cast<uint32_t>(file.size()));
  if (result != PngResult::kOk) return fail(Step::kLoad, result);
  result = inflate(decoder);
  if (result != PngResult::kOk) return fail(Step::kInflate, result);
  result = describeDib(decoder, decoded.format);
  if (result != PngResult::kOk) return fail(Step::kDescribe, result);
  // Needs imageSize from describeDib, so the order of these steps is fixed.
  decoded.pixels.assign(decoded.format.imageSize, 0);
  result = writeDibPixels(decoder, decoded.pixels.data(), decoded.format.stride);
  if (result != PngResult::kOk) return fail(Step::kWrite, result);
  return decoded;
}

// x and y must lie inside the picture. Rows are counted from the start of the buffer, which is the
// top for a top-down DIB.
Bytes dibPixel(const Decoded& decoded, uint32_t x, uint32_t y) {
  const uint8_t* row = decoded.pixels.data() + size_t{y} * decoded.format.stride;
  unsigned bits = decoded.format.bitCount;
  if (bits >= 8) return Bytes(row + x * (bits / 8), row + (x + 1) * (bits / 8));
  unsigned bit = x * bits;
  // The leftmost pixel sits in the highest bits. With 4 bits, x = 2 starts at bit 8, so shift is 8
  // - 4 - 0 = 4 and byte 0x12 yields 1.
  unsigned shift = 8 - bits - bit % 8;
  return Bytes{static_cast<uint8_t>(row[bit / 8] >> shift & ((1u << bits) - 1))};
}

}  // namespace zorvi::test
