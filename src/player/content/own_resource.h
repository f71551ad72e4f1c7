// The bytes of a resource of a loaded module, read in place, once its declared size has been
// checked against the section of the image that holds it: a damaged or edited program may claim
// more bytes than it carries, and reading them would run past the loaded image.
#pragma once

#include <windows.h>

#include <cstdint>

namespace zorvi {

enum class ResourceState {
  kMissing,   // no such resource
  kUnloaded,  // found, but the platform would not load or lock it
  kDamaged,   // its bytes do not lie within one section of the image
  kFound,
};

struct ResourceBytes {
  ResourceState state = ResourceState::kMissing;
  const uint8_t* bytes = nullptr;  // only when kFound; null when the size is 0
  DWORD size = 0;
};

// A module's resources stay loaded with the module: nothing needs releasing afterwards.
ResourceBytes findResourceBytes(HMODULE module, int id, const char* type);

}  // namespace zorvi
