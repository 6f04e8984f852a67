#pragma once

// A large document parsed in stretches of whole top-level lines, one thread each, joined into
// one tree that is the one a single pass makes.

#include <optional>
#include <string>
#include <string_view>

#include "language/elements/tovik_root_element.h"

namespace tovik::language {

// The document's tree before macro expansion, or null when the document is too small to be worth
// the threads or a stretch would not read as it does in one pass (a line running across a
// stretch's end, a header that changes how later lines read, lines that set the root's own
// parameters): then the caller parses in one pass.
TovikRootElementPtr parseInStretches(std::string_view text, const std::optional<std::string>& sourcePath);

}  // namespace tovik::language
