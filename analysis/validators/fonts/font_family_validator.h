#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/catalog/tovik_font_catalog.h"
#include "analysis/diagnostics/diagnostic.h"
#include "analysis/source/source_map.h"

namespace tovik::analysis {

class TextLines;

// Reports a `fontFamily` the project does not ship, and a shipped one whose file (and fallbacks)
// lacks a script the project writes in: both fall back to a system font without a word.
class FontFamilyValidator {
 public:
  explicit FontFamilyValidator(TovikFontCatalog catalog) : catalog_(std::move(catalog)) {}

  void validate(std::string_view text, const SourceMap& map, std::vector<Diagnostic>& diagnostics) const;

  [[nodiscard]] static bool isSystemFamily(std::string_view family);

 private:
  [[nodiscard]] std::vector<std::string> missingScripts(const std::string& family,
                                                        const std::vector<std::string>& fallbacks) const;
  [[nodiscard]] static std::vector<std::string> fallbacksOf(const TextLines& lines, std::size_t lineIndex);

  TovikFontCatalog catalog_;
};

}  // namespace tovik::analysis
