// Owners of Windows objects: each owner closes its object once, when it goes or is given another.
// They cannot be copied; moving one hands the object on. Every GDI object, kernel handle, mapped
// view, loaded library, top-level window, COM reference and COM initialisation of the player has
// exactly one of them.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>
#include <unknwn.h>

#include <utility>

namespace zorvi {

template <typename Handle, typename Closer>
class Owned {
 public:
  Owned() = default;
  explicit Owned(Handle handle) : handle_(handle) {}
  Owned(Owned&& other) noexcept : handle_(other.release()) {}
  Owned& operator=(Owned&& other) noexcept {
    reset(other.release());
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return Closer::holds(handle_); }
  // Gives the object up without closing it.
  Handle release() { return std::exchange(handle_, Closer::none()); }
  void reset(Handle handle = Closer::none()) {
    const Handle old = std::exchange(handle_, handle);
    if (Closer::holds(old) && old != handle) Closer::close(old);
  }
  // Closes the object now; false when closing it failed (a file's last bytes may be lost then).
  bool close() {
    const Handle old = release();
    return !Closer::holds(old) || Closer::close(old);
  }

 private:
  Handle handle_ = Closer::none();
};

template <typename Handle>
struct GdiCloser {
  static constexpr Handle none() noexcept { return nullptr; }
  static bool holds(Handle handle) { return handle != nullptr; }
  static bool close(Handle handle) { return DeleteObject(handle) != 0; }
};

using ScopedBitmap = Owned<HBITMAP, GdiCloser<HBITMAP>>;
using ScopedBrush = Owned<HBRUSH, GdiCloser<HBRUSH>>;
using ScopedFont = Owned<HFONT, GdiCloser<HFONT>>;

// Files, mappings and other kernel handles: CreateFile's INVALID_HANDLE_VALUE and the null of
// the others both mean none.
struct HandleCloser {
  static HANDLE none() noexcept { return INVALID_HANDLE_VALUE; }
  static bool holds(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
  static bool close(HANDLE handle) { return CloseHandle(handle) != 0; }
};
using ScopedHandle = Owned<HANDLE, HandleCloser>;

struct ViewCloser {
  static constexpr const void* none() noexcept { return nullptr; }
  static bool holds(const void* view) { return view != nullptr; }
  static bool close(const void* view) { return UnmapViewOfFile(view) != 0; }
};
using ScopedView = Owned<const void*, ViewCloser>;

struct LibraryCloser {
  static constexpr HMODULE none() noexcept { return nullptr; }
  static bool holds(HMODULE module) { return module != nullptr; }
  static bool close(HMODULE module) { return FreeLibrary(module) != 0; }
};
using ScopedLibrary = Owned<HMODULE, LibraryCloser>;

// A memory block of GlobalAlloc.
struct GlobalCloser {
  static constexpr HGLOBAL none() noexcept { return nullptr; }
  static bool holds(HGLOBAL block) { return block != nullptr; }
  static bool close(HGLOBAL block) { return GlobalFree(block) == nullptr; }
};
using ScopedGlobal = Owned<HGLOBAL, GlobalCloser>;

struct BstrCloser {
  static constexpr BSTR none() noexcept { return nullptr; }
  static bool holds(BSTR text) { return text != nullptr; }
  static bool close(BSTR text) {
    SysFreeString(text);
    return true;
  }
};
using ScopedBstr = Owned<BSTR, BstrCloser>;

// A top-level window; its child windows go with it.
struct WindowCloser {
  static constexpr HWND none() noexcept { return nullptr; }
  static bool holds(HWND window) { return window != nullptr; }
  static bool close(HWND window) { return DestroyWindow(window) != 0; }
};
using ScopedWindow = Owned<HWND, WindowCloser>;

// This thread's initialisation of COM, held only when CoInitialize succeeded: each success is
// balanced by one CoUninitialize, a failure by none.
struct ComInitialisationCloser {
  static constexpr bool none() noexcept { return false; }
  static bool holds(bool initialised) { return initialised; }
  static bool close(bool) {
    CoUninitialize();
    return true;
  }
};
using ComInitialisation = Owned<bool, ComInitialisationCloser>;

inline ComInitialisation initialiseCom() { return ComInitialisation(SUCCEEDED(CoInitialize(nullptr))); }

// One reference to a COM object.
template <typename Interface>
struct ComCloser {
  static constexpr Interface* none() noexcept { return nullptr; }
  static bool holds(Interface* object) { return object != nullptr; }
  static bool close(Interface* object) {
    object->Release();
    return true;
  }
};

template <typename Interface>
class ComPtr : public Owned<Interface*, ComCloser<Interface>> {
 public:
  using Owned<Interface*, ComCloser<Interface>>::Owned;
  Interface* operator->() const { return this->get(); }
};

// The screen's device context, for as long as the owner lives.
class ScreenContext {
 public:
  ScreenContext() : context_(GetDC(nullptr)) {}
  ~ScreenContext() { ReleaseDC(nullptr, context_); }
  ScreenContext(const ScreenContext&) = delete;
  ScreenContext& operator=(const ScreenContext&) = delete;
  HDC get() const { return context_; }

 private:
  HDC context_;
};

// A memory device context with one bitmap selected into it; the bitmap is put back out and the
// context deleted when the owner goes.
class SelectedBitmap {
 public:
  SelectedBitmap(HDC screen, HBITMAP bitmap) : context_(CreateCompatibleDC(screen)) {
    previous_ = SelectObject(context_, bitmap);
  }
  ~SelectedBitmap() {
    SelectObject(context_, previous_);
    DeleteDC(context_);
  }
  SelectedBitmap(const SelectedBitmap&) = delete;
  SelectedBitmap& operator=(const SelectedBitmap&) = delete;
  HDC get() const { return context_; }

 private:
  HDC context_;
  HGDIOBJ previous_;
};

}  // namespace zorvi
