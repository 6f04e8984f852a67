/*
 * Builds in memory the two files of a new brand kit folder, and supplies the naming and encoding
 * helpers that template instantiation and the web locale step also call. The kit's colours come
 * from a constant table and its text styles from fixed numbers; only the name and uid come from
 * the caller. Nothing here touches the disk: the result is a ScaffoldPlan, whose file order is the
 * order in which the files are later written.
 */
#include "project/templates/project_generator.h"

#include "project/brandkit/brand_kit.h"
#include "project/brandkit/brand_kit_file.h"
#include "project/manifest/manifest_io.h"
#include "project/manifest/project_manifest.h"

namespace tovik::project {
namespace {

// One row of the starting palette. Each row gives a value for both modes, so neither mode has to
// borrow the other's colour when the theme is compiled.
struct DefaultColor {
  const char* token;
  const char* role;
  const char* light;
  const char* dark;
};

constexpr DefaultColor kDefaultColors[] = {
    {"primary", "primary", "#FF6938EF", "#FF9B8AFB"},
    {"accent", "accent", "#FF047857", "#FF29C467"},
    {"backgroundPage", "background", "#FFFAFAFF", "#FF0E0826"},
    {"backgroundSurface", "background", "#FFF4F1FB", "#FF15102E"},
    {"backgroundElevated", "background", "#FFFFFFFF", "#FF1B1539"},
    {"textPrimary", "text", "#FF14082F", "#FFFAFAFF"},
    {"textSecondary", "text", "#FF36345E", "#FFEBE9FE"},
    {"textMuted", "text", "#9914082F", "#8CEBE9FE"},
    {"border", "border", "#FFE5E1F4", "#FF2A2447"},
    {"onPrimary", "onColor", "#FFFFFFFF", "#FFFFFFFF"},
    {"onAccent", "onColor", "#FFFFFFFF", "#FF0E0826"},
    {"success", "success", "#FF047857", "#FF29C467"},
    {"warning", "warning", "#FFB45309", "#FFF5A524"},
    {"error", "error", "#FFC2362F", "#FFE35B5B"},
};

BrandTextStyle defaultStyle(std::int64_t fontSize, std::int64_t fontWeight, std::int64_t lineHeight,
                            std::optional<double> letterSpacing) {
  BrandTextStyle style;
  style.fontSize = BrandNumber::whole(fontSize);
  style.fontWeight = fontWeight;
  style.lineHeight = BrandNumber::whole(lineHeight);
  // Stays unset for nullopt, as for body and caption, which keeps "no spacing given" apart from a
  // spacing of zero.
  if (letterSpacing) style.letterSpacing = BrandNumber::real(*letterSpacing);
  return style;
}

}  // namespace

// Joins the parts as they are: "acme" and "brandkit" give "acme_brandkit", and an empty prefix
// would leave "_brandkit".
std::string ProjectGenerator::composeConfigName(const std::string& prefix, const std::string& suffix) {
  return prefix + "_" + suffix;
}

std::string ProjectGenerator::encodeManifest(const ProjectManifest& manifest) {
  return encodeManifestText(manifest);
}

ScaffoldPlan ProjectGenerator::brandKit(const std::string& kitName, const std::string& kitUid) {
  ProjectManifest manifest;
  manifest.version = "1.0.0";
  // Must stay equal to the path of the second file in the plan below.
  manifest.entry = "brandkit.json";
  BuildConfiguration configuration;
  configuration.name = composeConfigName(kitName, "brandkit");
  configuration.target = "brandkit";
  configuration.kind = "brandkit";
  manifest.configurations.push_back(std::move(configuration));

  ScaffoldPlan plan;
  // The name matters beyond this plan: writeScaffoldPlan looks for project.json to tell that a
  // folder is already taken.
  plan.files.push_back(ScaffoldFile::text("project.json", encodeManifest(manifest)));
  plan.files.push_back(
      ScaffoldFile::text("brandkit.json", encodeBrandKitText(defaultBrandKit(kitName, kitUid))));
  return plan;
}

BrandKit ProjectGenerator::defaultBrandKit(const std::string& kitName, const std::string& kitUid) {
  BrandKit kit;
  kit.uid = kitUid;
  kit.name = kitName;
  // The kit keeps the order of the table's rows.
  for (const auto& color : kDefaultColors)
    kit.colors.push_back(BrandColor{color.token, color.role, color.light, color.dark});
  BrandKitTypography typography;
  typography.fontFamily = "Inter";
  typography.styles = {
      {"h1", defaultStyle(36, 700, 44, -0.8)},
      {"h2", defaultStyle(28, 700, 36, -0.5)},
      {"h3", defaultStyle(20, 600, 28, -0.3)},
      {"body", defaultStyle(16, 400, 24, std::nullopt)},
      {"caption", defaultStyle(12, 500, 16, std::nullopt)},
  };
  kit.typography = std::move(typography);
  return kit;
}

}  // namespace tovik::project
