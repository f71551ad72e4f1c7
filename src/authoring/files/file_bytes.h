// Whole files as bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zorvi {

// What a path names, links followed. Only a regular file is ever read: a folder, a FIFO or a
// device would fail, block or never end.
enum class FileKind { kRegular, kMissing, kDirectory, kFifo, kDevice, kSocket, kOther, kUnreadable };

FileKind fileKindOf(const std::string& path);

// What to say after the file's name when it is no regular file: "does not exist", "is a folder,
// not a file", ...
std::string describeFileKind(FileKind kind);

// Why the system refused a file or folder, in the author's words: "permission denied", ...
std::string describeSystemError(const std::error_code& failure);

enum class ReadResult { kOk, kNotAFile, kTooLarge, kFailed };

// Reads a regular file of at most `limit` bytes, in one read into a buffer of its size; what is
// read is what was opened, whatever takes its name meanwhile. On kNotAFile, fileKindOf says what
// it is.
ReadResult readFileUpTo(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes);

// Reads a regular file of any size; false when it cannot be read.
bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes);

// Writes the pieces, one after the other, to a new file in the same folder and renames it over
// `path` only once it is whole and on the disk: when anything fails (a full disk), the old file is
// left as it was and nothing else remains. A link standing at `path` is replaced by the file,
// never written through. The failure, or none.
std::error_code replaceFile(const std::string& path, const std::vector<std::string_view>& pieces);

// replaceFile; false when it fails.
bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// "1153.4 MB": a size for messages.
std::string megabytes(uint64_t bytes);

}  // namespace zorvi
