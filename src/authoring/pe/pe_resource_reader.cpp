#include "authoring/pe/pe_resources.h"

namespace zorvi {

namespace {

constexpr uint32_t kHighBit = 0x80000000;  // a named entry, or an entry that leads to a directory
constexpr int kLanguageLevel = 2;          // type, name, language
constexpr size_t kDirectoryHeaderSize = 16;
constexpr size_t kEntrySize = 8;
constexpr size_t kDataEntrySize = 16;
// Bounds the work on a damaged tree whose entries share directories many times over.
constexpr size_t kMaxEntries = 1 << 20;

struct TreeReader {
  const Bytes& image;
  const PeLayout& layout;
  size_t base = 0;   // file offset of the tree
  size_t size = 0;   // bytes of the section from there on
  size_t entriesSeen = 0;
  std::vector<Resource>& resources;

  bool holds(uint64_t offset, uint64_t length) const { return offset + length <= size; }
};

bool locateTree(const PeLayout& layout, uint32_t rva, size_t& base, size_t& size) {
  for (const PeSection& section : layout.sections) {
    if (rva < section.virtualAddress || rva - section.virtualAddress >= section.rawSize) continue;
    base = section.rawOffset + (rva - section.virtualAddress);
    size = section.rawSize - (rva - section.virtualAddress);
    return true;
  }
  return false;
}

bool readName(const TreeReader& tree, uint32_t field, ResourceName& name) {
  if (!(field & kHighBit)) {
    name = ResourceName::number(static_cast<uint16_t>(field));
    return true;
  }
  const uint32_t offset = field & ~kHighBit;
  if (!tree.holds(offset, 2)) return false;
  const uint16_t length = readLe16(tree.image, tree.base + offset);
  if (length == 0 || !tree.holds(offset + 2, 2 * uint64_t{length})) return false;
  name.id = 0;
  name.text.clear();
  for (uint16_t i = 0; i < length; ++i) {
    name.text.push_back(static_cast<char16_t>(readLe16(tree.image, tree.base + offset + 2 + 2 * i)));
  }
  return true;
}

bool readData(TreeReader& tree, uint32_t entryOffset, Resource& resource) {
  if (!tree.holds(entryOffset, kDataEntrySize)) return false;
  const size_t entry = tree.base + entryOffset;
  const uint32_t rva = readLe32(tree.image, entry);
  const uint32_t size = readLe32(tree.image, entry + 4);
  size_t offset = 0;
  if (!rvaToOffset(tree.layout, rva, size, offset)) return false;
  resource.codePage = readLe32(tree.image, entry + 8);
  resource.data.assign(tree.image.begin() + static_cast<std::ptrdiff_t>(offset),
                       tree.image.begin() + static_cast<std::ptrdiff_t>(offset + size));
  return true;
}

// Reads one directory of the tree; `path` carries the type and name of the levels above.
bool readDirectory(TreeReader& tree, uint32_t offset, int level, Resource& path) {
  if (!tree.holds(offset, kDirectoryHeaderSize)) return false;
  const size_t header = tree.base + offset;
  const size_t count = size_t{readLe16(tree.image, header + 12)} + readLe16(tree.image, header + 14);
  if (!tree.holds(offset + kDirectoryHeaderSize, count * kEntrySize)) return false;
  tree.entriesSeen += count;
  if (tree.entriesSeen > kMaxEntries) return false;

  for (size_t i = 0; i < count; ++i) {
    const size_t entry = header + kDirectoryHeaderSize + i * kEntrySize;
    const uint32_t nameField = readLe32(tree.image, entry);
    const uint32_t target = readLe32(tree.image, entry + 4);
    const bool leadsToDirectory = (target & kHighBit) != 0;
    if (leadsToDirectory != (level < kLanguageLevel)) return false;
    if (level == kLanguageLevel) {
      if (nameField & kHighBit) return false;
      path.language = static_cast<uint16_t>(nameField);
      if (!readData(tree, target, path)) return false;
      tree.resources.push_back(path);
      continue;
    }
    if (!readName(tree, nameField, level == 0 ? path.type : path.name)) return false;
    if (!readDirectory(tree, target & ~kHighBit, level + 1, path)) return false;
  }
  return true;
}

}  // namespace

PeStatus readResources(const Bytes& image, std::vector<Resource>& resources) {
  resources.clear();
  PeLayout layout;
  const PeStatus status = readPeLayout(image, layout);
  if (status != PeStatus::kOk) return status;
  const DataDirectory directory = readDataDirectory(image, layout, kResourceDirectory);
  if (directory.rva == 0) return PeStatus::kOk;

  TreeReader tree{image, layout, 0, 0, 0, resources};
  Resource path;
  if (!locateTree(layout, directory.rva, tree.base, tree.size) || !readDirectory(tree, 0, 0, path)) {
    resources.clear();
    return PeStatus::kBadResources;
  }
  return PeStatus::kOk;
}

}  // namespace zorvi
