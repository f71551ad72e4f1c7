/*
 * Reads the state of another process's windows and writes it as JSON. Windows are found by
 * enumeration, filtered by process and class, and then described one at a time. Text and control
 * state are fetched by messages with a time limit, so a program that hangs delays a reply but
 * cannot block it for good. The writers append to the caller's JsonWriter; each adds one complete
 * value, so a key or an open array must come before it.
 */
#include "windows_facts.h"

namespace zorvi {

namespace {

constexpr UINT kReadTimeoutMs = 2000;
constexpr int kMessageTextId = 0xFFFF;  // the static holding a message box's text

// Returns 0 both when the message fails or times out and when the window really answers 0; callers
// cannot tell these apart. The limit applies to each message, so describing one control can take
// several times as long.
LRESULT sendForResult(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kReadTimeoutMs,
                           &result))
    return 0;
  return static_cast<LRESULT>(result);
}

long long handleNumber(const void* handle) {
  return static_cast<long long>(reinterpret_cast<intptr_t>(handle));
}

// Carries the filter in and the matches out through the single LPARAM that EnumWindows passes on.
// It can live on the caller's stack because the enumeration ends before EnumWindows returns.
struct WindowSearch {
  DWORD processId;
  const wchar_t* className;
  std::vector<HWND> found;
};

BOOL CALLBACK collectTopLevel(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // An exact, case-sensitive match, unlike the class tests for controls below.
  if (owner == search->processId && windowClass(window) == search->className)
    search->found.push_back(window);
  // TRUE keeps the enumeration going; FALSE would stop it at this window.
  return TRUE;
}

std::vector<HWND> topLevelWindows(DWORD processId, const wchar_t* className) {
  WindowSearch search{processId, className, {}};
  EnumWindows(collectTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

BOOL CALLBACK collectChild(HWND window, LPARAM lParam) {
  reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(window);
  return TRUE;
}

// Adds fields to the control's object, which must still be open. Other classes add nothing.
void writeClassSpecifics(JsonWriter& json, HWND control, const std::wstring& className,
                         LONG style) {
  if (_wcsicmp(className.c_str(), L"Button") == 0) {
    json.key("check").number(sendForResult(control, BM_GETCHECK, 0, 0));
  } else if (_wcsicmp(className.c_str(), L"Edit") == 0) {
    // With null pointers the selection comes back packed in the result, so no address has to cross
    // the process boundary: 0x00050002 is written as [2,5].
    LRESULT selection = sendForResult(control, EM_GETSEL, 0, 0);
    json.key("selection").beginArray().number(LOWORD(selection)).number(HIWORD(selection));
    json.endArray();
  } else if (_wcsicmp(className.c_str(), L"Static") == 0) {
    // The static's type is a number in the low style bits, not a set of flags, so it is masked out
    // and compared whole.
    LONG type = style & SS_TYPEMASK;
    if (type == SS_BITMAP || type == SS_ICON) {
      WPARAM imageType = type == SS_BITMAP ? IMAGE_BITMAP : IMAGE_ICON;
      json.key("image").number(sendForResult(control, STM_GETIMAGE, imageType, 0));
    }
  }
}

}  // namespace

// Converts in two passes, the first only measuring. Passing the length explicitly keeps a
// terminator out of the result. Empty text returns early because the conversion call rejects a
// length of zero.
std::string toUtf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &utf8[0], size,
                      nullptr, nullptr);
  return utf8;
}

std::wstring toWide(const std::string& utf8Text) {
  if (utf8Text.empty()) return std::wstring();
  int size = MultiByteToWideChar(CP_UTF8, 0, utf8Text.data(), static_cast<int>(utf8Text.size()),
                                 nullptr, 0);
  std::wstring text(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8Text.data(), static_cast<int>(utf8Text.size()), &text[0],
                      size);
  return text;
}

std::wstring windowText(HWND window) {
  LRESULT length = sendForResult(window, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return std::wstring();
  // The length may be counted in bytes of the window's code page: ample for the wide text.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  LRESULT copied =
      sendForResult(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
  // The reply counts the characters copied without the terminator, so this cuts off the spare
  // room; a failed read leaves empty text.
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

std::wstring windowClass(HWND window) {
  wchar_t name[256] = L"";
  GetClassNameW(window, name, 256);
  return name;
}

// With several matches, the first one enumerated wins.
HWND findMainWindow(DWORD processId) {
  std::vector<HWND> windows = topLevelWindows(processId, L"Zorvi");
  return windows.empty() ? nullptr : windows.front();
}

std::vector<HWND> descendants(HWND root) {
  std::vector<HWND> children;
  EnumChildWindows(root, collectChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

std::vector<HWND> messageBoxes(DWORD processId) { return topLevelWindows(processId, L"#32770"); }

void writeRect(JsonWriter& json, const RECT& rect) {
  json.beginArray().number(rect.left).number(rect.top).number(rect.right).number(rect.bottom);
  json.endArray();
}

void writeControl(JsonWriter& json, HWND control) {
  // GA_PARENT gives the real parent and never an owner window, which GetParent can return.
  HWND parent = GetAncestor(control, GA_PARENT);
  std::wstring className = windowClass(control);
  LONG style = GetWindowLongW(control, GWL_STYLE);
  RECT onScreen{};
  GetWindowRect(control, &onScreen);
  RECT inParent = onScreen;
  // A RECT is laid out as two points, hence the count of 2. A control at screen (110, 220) in a
  // parent whose client area starts at (100, 200) gets the position (10, 20).
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&inParent), 2);

  json.beginObject();
  json.key("hwnd").number(handleNumber(control));
  json.key("parent").number(handleNumber(parent));
  json.key("id").number(GetDlgCtrlID(control));
  json.key("class").string(toUtf8(className));
  json.key("text").string(toUtf8(windowText(control)));
  // Made unsigned so that a style with its top bit set is written as a positive number.
  json.key("style").number(static_cast<DWORD>(style));
  json.key("visible").flag(IsWindowVisible(control) != FALSE);
  json.key("enabled").flag(IsWindowEnabled(control) != FALSE);
  json.key("rect");
  writeRect(json, onScreen);
  json.key("pos");
  writeRect(json, inParent);
  writeClassSpecifics(json, control, className, style);
  json.endObject();
}

void writeMessageBox(JsonWriter& json, HWND box) {
  HWND message = GetDlgItem(box, kMessageTextId);
  json.beginObject();
  json.key("hwnd").number(handleNumber(box));
  json.key("caption").string(toUtf8(windowText(box)));
  // A box without that static still gets a "text" field, left empty.
  json.key("text").string(message ? toUtf8(windowText(message)) : std::string());
  json.key("visible").flag(IsWindowVisible(box) != FALSE);
  json.key("buttons").beginArray();
  for (HWND child : descendants(box)) {
    // Skips the box's other children, such as its text; each button's "id" is what the driver's
    // dismiss command takes.
    if (_wcsicmp(windowClass(child).c_str(), L"Button") != 0) continue;
    json.beginObject();
    json.key("hwnd").number(handleNumber(child));
    json.key("id").number(GetDlgCtrlID(child));
    json.key("text").string(toUtf8(windowText(child)));
    json.endObject();
  }
  json.endArray();
  json.endObject();
}

}  // namespace zorvi
