#pragma once

#include <string>
#include <vector>

namespace tovik::render {

// The words the text elements' enum-like attributes accept; any other word takes the fallback.
inline const std::vector<std::string> kTextAlignWords = {"left", "right", "center", "justify", "end", "start"};
inline const std::vector<std::string> kTextDirectionWords = {"ltr", "rtl"};
inline const std::vector<std::string> kTextOverflowWords = {"clip", "fade", "ellipsis", "visible"};
inline const std::vector<std::string> kTextWidthBasisWords = {"parent", "longestLine"};

}  // namespace tovik::render
