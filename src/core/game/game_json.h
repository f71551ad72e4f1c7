// A game's changes and state as JSON (UTF-8), for the front ends that take them so: the browser
// page, through the WebAssembly build. Texts of the quiz and of the fields are code page 1252 in
// the game and UTF-8 here.
#pragma once

#include <string>
#include <string_view>

#include "core/game/quiz_game.h"

namespace zorvi {

// A UTF-8 text as a JSON string literal.
std::string jsonString(std::string_view utf8);

// {"verdicts":[{"field","verdict","colour"}],"solved":[j],"rewardPictures":[j],
//  "rewardLabels":[{"question","shown"}],"cardShifts":[{"kind","question","amount","sign"}],
//  "recounted","score","code","contentHeight"}
std::string changesJson(const GameChanges& changes);

// {"layout","reward",
//  "fields":[{"field","question","text","verdict","colour","shown"}],
//  "questions":[{"question","solved","rewardLabel","rewardLabelShown","rewardPicture","card"}],
//  "score","code","contentHeight"}; "rewardLabel" is null where the card has no label.
std::string gameStateJson(const QuizGame& game);

// {"width","height"}: a card picture of that natural size, enlarged or shrunk to touch the card's
// box as the player draws it.
std::string fittedPictureJson(int width, int height);

}  // namespace zorvi
