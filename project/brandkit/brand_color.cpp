/*
 * Reads a colour entry from parsed JSON and writes it back, leaving out the optional texts that
 * are unset. A missing token does not drop the entry: it reads as empty text, and toJson() writes
 * the key even then.
 */
#include "project/brandkit/brand_color.h"

#include "project/manifest/json_reading.h"

namespace tovik::project {

std::optional<BrandColor> BrandColor::fromJson(const base::Json& value) {
  if (!value.is_object()) return std::nullopt;
  BrandColor color;
  color.token = base::getString(value, "token").value_or("");
  color.role = json::strictOptionalText(value, "role", "brandkit.json", "colors.role");
  // The values are kept as the text they were written in, without being parsed as colours.
  color.light = json::strictOptionalText(value, "light", "brandkit.json", "colors.light");
  color.dark = json::strictOptionalText(value, "dark", "brandkit.json", "colors.dark");
  return color;
}

base::Json BrandColor::toJson() const {
  base::Json object = base::Json::object();
  object["token"] = token;
  if (role) object["role"] = *role;
  if (light) object["light"] = *light;
  if (dark) object["dark"] = *dark;
  return object;
}

}  // namespace tovik::project
