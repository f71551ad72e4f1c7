// The window styles of the question panel's controls, by what each control shows.
#pragma once

#include <windows.h>

namespace zorvi {

constexpr DWORD kNumberStyle = WS_CHILD | WS_VISIBLE | SS_RIGHT;
constexpr DWORD kBoxedTextStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTERIMAGE | SS_CENTER;
constexpr DWORD kCardFieldStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL;
// The list rows' fields have always carried this bit, which names nothing for edit controls.
constexpr DWORD kListFieldStyle = kCardFieldStyle | 0x0200;
constexpr DWORD kPictureStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | SS_BITMAP | SS_CENTERIMAGE;
constexpr DWORD kHostStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
// Labels of the author's texts show "&" as written: a static control would take it for a shortcut.
constexpr DWORD kPromptStyle = kBoxedTextStyle | SS_NOPREFIX;
constexpr DWORD kCaptionStyle = WS_CHILD | WS_VISIBLE | SS_NOPREFIX;
constexpr DWORD kCodeStyle = WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX;
constexpr DWORD kMediaButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_ICON | BS_DEFPUSHBUTTON;

}  // namespace zorvi
