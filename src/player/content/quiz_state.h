// The one quiz record of a run: the portable model plus the GDI objects and window handles
// that the player's windows share. Part of the Player, which every procedure reaches.
#pragma once

#include <windows.h>

#include <memory>

#include "core/content/quiz_model.h"
#include "core/game/quiz_game.h"
#include "player/scoped_win.h"

namespace zorvi {

struct QuizState : QuizModel {
  ScopedFont questionFont;  // made by the question panel
  ScopedFont scoreFont;
  ScopedFont titleFont;
  HWND questionPanel = nullptr;
  HWND headerPanel = nullptr;
  ScopedBrush backgroundBrush;
  ScopedBrush brushRed;
  ScopedBrush brushOrange;
  ScopedBrush brushGold;
  ScopedBrush brushPaleYellow;
  // The game being played on this content: made once the content is loaded.
  std::unique_ptr<QuizGame> game;

  QuizState();
  QuizState(const QuizState&) = delete;
  QuizState& operator=(const QuizState&) = delete;
};

// Replaces backgroundBrush with a brush of the record's background colour.
void refreshBackgroundBrush(QuizState& quiz);

}  // namespace zorvi
