/*
 * Turns the JSON of a project's manifest into a ProjectManifest and back, and derives changed
 * copies. Reading is strict about the type of some keys and throws a FormatError for them, while
 * unusable entries inside lists and several malformed sections are dropped. Writing leaves out
 * absent fields but always emits the configurations. The section types do their own reading and
 * writing; this code decides which keys exist and when they are written.
 */
#include "project/manifest/project_manifest.h"

#include <algorithm>
#include <unordered_set>

#include "base/text/case_mapping.h"
#include "base/text/whitespace.h"
#include "project/manifest/format_error.h"
#include "project/manifest/json_reading.h"

namespace tovik::project {

// Trimming comes first so that a final dot is seen even when white space follows it: "
// Example.COM. " becomes "example.com". Only one dot goes, so "a.." becomes "a.", and "." becomes
// empty.
std::string normalizeDomain(std::string_view domain) {
  std::string normalized = base::toLowerCase(base::trim(domain));
  if (!normalized.empty() && normalized.back() == '.') normalized.pop_back();
  return normalized;
}

// Keys are checked in the order below, so a manifest with several errors reports the first one
// reached here, not the first one in the file.
ProjectManifest ProjectManifest::fromJson(const base::Json& object) {
  using json::present;
  ProjectManifest manifest;

  if (const auto* schemaVersion = present(object, "schemaVersion")) {
    if (!json::isInteger(*schemaVersion))
      throw FormatError("project.json: \"schemaVersion\" must be an integer.");
    manifest.schemaVersion = json::integerValue(*schemaVersion);
    // Remembered apart from the number, because a named version 1 could not otherwise be told from
    // the default when writing.
    manifest.namesSchemaVersion = true;
  }

  if (const auto* configurations = present(object, "configurations")) {
    if (!configurations->is_array()) throw FormatError("project.json: \"configurations\" must be a list.");
    for (const auto& element : *configurations) {
      if (!element.is_object()) throw FormatError("project.json: each configuration must be an object.");
      // An error in one configuration ends the whole read; configurations are not skipped the way
      // bad "docs" or "domains" entries are.
      manifest.configurations.push_back(BuildConfiguration::fromJson(element));
    }
  }

  manifest.version = json::nonEmptyText(present(object, "version"));
  manifest.entry = json::nonEmptyText(present(object, "entry"));

  if (const auto* width = present(object, "designWidth")) {
    if (!width->is_number()) throw FormatError("project.json: \"designWidth\" must be a number.");
    // Zero and negative widths are ignored rather than rejected, so a stored designWidth is above
    // zero after a read.
    if (const double value = width->get<double>(); value > 0) manifest.designWidth = value;
  }

  if (const auto* docs = present(object, "docs")) {
    if (!docs->is_array()) throw FormatError("project.json: \"docs\" must be a list of paths.");
    std::vector<std::string> paths;
    for (const auto& element : *docs) {
      // Elements that are not usable texts are skipped. If all of them are, docs is still set to
      // an empty list, which differs from absent.
      if (auto path = json::nonEmptyText(&element)) paths.push_back(std::move(*path));
    }
    manifest.docs = std::move(paths);
  }

  if (const auto* domains = present(object, "domains")) {
    if (!domains->is_array()) throw FormatError("project.json: \"domains\" must be a list of host names.");
    // Names already taken, so that a long list is read in one pass.
    std::unordered_set<std::string> seen;
    for (const auto& element : *domains) {
      if (!element.is_string()) continue;
      std::string domain = normalizeDomain(element.get_ref<const std::string&>());
      // The comparison is made on normalized names and the first one keeps its place:
      // "Example.com", "b.org", "example.com." gives "example.com", "b.org". insert() must copy
      // the name here, since it is moved into the manifest on the next line.
      if (domain.empty() || !seen.insert(domain).second) continue;
      manifest.domains.push_back(std::move(domain));
    }
  }

  if (const auto title = base::getString(object, "title")) {
    // The title is stored trimmed, and one of white space alone counts as absent.
    if (std::string trimmed(base::trim(*title)); !trimmed.empty()) manifest.title = std::move(trimmed);
  }
  // The theme, locales, update and git readers return an empty optional for a value they cannot
  // use, so such a section is treated as absent and is not written back. The remote reader can
  // also throw.
  if (const auto* theme = present(object, "theme")) manifest.theme = ProjectTheme::fromJson(*theme);
  if (const auto* locales = present(object, "locales")) manifest.locales = ProjectLocales::fromJson(*locales);
  if (const auto* remote = present(object, "remote")) manifest.remote = ProjectRemote::fromJson(*remote);
  if (const auto* brandKit = present(object, "brandKit"))
    manifest.brandKit = ArtifactRef::fromJson(*brandKit);
  if (const auto* minRuntime = present(object, "minRuntime")) {
    if (!minRuntime->is_number()) json::failMalformed("project.json", "minRuntime");
    manifest.minRuntime = json::integerValue(*minRuntime);
  }
  if (const auto* update = present(object, "update"))
    manifest.update = ProjectUpdateSettings::fromJson(*update);
  if (const auto* git = present(object, "git")) manifest.git = ProjectGit::fromJson(*git);
  return manifest;
}

base::Json ProjectManifest::toJson() const {
  base::Json object = base::Json::object();
  // A version other than 1 is written even when the flag is unset, so a manifest built in code
  // does not lose it.
  if (schemaVersion != 1 || namesSchemaVersion) object["schemaVersion"] = schemaVersion;
  if (title) object["title"] = *title;
  if (version) object["version"] = *version;
  if (entry) object["entry"] = *entry;
  if (docs) object["docs"] = *docs;
  if (theme) object["theme"] = theme->toJson();
  if (locales) object["locales"] = locales->toJson();
  // Stored as a real so that a whole width is written back as 390.0.
  if (designWidth) object["designWidth"] = *designWidth;
  base::Json list = base::Json::array();
  for (const auto& configuration : configurations) list.push_back(configuration.toJson());
  // Written even when empty, unlike "domains" below, where an empty list and a missing key mean
  // the same.
  object["configurations"] = std::move(list);
  if (!domains.empty()) object["domains"] = domains;
  if (remote) object["remote"] = remote->toJson();
  if (brandKit) object["brandKit"] = brandKit->toJson();
  if (minRuntime) object["minRuntime"] = *minRuntime;
  if (update) object["update"] = update->toJson();
  if (git) object["git"] = git->toJson();
  return object;
}

ProjectManifest ProjectManifest::copyWith(std::vector<BuildConfiguration> newConfigurations) const {
  ProjectManifest copy = *this;
  copy.configurations = std::move(newConfigurations);
  return copy;
}

// An empty optional removes the section, here and in the three methods below; it does not mean
// "keep the current value" as it does in ProjectGit::copyWith().
ProjectManifest ProjectManifest::withGit(std::optional<ProjectGit> newGit) const {
  ProjectManifest copy = *this;
  copy.git = std::move(newGit);
  return copy;
}

ProjectManifest ProjectManifest::withRemote(std::optional<ProjectRemote> newRemote) const {
  ProjectManifest copy = *this;
  copy.remote = std::move(newRemote);
  return copy;
}

ProjectManifest ProjectManifest::withBrandKit(std::optional<ArtifactRef> newBrandKit) const {
  ProjectManifest copy = *this;
  copy.brandKit = std::move(newBrandKit);
  return copy;
}

ProjectManifest ProjectManifest::withMinRuntime(std::optional<std::int64_t> newMinRuntime) const {
  ProjectManifest copy = *this;
  copy.minRuntime = newMinRuntime;
  return copy;
}

// The match is exact, including case, and the first of several equal names wins. The pointer
// refers into this manifest's vector, so it must not be used after the configurations change or
// the manifest is destroyed; do not call this on a temporary and keep the result.
const BuildConfiguration* ProjectManifest::configurationByName(std::string_view name) const {
  for (const auto& configuration : configurations) {
    if (configuration.name == name) return &configuration;
  }
  return nullptr;
}

}  // namespace tovik::project
