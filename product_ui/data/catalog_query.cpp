/*
 * Trims and lower-cases a typed query, and finds such a query anywhere in a text.
 */
#include "base/text/case_mapping.h"
#include "product_ui/data/font_catalog_definitions.h"

namespace tovik::product_ui {

std::string catalogQueryOf(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n\f\v");
  return base::toLowerCase(text.substr(first, last - first + 1));
}

// The query must come from catalogQueryOf(), as only the text is lowered here; an empty one
// matches everything.
bool catalogMatches(const std::string& text, const std::string& query) {
  return query.empty() || base::toLowerCase(text).find(query) != std::string::npos;
}

}  // namespace tovik::product_ui
