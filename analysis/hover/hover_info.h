/*
 * Holds the result of a hover lookup, with unset optionals for whatever does not apply.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/metadata/content_block.h"
#include "analysis/metadata/param_descriptor.h"
#include "analysis/source/source_range.h"
#include "base/json/json_fwd.h"

namespace tovik::analysis {

// What lies under the cursor, for the editor's hover overlay.
struct HoverInfo {
  // The resolver fills the fields by position, so reordering them changes what its initializers
  // mean.
  std::string element;
  std::vector<ContentBlock> content;
  std::vector<ParamDescriptor> params;
  std::optional<SourceRange> range;
  // The parameter under the cursor, or the one a nested object element describes.
  std::optional<ParamDescriptor> hoveredParam;
  std::optional<std::string> variableInfo;
  std::optional<std::string> macroInfo;

  friend bool operator==(const HoverInfo&, const HoverInfo&) = default;

  [[nodiscard]] base::Json toJson() const;
};

}  // namespace tovik::analysis
