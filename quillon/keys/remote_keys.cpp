/*
 * Defines the Select key, its id built on the same 0x100000000 base as Enter.
 */
#include "quillon/keys/remote_keys.h"

namespace quillon::keys {

const LogicalKeyboardKey select{0x100000000 + 0x50c, "Select"};

}  // namespace quillon::keys
