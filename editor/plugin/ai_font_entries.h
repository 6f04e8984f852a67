#pragma once

#include <string>
#include <vector>

namespace tovik::editor {

// A font of the library as the product screens list it.
struct AiFontEntry {
  std::string slug;
  std::string family;
  // "sans", "serif", ...
  std::string category;
  std::vector<std::string> subsets;
  bool variable = false;
  bool cached = false;
  bool local = false;
  bool operator==(const AiFontEntry&) const = default;
};

// An icon font of the library as the product screens list it.
struct AiIconFontEntry {
  std::string slug;
  std::string family;
  bool styled = false;
  bool cached = false;
  bool local = false;
  bool operator==(const AiIconFontEntry&) const = default;
};

}  // namespace tovik::editor
