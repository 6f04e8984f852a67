#pragma once

// Takes the layout out of the runtime pieces a page ships: indentation, comments and the
// blanks that no token needs. Strings, template texts and regular expressions stay as they
// are, and so do line breaks, so automatic semicolons fall where they fell before.

#include <string>
#include <string_view>

namespace tovik::web {

std::string squeezeScript(std::string_view script);

}  // namespace tovik::web
