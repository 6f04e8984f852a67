#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovik::web {

// SVG markup made safe to place inside a page: script elements, event handler attributes and
// "javascript:" values are removed, and only the root element is kept (no DTD, no entities).
// None when the markup is not well-formed XML, so that nothing unchecked is inlined.
std::optional<std::string> sanitizeSvg(std::string_view markup);

}  // namespace tovik::web
