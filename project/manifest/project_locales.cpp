/*
 * Reads the default locale from either of two JSON shapes and writes it back in one, so a section
 * given as "en" is saved as {"default": "en"}.
 */
#include "project/manifest/project_locales.h"

#include "project/manifest/json_reading.h"

namespace tovik::project {

std::optional<ProjectLocales> ProjectLocales::fromJson(const base::Json& value) {
  std::optional<std::string> locale;
  if (value.is_string()) {
    locale = json::nonEmptyText(&value);
  } else if (value.is_object()) {
    locale = json::nonEmptyText(json::present(value, "default"));
  }
  // Numbers, lists and objects without a usable "default" all end here, so defaultLocale is never
  // empty after a read.
  if (!locale) return std::nullopt;
  return ProjectLocales{*locale};
}

base::Json ProjectLocales::toJson() const {
  base::Json object = base::Json::object();
  object["default"] = defaultLocale;
  return object;
}

std::string ProjectLocales::toString() const { return "ProjectLocales(default: " + defaultLocale + ")"; }

}  // namespace tovik::project
