#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/catalog/tovik_asset_catalog.h"
#include "analysis/diagnostics/diagnostic.h"
#include "analysis/source/source_map.h"

namespace tovik::analysis {

class TextLines;

// Reports file references that will not survive publication, name a file the project lacks, or
// name a picture format the app cannot draw where it stands: each would show as a blank.
class AssetRefValidator {
 public:
  explicit AssetRefValidator(TovikAssetCatalog catalog) : catalog_(std::move(catalog)) {}

  void validate(std::string_view text, const SourceMap& map, std::vector<Diagnostic>& diagnostics) const;

 private:
  enum class Use { handedOver, drawn, background };
  void check(const std::string& value, Use use, SourceRange range,
             std::vector<Diagnostic>& diagnostics) const;
  [[nodiscard]] static bool isBackground(const TextLines& lines, std::size_t lineIndex);
  // The element a line belongs to: its own leading name, else that of the nearest less indented
  // line that starts with one.
  [[nodiscard]] static std::string_view elementOfLine(const TextLines& lines, std::size_t lineIndex);

  TovikAssetCatalog catalog_;
};

}  // namespace tovik::analysis
