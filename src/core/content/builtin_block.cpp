#include "core/content/builtin_block.h"

namespace zorvi {

// Encoded by zorvi-builtin-block from the linkText and footerText build settings: the player
// carries these bytes, and zorvi finds them in its copy of the player to put a quiz's own texts
// there.
const unsigned char kBuiltInBlock[kBuiltInBlockSize] = {
#include ZORVI_BUILTIN_BLOCK_INC
};

}  // namespace zorvi
