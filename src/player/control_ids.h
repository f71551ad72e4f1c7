// Control identifiers shared by the player's windows; procedures find each other's controls by them.
#pragma once

namespace zorvi {

// Question panel: per question j (from 1) or answer field f (from 1).
constexpr int kCaptionLabel = 156;
constexpr int kNumberLabelBase = 2000;  // 2000 in every list row, 2000 + j on cards
constexpr int kQuestionLabel = 3000;
constexpr int kAnswerFieldBase = 4000;
constexpr int kVerdictLabelBase = 5000;
constexpr int kPlayButtonBase = 6000;
constexpr int kStopButtonBase = 7000;
constexpr int kRewardLabelBase = 8000;  // the reward text (or word count) under card j
constexpr int kPictureBoxBase = 9900;  // also the player host of the media layouts

// Header panel.
constexpr int kLinkLabel = 24;
constexpr int kAuthorCaption = 25;
constexpr int kAuthorName = 26;
constexpr int kSaveButton = 27;
constexpr int kExplanationLabel = 28;
constexpr int kTitleLabel = 29;
constexpr int kCodeDisplay = 30;
constexpr int kCodeCaption = 31;
constexpr int kScoreLabel = 32;
constexpr int kHideSolvedBox = 33;
constexpr int kScoreRule = 120;
constexpr int kScoreBlockRule = 121;
constexpr int kLinkBlockRule = 122;

// Main window. The footer shares its number with the panel's reward labels' base, which no
// control of the panel takes: the two live in different windows.
constexpr int kFooterLabel = 8000;

}  // namespace zorvi
