/*
 * Reads and writes ZIP archives held wholly in memory, with zlib doing the compression and the
 * CRCs. Reading goes from the back: the end record locates the central directory, whose records
 * become ZipEntry values, and an entry's bytes are unpacked later from the data offset found then.
 * readZipEntry does not check that offset again, so it must be given an entry that listZipEntries
 * produced from the same archive. Writing builds the local records and the directory side by side
 * in one pass and joins them at the end.
 */
#include "authoring/archive/zip_archive.h"

#include <zlib.h>

#include <algorithm>
#include <ctime>

#include "core/text/cp1252.h"
#include "authoring/language/translation.h"

namespace zorvi {

namespace {

constexpr uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kEndSize = 22;
constexpr uint16_t kFlagEncrypted = 1;
constexpr uint16_t kFlagUtf8 = 1 << 11;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
constexpr uint16_t kVersionNeeded = 20;  // 2.0: deflate and folders
// A 32-bit size or offset holding this value means that the real one stands in a ZIP64 field, so
// it must not be taken as a number.
constexpr uint32_t kZip64Marker = 0xFFFFFFFF;

// Code page 850 from 0x80 on: what Windows' archiver writes names in on French systems.
constexpr char16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Takes 32 bits so that callers can pass sizes and counts without a cast; only the low 16 bits are
// written.
void put16(Bytes& bytes, uint32_t value) {
  bytes.resize(bytes.size() + 2);
  writeLe16(bytes, bytes.size() - 2, static_cast<uint16_t>(value));
}

void put32(Bytes& bytes, uint32_t value) {
  bytes.resize(bytes.size() + 4);
  writeLe32(bytes, bytes.size() - 4, value);
}

// A decoded U+FFFD is ambiguous: it marks a malformed sequence, but a text may also really contain
// that character. Only the latter has the bytes EF BF BD at `start`, so they tell the two apart.
bool isValidUtf8(const std::string& text) {
  size_t position = 0;
  while (position < text.size()) {
    const size_t start = position;
    if (nextUtf8Character(text, position) == U'\uFFFD' && text.compare(start, 3, "\xEF\xBF\xBD") != 0) return false;
  }
  return true;
}

// Plain ASCII is valid UTF-8 and returns unchanged. Otherwise each byte is converted alone: 0x82
// takes kCp850High[2], which is 0x00E9, and is appended as UTF-8.
std::string entryName(const std::string& raw, bool flaggedUtf8) {
  if (flaggedUtf8 || isValidUtf8(raw)) return raw;
  std::string utf8;
  for (const char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    appendUtf8(utf8, byte < 0x80 ? byte : kCp850High[byte - 0x80]);
  }
  return utf8;
}

// The end record, searched backwards over the longest comment it may have.
bool findEnd(const Bytes& archive, size_t& at) {
  // Without this test the subtractions below would wrap around for an archive shorter than the
  // record.
  if (archive.size() < kEndSize) return false;
  const size_t lowest = archive.size() > kEndSize + 0xFFFF ? archive.size() - kEndSize - 0xFFFF : 0;
  // The decrement happens in the test, so the first candidate tried is size - 22 and the last is
  // `lowest` itself, and the unsigned index is never used below zero.
  for (size_t candidate = archive.size() - kEndSize + 1; candidate-- > lowest;) {
    // The signature may also occur by chance inside data or a comment, so the comment length at
    // +20 must lead exactly to the archive's last byte.
    if (readLe32(archive, candidate) == kEndSignature &&
        candidate + kEndSize + readLe16(archive, candidate + 20) == archive.size()) {
      at = candidate;
      return true;
    }
  }
  return false;
}

// Reads the record at `at` and moves `at` to the next one, which starts after this one's name,
// extra field and comment. `end` is the offset of the end record, which no directory record may
// cross.
ZipResult readCentralEntry(const Bytes& archive, size_t& at, size_t end, ZipEntry& entry) {
  if (at + kCentralHeaderSize > end || readLe32(archive, at) != kCentralHeaderSignature) return ZipResult::kDamaged;
  const uint16_t flags = readLe16(archive, at + 8);
  const size_t nameLength = readLe16(archive, at + 28);
  const size_t variable = nameLength + readLe16(archive, at + 30) + readLe16(archive, at + 32);
  if (at + kCentralHeaderSize + variable > end) return ZipResult::kDamaged;
  entry.method = readLe16(archive, at + 10);
  entry.crc = readLe32(archive, at + 16);
  const uint32_t compressed = readLe32(archive, at + 20);
  const uint32_t size = readLe32(archive, at + 24);
  const uint32_t localOffset = readLe32(archive, at + 42);
  const std::string raw(archive.begin() + static_cast<std::ptrdiff_t>(at + kCentralHeaderSize),
                        archive.begin() + static_cast<std::ptrdiff_t>(at + kCentralHeaderSize + nameLength));
  at += kCentralHeaderSize + variable;
  if (compressed == kZip64Marker || size == kZip64Marker || localOffset == kZip64Marker) return ZipResult::kUnsupported;
  entry.name = entryName(raw, (flags & kFlagUtf8) != 0);
  // Must come before the folder test, so that a name ending in a backslash counts as a folder too.
  // It cannot break an accented letter, since UTF-8 uses no byte below 0x80 inside a longer
  // character.
  std::replace(entry.name.begin(), entry.name.end(), '\\', '/');
  entry.folder = !entry.name.empty() && entry.name.back() == '/';
  entry.encrypted = (flags & kFlagEncrypted) != 0;
  entry.size = size;
  entry.compressedSize = compressed;
  // The data starts after the local header, whose name and extra field may differ in length.
  if (static_cast<uint64_t>(localOffset) + kLocalHeaderSize > archive.size() ||
      readLe32(archive, localOffset) != kLocalHeaderSignature) {
    return ZipResult::kDamaged;
  }
  entry.dataOffset = static_cast<uint64_t>(localOffset) + kLocalHeaderSize + readLe16(archive, localOffset + 26) +
                     readLe16(archive, localOffset + 28);
  // Keeps the whole data range inside the archive; readZipEntry relies on this when it forms its
  // pointer.
  if (entry.dataOffset + compressed > archive.size()) return ZipResult::kDamaged;
  return ZipResult::kOk;
}

// Negative window bits select a raw deflate stream, without zlib's header and checksum, as ZIP
// entries hold it.
bool inflateRaw(const uint8_t* data, size_t size, uint64_t expected, Bytes& out) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  out.assign(static_cast<size_t>(expected) + 1, 0);  // one byte more shows a longer stream
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  const uint64_t made = stream.total_out;
  inflateEnd(&stream);
  // With 10 bytes expected the buffer holds 11: a stream of 11 ends normally but gives made == 11,
  // and a longer one never reaches Z_STREAM_END. Both fail, as does a shorter one.
  if (status != Z_STREAM_END || made != expected) return false;
  out.resize(static_cast<size_t>(made));
  return true;
}

uint32_t crcOf(const Bytes& bytes) {
  return static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

// deflateBound, asked after the stream's settings are known, gives a size that lets a single
// Z_FINISH call write everything; the buffer is then cut to what was made.
Bytes deflateRaw(const Bytes& bytes) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace

const char* describeZipResult(ZipResult result) {
  switch (result) {
    case ZipResult::kOk: return toTranslate("is a ZIP archive");
    case ZipResult::kNotAnArchive: return toTranslate("is not a ZIP archive");
    case ZipResult::kDamaged: return toTranslate("is a damaged ZIP archive");
    case ZipResult::kUnsupported: return toTranslate("uses a kind of ZIP archive zorvi does not read (ZIP64, encryption or another compression)");
    case ZipResult::kTooLarge: return toTranslate("is too large");
  }
  return "cannot be read";
}

// On a failure, the entries read before the bad record stay in `entries`.
ZipResult listZipEntries(const Bytes& archive, std::vector<ZipEntry>& entries) {
  entries.clear();
  size_t end = 0;
  if (!findEnd(archive, end)) {
    // A file that starts like an archive but has no end record was probably cut short, so it is
    // reported as damaged.
    return archive.size() >= 4 && readLe32(archive, 0) == kLocalHeaderSignature ? ZipResult::kDamaged
                                                                               : ZipResult::kNotAnArchive;
  }
  const size_t count = readLe16(archive, end + 10);
  const uint64_t directorySize = readLe32(archive, end + 12);
  const uint64_t directoryOffset = readLe32(archive, end + 16);
  if (directoryOffset == kZip64Marker || count == 0xFFFF) return ZipResult::kUnsupported;
  if (directoryOffset + directorySize > end) return ZipResult::kDamaged;
  size_t at = static_cast<size_t>(directoryOffset);
  // The stated count decides how many records are read, each call leaving `at` on the next.
  for (size_t i = 0; i < count; ++i) {
    ZipEntry entry;
    const ZipResult result = readCentralEntry(archive, at, end, entry);
    if (result != ZipResult::kOk) return result;
    entries.push_back(std::move(entry));
  }
  return ZipResult::kOk;
}

ZipResult readZipEntry(const Bytes& archive, const ZipEntry& entry, uint64_t limit, Bytes& bytes) {
  bytes.clear();
  if (entry.encrypted || (entry.method != kStored && entry.method != kDeflated)) return ZipResult::kUnsupported;
  // Tested before anything is allocated, so the stated size cannot claim more memory than the
  // caller allows.
  if (entry.size > limit) return ZipResult::kTooLarge;
  const uint8_t* data = archive.data() + entry.dataOffset;
  if (entry.method == kStored) {
    if (entry.compressedSize != entry.size) return ZipResult::kDamaged;
    bytes.assign(data, data + entry.size);
  } else if (!inflateRaw(data, static_cast<size_t>(entry.compressedSize), entry.size, bytes)) {
    bytes.clear();
    return ZipResult::kDamaged;
  }
  // The CRC covers the unpacked bytes, so one test serves both methods.
  if (crcOf(bytes) != entry.crc) {
    bytes.clear();
    return ZipResult::kDamaged;
  }
  return ZipResult::kOk;
}

// For one 3-byte file named "a.txt", stored, the local record takes 30 + 5 + 3 = 38 bytes, the
// directory starts at 38 and takes 46 + 5 = 51, and the end record brings the archive to 111.
Bytes writeZipArchive(const std::vector<ZipFile>& files, uint16_t dosDate, uint16_t dosTime) {
  Bytes archive;
  Bytes directory;
  for (const ZipFile& file : files) {
    const Bytes deflated = deflateRaw(file.bytes);
    // An empty file is stored too, as even its deflated form takes some bytes.
    const bool store = deflated.size() >= file.bytes.size();
    const Bytes& data = store ? file.bytes : deflated;
    const uint32_t crc = crcOf(file.bytes);
    // Taken before the local header is appended, because the directory must point at that header's
    // signature.
    const auto offset = static_cast<uint32_t>(archive.size());
    // These 26 bytes are the same in both headers, so one lambda writes them and the two cannot
    // disagree.
    auto common = [&](Bytes& out) {
      put16(out, kVersionNeeded);
      put16(out, kFlagUtf8);
      put16(out, store ? kStored : kDeflated);
      put16(out, dosTime);
      put16(out, dosDate);
      put32(out, crc);
      put32(out, static_cast<uint32_t>(data.size()));
      put32(out, static_cast<uint32_t>(file.bytes.size()));
      put16(out, static_cast<uint32_t>(file.name.size()));
      put16(out, 0);  // no extra field
    };
    put32(archive, kLocalHeaderSignature);
    common(archive);
    archive.insert(archive.end(), file.name.begin(), file.name.end());
    archive.insert(archive.end(), data.begin(), data.end());

    put32(directory, kCentralHeaderSignature);
    put16(directory, kVersionNeeded);  // made by: MS-DOS, version 2.0
    common(directory);
    put16(directory, 0);  // no comment
    put16(directory, 0);  // disk 0
    put16(directory, 0);  // internal attributes
    put32(directory, 0);  // external attributes
    put32(directory, offset);
    directory.insert(directory.end(), file.name.begin(), file.name.end());
  }
  const auto directoryOffset = static_cast<uint32_t>(archive.size());
  archive.insert(archive.end(), directory.begin(), directory.end());
  put32(archive, kEndSignature);
  // The two zeros are disk numbers; the file count then appears twice, for this disk and for the
  // whole archive.
  put16(archive, 0);
  put16(archive, 0);
  put16(archive, static_cast<uint32_t>(files.size()));
  put16(archive, static_cast<uint32_t>(files.size()));
  put32(archive, static_cast<uint32_t>(directory.size()));
  put32(archive, directoryOffset);
  put16(archive, 0);
  return archive;
}

void dosDateTimeNow(uint16_t& dosDate, uint16_t& dosTime) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // Years count from 1980 in the top 7 bits while tm_year counts from 1900, hence the 80; an
  // earlier clock gives year 0 instead of a negative shift.
  dosDate = static_cast<uint16_t>((std::max(local.tm_year - 80, 0) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  // Seconds are kept in steps of two to fit 5 bits: 13:45:30 gives 26624 + 1440 + 15 = 28079.
  dosTime = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

}  // namespace zorvi
