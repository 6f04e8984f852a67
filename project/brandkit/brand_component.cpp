/*
 * Reads a component from parsed JSON and writes it back with both of its keys.
 */
#include "project/brandkit/brand_component.h"

#include "project/manifest/json_reading.h"

namespace tovik::project {

std::optional<BrandComponent> BrandComponent::fromJson(const base::Json& value) {
  if (!value.is_object()) return std::nullopt;
  // The two keys follow different rules: an empty name drops the entry, while an empty source is
  // kept.
  auto name = json::nonEmptyText(json::present(value, "name"));
  auto source = base::getString(value, "source");
  if (!name || !source) return std::nullopt;
  return BrandComponent{std::move(*name), std::move(*source)};
}

base::Json BrandComponent::toJson() const {
  base::Json object = base::Json::object();
  object["name"] = name;
  object["source"] = source;
  return object;
}

}  // namespace tovik::project
