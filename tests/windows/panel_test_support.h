// Helpers for the question panel's tests: control places and styles, typing answers, the answers
// file of the test program.
#pragma once

#include <windows.h>

#include <ostream>
#include <string>

namespace zorvi::testing {

struct Box {
  int x;
  int y;
  int width;
  int height;
  bool operator==(const Box& other) const {
    return x == other.x && y == other.y && width == other.width && height == other.height;
  }
};
std::ostream& operator<<(std::ostream& out, const Box& box);

// The control's rectangle in its parent's client coordinates.
Box boxOf(HWND control);

struct ExpectedControl {
  const char* className;
  const char* text;
  DWORD style;
  Box box;
};

// Checks class, text, style and place of one control; `what` names it in failures.
void expectControl(HWND control, const ExpectedControl& expected, const std::string& what);

DWORD styleOf(HWND control);
HFONT fontOf(HWND control);
std::string windowText(HWND control);
HFONT guiFont();

int scrollPosition(HWND panel, int bar);

// Answer field f (from 1) of the panel and its verdict label.
HWND answerField(HWND panel, int f);
std::string verdictOf(HWND panel, int f);
// Types the text into field f and leaves the field, as the player does with Tab.
void answer(HWND panel, int f, const char* text);

// The answers file of this test program, in the working directory.
std::string answersFilePath();
void writeAnswersFile(const std::string& bytes);
// The whole file, or "<missing>".
std::string readAnswersFile();

}  // namespace zorvi::testing
