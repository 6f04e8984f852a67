/*
 * Labels a unique key with the low 20 bits of its address, so labels may repeat.
 */
#include "quillon/foundation/key.h"

namespace quillon {

std::string UniqueKey::toString() const {
  std::ostringstream out;
  out << "[#" << std::hex << (reinterpret_cast<std::uintptr_t>(this) & 0xfffff) << "]";
  return out.str();
}

}  // namespace quillon
