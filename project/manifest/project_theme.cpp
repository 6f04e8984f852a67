/*
 * Reads the theme paths from a single text or from an object per mode, and writes the shortest
 * form that keeps both modes.
 */
#include "project/manifest/project_theme.h"

#include "project/manifest/json_reading.h"

namespace tovik::project {

std::optional<ProjectTheme> ProjectTheme::fromJson(const base::Json& value) {
  if (value.is_string()) {
    const auto& path = value.get_ref<const std::string&>();
    if (path.empty()) return std::nullopt;
    // One path fills both modes, which lets toJson() restore the single text.
    return ProjectTheme{path, path};
  }
  if (!value.is_object()) return std::nullopt;
  ProjectTheme theme{json::nonEmptyText(json::present(value, "light")),
                     json::nonEmptyText(json::present(value, "dark"))};
  // Keeps the rule that a theme that was read has at least one mode.
  if (!theme.light && !theme.dark) return std::nullopt;
  return theme;
}

base::Json ProjectTheme::toJson() const {
  // The first test matters: two absent modes also compare equal, and there would be no text to
  // return. An object naming the same file twice is written back as one text.
  if (light && light == dark) return *light;
  base::Json object = base::Json::object();
  if (light) object["light"] = *light;
  if (dark) object["dark"] = *dark;
  return object;
}

std::string ProjectTheme::toString() const {
  return "ProjectTheme(light: " + light.value_or("null") + ", dark: " + dark.value_or("null") + ")";
}

}  // namespace tovik::project
