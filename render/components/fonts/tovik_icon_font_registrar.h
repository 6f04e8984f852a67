#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "render/components/fonts/font_problem_report.h"
#include "render/components/fonts/icon_font_description.h"
#include "render/components/images/tovik_loader_functions.h"

namespace tovik::render {

class TovikDataLoaderInterface;

// Registers the icon fonts a project names in data/icons/icons.json, as fonts and as icon sets of the
// process-wide icon font registry; and the built-in icon fonts shipped with the program.
class TovikIconFontRegistrar {
 public:
  using Manifest = std::vector<std::pair<std::string, IconManifestEntry>>;

  // As for text fonts, problems included.
  static base::Future<void> registerFromLoader(std::shared_ptr<TovikDataLoaderInterface> loader,
                                               TovikFontProblemReport report = {});
  static base::Future<void> registerFonts(TovikLoadBytes loadBytes, TovikLoadString loadString,
                                          TovikFontProblemReport report = {});
  // Set name → entry, in manifest order.
  static Manifest parseManifest(const std::optional<std::string>& text);
  // The built-in sets' font files, once per process.
  static base::Future<void> registerDefault();
  static bool isLoaded(const std::string& setName);
};

}  // namespace tovik::render
