#pragma once

#include <string_view>
#include <vector>

#include "analysis/catalog/tovik_theme_catalog.h"
#include "analysis/diagnostics/diagnostic.h"
#include "analysis/source/source_map.h"

namespace tovik::analysis {

// Reports "$theme." and "$strings." references that the project's catalogue does not define.
class ThemeTokenValidator {
 public:
  explicit ThemeTokenValidator(TovikThemeCatalog catalog) : catalog_(std::move(catalog)) {}

  void validate(std::string_view text, const SourceMap& map, std::vector<Diagnostic>& diagnostics) const;

 private:
  TovikThemeCatalog catalog_;
};

}  // namespace tovik::analysis
