#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"
#include "project/manifest/json_value.h"
#include "project/manifest/ordered_entries.h"
#include "project/manifest/project_locales.h"
#include "project/manifest/project_theme.h"

namespace tovik::project {

// What one build of a project produces: its name, target platform, kind of product and the
// per-build choices.
struct BuildConfiguration {
  std::optional<std::string> artifact;
  std::string name;
  std::string target;
  std::string kind = "app";
  std::vector<std::string> plugins;
  std::vector<std::string> permissions;
  std::optional<std::string> entry;
  std::optional<ProjectTheme> theme;
  std::optional<ProjectLocales> locales;
  OrderedEntries<std::string> pages;
  OrderedEntries<JsonValue> settings;

  // Fails with a FormatError when "name" or "target" is missing or unusable.
  static BuildConfiguration fromJson(const base::Json& object);
  base::Json toJson() const;

  BuildConfiguration copyWith(std::optional<std::string> newName,
                              std::optional<ProjectLocales> newLocales = std::nullopt) const;

  // The "displayName" setting, else the "appName" setting, when a non-empty text.
  std::optional<std::string> displayName() const;
  // The "origin" setting as an absolute address without a trailing "/".
  std::optional<std::string> siteOrigin() const;
  std::string toString() const;

  bool operator==(const BuildConfiguration&) const = default;
};

}  // namespace tovik::project
