/*
 * Reads an include entry from JSON, writes it back and decides whether it applies to a category.
 */
#include "platform/store/manifest_include.h"

#include <algorithm>

#include "base/json/json.h"
#include "platform/store/store_source.h"

namespace tovik::platform {

std::optional<ManifestInclude> ManifestInclude::fromJson(const base::Json& json) {
  if (json.is_string()) return ManifestInclude{json.get<std::string>(), std::nullopt};
  if (!json.is_object()) return std::nullopt;
  const auto ref = json.find("ref");
  if (ref == json.end() || !ref->is_string() || ref->get<std::string>().empty()) return std::nullopt;
  ManifestInclude include{ref->get<std::string>(), std::nullopt};
  if (const auto categories = json.find("categories"); categories != json.end() && categories->is_array()) {
    // Set before the loop, so an empty array is still a filter and follows no category, while a
    // missing or non-array value leaves no filter and follows every one.
    include.categories.emplace();
    for (const base::Json& category : *categories) include.categories->push_back(storeText(category));
  }
  return include;
}

base::Json ManifestInclude::toJson() const {
  base::Json json = base::Json::object();
  // An entry given as the plain text "a.json" is written as an object with only "ref", which reads
  // back to an equal value.
  json["ref"] = ref;
  if (categories) json["categories"] = *categories;
  return json;
}

bool ManifestInclude::follows(const std::string& category) const {
  return !categories || std::find(categories->begin(), categories->end(), category) != categories->end();
}

}  // namespace tovik::platform
