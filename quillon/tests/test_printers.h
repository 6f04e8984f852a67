/*
 * Lets googletest print geometry, colour and constraint values readably in failure messages; the
 * overloads live in the types' own namespace so that argument-dependent lookup finds them.
 */
#pragma once

#include <ostream>

#include "quillon/foundation/color.h"
#include "quillon/foundation/geometry.h"
#include "quillon/rendering/box_constraints.h"

namespace quillon {

inline void PrintTo(const Size& s, std::ostream* os) { *os << "Size(" << s.width << ", " << s.height << ")"; }
inline void PrintTo(const Offset& o, std::ostream* os) { *os << "Offset(" << o.dx << ", " << o.dy << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "Rect(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
// Restores decimal afterwards, because std::hex would otherwise stick to the stream for later
// numbers.
inline void PrintTo(const Color& c, std::ostream* os) { *os << "Color(0x" << std::hex << c.value << std::dec << ")"; }
inline void PrintTo(const BoxConstraints& c, std::ostream* os) { *os << c.toString(); }

}  // namespace quillon
