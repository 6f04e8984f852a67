#pragma once

// The inspector's property sheet of one element, read from its document text: the parameters
// its kind accepts, those written but not described, and its blocks as groups with their fields,
// each row a map of the keys the inspector document reads.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "language/values/tovik_value.h"

namespace tovik::analysis {
class BuilderRegistry;
}

namespace tovik::editor {

// Token names without their "colors." prefix, with their value texts, in the theme's order.
using InspectorThemeColors = std::vector<std::pair<std::string, std::string>>;

struct InspectorSheetInput {
  std::string_view source;
  // Where the element's name begins (UTF-16 units).
  std::int64_t sourceOffset = 0;
  std::string elementName;
  const analysis::BuilderRegistry* registry = nullptr;
  std::string query;
  // Group paths the user flipped; none without an edit session.
  const std::set<std::string>* toggled = nullptr;
  const InspectorThemeColors* themeColors = nullptr;
  std::string languageCode = "en";
};

// The rows in sheet order, filtered by the query; throws when no element stands at the offset.
std::vector<language::TovikMapPtr> inspectorSheetRows(const InspectorSheetInput& input);

// The colour a colour parameter's value shows: a theme reference looked up, a literal unquoted.
std::string inspectorSwatch(const std::string& value, const InspectorThemeColors* themeColors);

}  // namespace tovik::editor
