#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovik::web {

// SVG markup made safe to place inside a page. Only a list of drawing elements and their
// presentation and geometry attributes is kept; everything else (scripts, handlers, styles,
// animations, foreign objects, elements of other vocabularies) is dropped with its content.
// References stay inside the picture ("#id"), bitmap images only as data addresses. The result
// is written for an HTML page: every element has its end tag, text is escaped, no CDATA, no
// comments, no DTD. None when the markup is not well-formed XML or its root is not <svg>.
std::optional<std::string> sanitizeSvg(std::string_view markup);

}  // namespace tovik::web
