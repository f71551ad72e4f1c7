/*
 * Looks a resource up, locks it and compares its declared size with the section table of the
 * mapped image before handing out a pointer into that image. Nothing is copied.
 */
#include "player/content/own_resource.h"

namespace zorvi {

namespace {

// Whether [bytes, bytes + size) lies within one section of the image mapped at `base`.
bool liesWithinOneSection(const uint8_t* base, const uint8_t* bytes, DWORD size) {
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  if (bytes < base) return false;
  const uint64_t start = static_cast<uint64_t>(bytes - base);
  const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
  for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
    // Beyond its stored bytes a section is still mapped, as zeros, up to its virtual size.
    const uint64_t extent = section->Misc.VirtualSize != 0 ? section->Misc.VirtualSize : section->SizeOfRawData;
    const uint64_t first = section->VirtualAddress;
    // With a section at 0x1000 of extent 0x500, a start of 0x1400 passes with size 0x100 and fails
    // with 0x101. The 64-bit sums cannot wrap.
    if (start >= first && start < first + extent) return start + size <= first + extent;
  }
  return false;
}

}  // namespace

ResourceBytes findResourceBytes(HMODULE module, int id, const char* type) {
  ResourceBytes result;
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
  if (found == nullptr) return result;
  // The resource exists from here on, so a failed load or lock returns this state instead of
  // kMissing.
  result.state = ResourceState::kUnloaded;
  HGLOBAL loaded = LoadResource(module, found);
  const auto* bytes = loaded != nullptr ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
  if (bytes == nullptr) return result;
  const DWORD size = SizeofResource(module, found);
  // A null module stands for the program itself, but the header walk needs its real base address.
  const auto* base = reinterpret_cast<const uint8_t*>(module != nullptr ? module : GetModuleHandleA(nullptr));
  if (size != 0 && !liesWithinOneSection(base, bytes, size)) {
    result.state = ResourceState::kDamaged;
    return result;
  }
  result.state = ResourceState::kFound;
  result.bytes = size != 0 ? bytes : nullptr;
  result.size = size;
  return result;
}

}  // namespace zorvi
