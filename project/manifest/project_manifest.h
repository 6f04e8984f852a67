#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/json_fwd.h"
#include "project/manifest/artifact_ref.h"
#include "project/manifest/build_configuration.h"
#include "project/manifest/project_git.h"
#include "project/manifest/project_locales.h"
#include "project/manifest/project_remote.h"
#include "project/manifest/project_theme.h"
#include "project/manifest/project_update_settings.h"

namespace tovik::project {

// The model of a project folder's project.json.
struct ProjectManifest {
  std::int64_t schemaVersion = 1;
  // A "schemaVersion" the file names is written back, also the default one.
  bool namesSchemaVersion = false;
  std::optional<std::string> title;
  std::optional<std::string> version;
  std::optional<std::string> entry;
  // Absent and empty differ: an empty list is written back, an absent one is not.
  std::optional<std::vector<std::string>> docs;
  std::optional<ProjectTheme> theme;
  std::optional<ProjectLocales> locales;
  std::optional<double> designWidth;
  std::vector<BuildConfiguration> configurations;
  std::vector<std::string> domains;
  std::optional<ProjectRemote> remote;
  std::optional<ArtifactRef> brandKit;
  std::optional<std::int64_t> minRuntime;
  std::optional<ProjectUpdateSettings> update;
  std::optional<ProjectGit> git;

  // Fails with a FormatError whose message begins with "project.json: " or is a
  // configuration's message; nothing of a partly read manifest survives.
  static ProjectManifest fromJson(const base::Json& object);
  base::Json toJson() const;

  ProjectManifest copyWith(std::vector<BuildConfiguration> newConfigurations) const;
  ProjectManifest withGit(std::optional<ProjectGit> newGit) const;
  ProjectManifest withRemote(std::optional<ProjectRemote> newRemote) const;
  ProjectManifest withBrandKit(std::optional<ArtifactRef> newBrandKit) const;
  ProjectManifest withMinRuntime(std::optional<std::int64_t> newMinRuntime) const;

  const BuildConfiguration* configurationByName(std::string_view name) const;

  bool operator==(const ProjectManifest&) const = default;
};

// Entry document used when the manifest names none.
inline constexpr std::string_view kDefaultEntry = "tovik/main.tovik";

// White space removed at both ends, lower case, one trailing "." removed.
std::string normalizeDomain(std::string_view domain);

}  // namespace tovik::project
