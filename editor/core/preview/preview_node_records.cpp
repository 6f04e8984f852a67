/*
 * Reads a source location out of an inspection answer, or gives none when a required part is
 * missing or of the wrong type.
 */
#include "editor/core/preview/preview_node_records.h"

#include <cmath>

#include "base/json/json.h"

namespace tovik::editor {

namespace {

// None for a missing key, a value that is no number, or NaN and infinity. A fraction is cut
// towards zero: 12.9 gives 12.
std::optional<std::int64_t> inspectorWholeNumber(const base::Json& map, const char* key) {
  auto found = map.find(key);
  if (found == map.end() || !found->is_number()) return std::nullopt;
  double value = found->get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(value));
}

}  // namespace

std::optional<InspectorNodeSource> inspectorNodeSourceFromMap(const base::Json& value) {
  if (!value.is_object()) return std::nullopt;
  auto file = value.find("file");
  if (file == value.end() || !file->is_string()) return std::nullopt;
  auto line = inspectorWholeNumber(value, "line");
  auto column = inspectorWholeNumber(value, "column");
  // A bad line or column rejects the whole location, while a bad end leaves just that field empty.
  if (!line || !column) return std::nullopt;
  return InspectorNodeSource{file->get<std::string>(), *line, *column, inspectorWholeNumber(value, "endLine"),
                             inspectorWholeNumber(value, "endColumn")};
}

}  // namespace tovik::editor
