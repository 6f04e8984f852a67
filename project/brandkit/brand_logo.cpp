/*
 * Converts one logo entry between JSON and its struct.
 */
#include "project/brandkit/brand_logo.h"

#include "project/manifest/json_reading.h"

namespace tovik::project {

std::optional<BrandLogo> BrandLogo::fromJson(const base::Json& value) {
  if (!value.is_object()) return std::nullopt;
  BrandLogo logo;
  // A missing name or path becomes the empty text, and toJson writes both keys regardless, so {}
  // is saved with two empty texts.
  logo.name = base::getString(value, "name").value_or("");
  logo.path = base::getString(value, "path").value_or("");
  logo.tint = json::strictOptionalText(value, "tint", "brandkit.json", "logos.tint");
  return logo;
}

base::Json BrandLogo::toJson() const {
  base::Json object = base::Json::object();
  object["name"] = name;
  object["path"] = path;
  if (tint) object["tint"] = *tint;
  return object;
}

}  // namespace tovik::project
