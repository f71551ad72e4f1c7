/*
 * Words each content fault in French; the pointers handed back are to string literals, so they
 * stay good for the whole run and nobody frees them.
 */
#include "player/content/content_messages.h"

namespace zorvi {

namespace {

constexpr char kCaption[] = "Zorvi";

}  // namespace

PlayerMessage contentFaultMessage(ContentFault fault) {
  switch (fault) {
    // The literal is split because a hex escape takes in every hex digit after it: the c of
    // "cryptage" would join \xE9.
    case ContentFault::kBuiltInFailed: return {"Erreur dans le d\xE9" "cryptage", kCaption};
    case ContentFault::kContentMissing: return {"Reponses non trouv\xE9" "es", kCaption};
    case ContentFault::kQuizContentFailed: return {"Erreur dans le d\xE9" "cryptage des reponses", kCaption};
    case ContentFault::kCodeListFailed: return {"Erreur dans le d\xE9" "cryptage des codes", kCaption};
    case ContentFault::kAnswerListsFailed:
      return {"Erreur dans le d\xE9" "cryptage des autres r\xE9" "ponses", kCaption};
    case ContentFault::kOutOfMemory: break;
  }
  return {"Impossible d'allouer la memoire", "information"};
}

}  // namespace zorvi
