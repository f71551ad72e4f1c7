#include "authoring/pe/pe_resources.h"

#include <unordered_set>

namespace zorvi {

namespace {

constexpr uint32_t kHighBit = 0x80000000;  // a named entry, or an entry that leads to a directory
constexpr int kLanguageLevel = 2;          // type, name, language
constexpr size_t kDirectoryHeaderSize = 16;
constexpr size_t kEntrySize = 8;
constexpr size_t kDataEntrySize = 16;

struct TreeReader {
  const Bytes& image;
  const PeLayout& layout;
  ResourceWanted wanted;
  std::vector<Resource>& resources;
  size_t base = 0;   // file offset of the tree
  size_t size = 0;   // bytes of the section from there on
  size_t entriesSeen = 0;
  uint64_t dataBytes = 0;  // declared by the data entries, copied or not
  std::unordered_set<uint32_t> directoriesSeen;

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

// A leaf: its data must lie in one section, and all the leaves together in no more bytes than the
// file has, which leaves sharing one large data entry would claim many times over.
PeStatus readData(TreeReader& tree, uint32_t entryOffset, const Resource& path) {
  if (!tree.holds(entryOffset, kDataEntrySize)) return PeStatus::kBadResources;
  const size_t entry = tree.base + entryOffset;
  const uint32_t rva = readLe32(tree.image, entry);
  const uint32_t size = readLe32(tree.image, entry + 4);
  size_t offset = 0;
  if (!rvaToOffset(tree.layout, rva, size, offset)) return PeStatus::kBadResources;
  tree.dataBytes += size;
  if (tree.dataBytes > tree.image.size()) return PeStatus::kTangledResources;
  if (tree.wanted != nullptr && !tree.wanted(path.type, path.name)) return PeStatus::kOk;
  const uint32_t codePage = readLe32(tree.image, entry + 8);
  tree.resources.push_back({path.type, path.name, path.language, codePage, {}});
  tree.resources.back().data.assign(tree.image.begin() + static_cast<std::ptrdiff_t>(offset),
                                    tree.image.begin() + static_cast<std::ptrdiff_t>(offset + size));
  return PeStatus::kOk;
}

// Reads one directory of the tree; `path` carries the type and name of the levels above. A
// directory reached a second time makes a loop or multiplies the leaves below it.
PeStatus readDirectory(TreeReader& tree, uint32_t offset, int level, Resource& path) {
  if (!tree.holds(offset, kDirectoryHeaderSize)) return PeStatus::kBadResources;
  if (!tree.directoriesSeen.insert(offset).second) return PeStatus::kTangledResources;
  const size_t header = tree.base + offset;
  const size_t count = size_t{readLe16(tree.image, header + 12)} + readLe16(tree.image, header + 14);
  if (!tree.holds(offset + kDirectoryHeaderSize, count * kEntrySize)) return PeStatus::kBadResources;
  tree.entriesSeen += count;
  if (tree.entriesSeen > kMaxResourceEntries) return PeStatus::kTooManyResources;

  for (size_t i = 0; i < count; ++i) {
    const size_t entry = header + kDirectoryHeaderSize + i * kEntrySize;
    const uint32_t nameField = readLe32(tree.image, entry);
    const uint32_t target = readLe32(tree.image, entry + 4);
    const bool leadsToDirectory = (target & kHighBit) != 0;
    if (leadsToDirectory != (level < kLanguageLevel)) return PeStatus::kBadResources;
    PeStatus status = PeStatus::kOk;
    if (level == kLanguageLevel) {
      if (nameField & kHighBit) return PeStatus::kBadResources;
      path.language = static_cast<uint16_t>(nameField);
      status = readData(tree, target, path);
    } else if (!readName(tree, nameField, level == 0 ? path.type : path.name)) {
      return PeStatus::kBadResources;
    } else {
      status = readDirectory(tree, target & ~kHighBit, level + 1, path);
    }
    if (status != PeStatus::kOk) return status;
  }
  return PeStatus::kOk;
}

}  // namespace

PeStatus readResources(const Bytes& image, std::vector<Resource>& resources, ResourceWanted wanted) {
  resources.clear();
  PeLayout layout;
  const PeStatus status = readPeLayout(image, layout);
  if (status != PeStatus::kOk) return status;
  const DataDirectory directory = readDataDirectory(image, layout, kResourceDirectory);
  if (directory.rva == 0) return PeStatus::kOk;

  TreeReader tree{image, layout, wanted, resources};
  Resource path;
  const PeStatus read = locateTree(layout, directory.rva, tree.base, tree.size) ? readDirectory(tree, 0, 0, path)
                                                                                : PeStatus::kBadResources;
  if (read != PeStatus::kOk) resources.clear();
  return read;
}

}  // namespace zorvi
