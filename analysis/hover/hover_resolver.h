#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "analysis/catalog/tovik_theme_catalog.h"
#include "analysis/hover/hover_info.h"
#include "analysis/parser/analysis_result.h"

namespace tovik::analysis {

class BuilderRegistry;
struct BuilderMetadata;

// Tells what lies under the cursor: a theme token or string key reference, a macro definition or
// usage, a variable reference, an object parameter, or an element with its builder's
// documentation and the parameter under the cursor.
class HoverResolver {
 public:
  explicit HoverResolver(std::shared_ptr<const BuilderRegistry> registry, ThemeCatalogSource themeCatalog = nullptr)
      : registry_(std::move(registry)), themeCatalog_(std::move(themeCatalog)) {}

  [[nodiscard]] std::optional<HoverInfo> resolve(const AnalysisResult& result, std::string_view text,
                                                 std::int64_t offset) const;

 private:
  [[nodiscard]] static std::optional<ParamDescriptor> findParamAtOffset(const BuilderMetadata& builder,
                                                                        std::string_view text, std::int64_t offset);
  [[nodiscard]] std::optional<HoverInfo> hoverThemeToken(std::string_view text, std::int64_t offset) const;

  std::shared_ptr<const BuilderRegistry> registry_;
  ThemeCatalogSource themeCatalog_;
};

}  // namespace tovik::analysis
