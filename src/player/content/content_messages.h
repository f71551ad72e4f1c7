// How the player words each fault of its content, in the message box it shows. Texts are code
// page 1252.
#pragma once

#include "core/content/content_faults.h"

namespace zorvi {

struct PlayerMessage {
  const char* text;
  const char* caption;
};

PlayerMessage contentFaultMessage(ContentFault fault);

}  // namespace zorvi
