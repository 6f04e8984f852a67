#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "analysis/hover/hover_info.h"
#include "analysis/parser/analysis_result.h"

namespace tovik::analysis {

class BuilderRegistry;
struct BuilderMetadata;

// Tells what lies under the cursor: a macro definition or usage, a variable reference, an object
// parameter, or an element with its builder's documentation and the parameter under the cursor.
class HoverResolver {
 public:
  explicit HoverResolver(std::shared_ptr<const BuilderRegistry> registry) : registry_(std::move(registry)) {}

  [[nodiscard]] std::optional<HoverInfo> resolve(const AnalysisResult& result, std::string_view text,
                                                 std::int64_t offset) const;

 private:
  [[nodiscard]] static std::optional<ParamDescriptor> findParamAtOffset(const BuilderMetadata& builder,
                                                                        std::string_view text, std::int64_t offset);

  std::shared_ptr<const BuilderRegistry> registry_;
};

}  // namespace tovik::analysis
