#pragma once

#include <string>
#include <string_view>

namespace tovik::project {

// Trimming with JavaScript's notion of white space (Unicode spaces, line terminators, BOM).
std::string_view jsTrim(std::string_view text);
std::string_view jsTrimEnd(std::string_view text);
std::string_view jsTrimStart(std::string_view text);

std::string asciiLower(std::string_view text);

// The extension of the path's last segment, dot included, lower-cased; empty without a dot.
std::string lowerExtension(std::string_view path);

}  // namespace tovik::project
