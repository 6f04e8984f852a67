#pragma once

#include <string>

namespace tovik::project {

struct BrandKit;

// Turns a kit's text styles, shadows and authored components into a macros document.
class BrandKitComponentsCompiler {
 public:
  static bool hasContent(const BrandKit& kit);
  // The document without a final line feed, or the empty text when the kit has no content.
  static std::string compile(const BrandKit& kit);
};

}  // namespace tovik::project
