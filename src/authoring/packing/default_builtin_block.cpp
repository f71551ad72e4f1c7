#include "authoring/packing/player_block.h"

namespace zorvi {

// Made by zorvi-builtin-block from the same settings as the player's own copy.
const uint8_t kDefaultBuiltInBlock[kBuiltInBlockSize] = {
#include ZORVI_BUILTIN_BLOCK_INC
};

}  // namespace zorvi
