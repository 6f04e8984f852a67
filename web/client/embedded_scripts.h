#pragma once

// The browser runtime's fixed script pieces, kept as files under runtime/ and built into the
// library. A piece is named after its file without the extension.

#include <string_view>

namespace tovik::web {

// The text of the piece, or the empty text for an unknown name.
std::string_view embeddedScript(std::string_view name);

}  // namespace tovik::web
