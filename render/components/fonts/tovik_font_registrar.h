#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "render/components/fonts/font_problem_report.h"
#include "render/components/images/tovik_loader_functions.h"

namespace tovik::render {

class TovikDataLoaderInterface;

// Registers the text fonts a project names in data/fonts/fonts.json with the toolkit's font loader. A
// family registered once keeps its font for the life of the process.
class TovikFontRegistrar {
 public:
  using Manifest = std::vector<std::pair<std::string, std::string>>;

  // Does nothing unless the loader reads both texts and bytes. A manifest that is not a JSON
  // object and a font file that cannot be read or is not a font are told to `report`.
  static base::Future<void> registerFromLoader(std::shared_ptr<TovikDataLoaderInterface> loader,
                                               TovikFontProblemReport report = {});
  static base::Future<void> registerFonts(TovikLoadBytes loadBytes, TovikLoadString loadString,
                                          TovikFontProblemReport report = {});
  // Family → path, in manifest order; entries whose key or value is not a non-blank text are left out.
  static Manifest parseManifest(const std::optional<std::string>& text);
  static bool isLoaded(const std::string& family);
};

}  // namespace tovik::render
