// Opens the player's real windows in this process for one quiz, and finds their controls.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "player/content/quiz_state.h"

namespace zorvi::testing {

class PlayerTest : public ::testing::Test {
 protected:
  // Fills a fresh record with `describe`, then opens the windows as start-up does.
  void open(const std::function<void(QuizState&)>& describe);
  void TearDown() override;

  HWND mainWindow() const { return mainWindow_; }
  HWND questionPanel() const { return currentQuiz->questionPanel; }
  HWND headerPanel() const { return currentQuiz->headerPanel; }

  // Every child of `parent` with this identifier, in creation order.
  std::vector<HWND> controls(HWND parent, int id) const;
  HWND control(HWND parent, int id) const;
  static std::string textOf(HWND control);
  // The control's rectangle in its parent's client coordinates.
  static RECT placeOf(HWND control);
  // Delivers what the windows posted to themselves.
  static void pumpMessages();

 private:
  HWND mainWindow_ = nullptr;
  std::string workingDirectory_;
};

// Appends question texts as the loader would.
void addQuestion(QuizState& quiz, const char* answer1, const char* prompt, const char* answer2 = "");

}  // namespace zorvi::testing
