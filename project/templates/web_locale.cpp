/*
 * Gives the websites of a plan a default locale, building a new plan and leaving the one passed in
 * as it was. The manifest is decoded, changed and encoded again, and the new text takes the old
 * file's position in the order. Without a locale, a project.json or a website configuration that
 * lacks locales, a plain copy comes back and no strings file is added.
 */
#include "project/templates/web_locale.h"

#include "project/manifest/manifest_io.h"
#include "project/templates/project_generator.h"

namespace tovik::project {

ScaffoldPlan withWebLocale(const ScaffoldPlan& plan, const std::optional<std::string>& locale) {
  if (!locale || locale->empty()) return plan;
  const ScaffoldFile* manifestFile = nullptr;
  for (const auto& file : plan.files) {
    if (file.path == "project.json") {
      manifestFile = &file;
      break;
    }
  }
  if (manifestFile == nullptr) return plan;

  const ProjectManifest manifest = decodeManifest(manifestFile->content);
  std::vector<BuildConfiguration> configurations;
  bool replaced = false;
  for (const auto& configuration : manifest.configurations) {
    // Locales that are already set win over the argument.
    if (configuration.kind == "website" && !configuration.locales) {
      configurations.push_back(configuration.copyWith(std::nullopt, ProjectLocales{*locale}));
      replaced = true;
    } else {
      configurations.push_back(configuration);
    }
  }
  if (!replaced) return plan;

  ScaffoldPlan adjusted;
  const std::string manifestText =
      ProjectGenerator::encodeManifest(manifest.copyWith(std::move(configurations)));
  bool replacedManifest = false;
  for (const auto& file : plan.files) {
    // Compared by address, so exactly the entry that was decoded is replaced, even if another one
    // had the same path. The pointer stays valid because plan.files is not modified.
    if (!replacedManifest && &file == manifestFile) {
      adjusted.files.push_back(ScaffoldFile::text(file.path, manifestText));
      replacedManifest = true;
    } else {
      adjusted.files.push_back(file);
    }
  }
  // The closing dot ends the locale: for "en", "data/strings/en.arb" counts as present but
  // "data/strings/en_US.arb" does not.
  const std::string stringsPrefix = "data/strings/" + *locale + ".";
  bool hasStrings = false;
  for (const auto& file : plan.files) hasStrings = hasStrings || file.path.rfind(stringsPrefix, 0) == 0;
  if (!hasStrings) adjusted.files.push_back(ScaffoldFile::text("data/strings/" + *locale + ".arb", "{}\n"));
  return adjusted;
}

}  // namespace tovik::project
