#pragma once

#include <string_view>

#include "base/json/json_fwd.h"

namespace tovik::project {

struct BrandKit;

// Turns a brand kit into the theme documents that the theme controller layers under a
// project's own theme.
class BrandKitCompiler {
 public:
  // An object with "light" then "dark", each that mode's theme document.
  static base::Json compileTheme(const BrandKit& kit);
  // "dark" selects the dark colour values; every other mode the light ones.
  static base::Json compileMode(const BrandKit& kit, std::string_view mode);
};

}  // namespace tovik::project
