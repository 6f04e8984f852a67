#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::analysis {

// One entry of the documentation translation file.
struct DocTranslation {
  std::string en;
  std::optional<std::string> ru;
  std::vector<std::string> where;

  friend bool operator==(const DocTranslation&, const DocTranslation&) = default;

  // Throws MetadataTypeError when "en" or "ru" is neither text nor null, or "where" is neither
  // a list nor null.
  [[nodiscard]] static DocTranslation fromJson(const base::Json& json);
  [[nodiscard]] base::Json toJson() const;
};

// English documentation text -> Russian. Not an object, or no "entries" list: an empty table.
// JSON syntax errors and entry type errors reach the caller.
[[nodiscard]] std::unordered_map<std::string, std::string> parseDocTranslations(std::string_view jsonText);

}  // namespace tovik::analysis
