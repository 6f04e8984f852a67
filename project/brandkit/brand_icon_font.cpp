/*
 * Reads an icon font entry from parsed JSON and writes it back; if one of the three required texts
 * is missing or empty, the whole entry is dropped.
 */
#include "project/brandkit/brand_icon_font.h"

#include "project/manifest/json_reading.h"

namespace tovik::project {

std::optional<BrandIconFont> BrandIconFont::fromJson(const base::Json& value) {
  if (!value.is_object()) return std::nullopt;
  auto slug = json::nonEmptyText(json::present(value, "slug"));
  auto family = json::nonEmptyText(json::present(value, "family"));
  auto path = json::nonEmptyText(json::present(value, "path"));
  if (!slug || !family || !path) return std::nullopt;
  return BrandIconFont{std::move(*slug), std::move(*family), std::move(*path),
                       base::getBool(value, "styled").value_or(false)};
}

base::Json BrandIconFont::toJson() const {
  base::Json object = base::Json::object();
  object["slug"] = slug;
  object["family"] = family;
  object["path"] = path;
  // Written only when true. fromJson() reads an absent key as false, so the flag survives a round
  // trip.
  if (styled) object["styled"] = true;
  return object;
}

}  // namespace tovik::project
