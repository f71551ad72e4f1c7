// What the content loader tells the player, and how it tells it. Texts are code page 1252.
#pragma once

namespace zorvi {

// Shows one message (the player: a message box with no owner and an OK button).
using ReportMessage = void (*)(const char* text, const char* caption);

constexpr char kContentCaption[] = "Zorvi";
constexpr char kBuiltInFailedText[] = "Erreur dans le d\xE9" "cryptage";
constexpr char kContentMissingText[] = "Reponses non trouv\xE9" "es";
constexpr char kQuizContentFailedText[] = "Erreur dans le d\xE9" "cryptage des reponses";
constexpr char kCodeListFailedText[] = "Erreur dans le d\xE9" "cryptage des codes";
constexpr char kAnswerListsFailedText[] = "Erreur dans le d\xE9" "cryptage des autres r\xE9" "ponses";

// Shown whenever a decode cannot get its output buffer.
constexpr char kOutOfMemoryCaption[] = "information";
constexpr char kOutOfMemoryText[] = "Impossible d'allouer la memoire";

}  // namespace zorvi
