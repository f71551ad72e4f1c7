// Opens the player's real windows in this process for one quiz, and finds their controls.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "player/player.h"

namespace zorvi::testing {

class PlayerTest : public ::testing::Test {
 protected:
  // Starts the player as the program does, with a record filled by `describe` instead of the
  // program's own content, and waits until every control of the question panel is made.
  void open(const std::function<void(QuizState&)>& describe);
  // The same, returning as the message loop would first wait: the rows below the first view may
  // not be made yet.
  void openShown(const std::function<void(QuizState&)>& describe);
  // Delivers messages until every control of the question panel is made.
  void waitForCompletePanel() const;
  void TearDown() override;

  HWND mainWindow() const { return mainWindow_; }
  Player& player() const { return *player_; }
  QuizState& quiz() const { return player_->quiz; }
  HWND questionPanel() const { return quiz().questionPanel; }
  HWND headerPanel() const { return quiz().headerPanel; }

  // Every child of `parent` with this identifier, in creation order.
  std::vector<HWND> controls(HWND parent, int id) const;
  HWND control(HWND parent, int id) const;
  static std::string textOf(HWND control);
  // The control's rectangle in its parent's client coordinates.
  static RECT placeOf(HWND control);
  // Delivers what the windows posted to themselves.
  static void pumpMessages();

 private:
  std::unique_ptr<Player> player_;
  HWND mainWindow_ = nullptr;
  std::string workingDirectory_;
};

// Appends question texts as the loader would.
void addQuestion(QuizState& quiz, const char* answer1, const char* prompt, const char* answer2 = "");

}  // namespace zorvi::testing
