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

// Where the fonts go. A process of the project's own (the preview guest, a built app) and the
// studio's interface register them under their names. A project open in the studio registers
// them under a name of the project's alone (projectFamilyInStudio), so that a project naming
// "monospace" or the studio's own families never changes what the studio's chrome and editor
// draw with.
enum class TovikFontScope { ownNames, projectInStudio };

// Registers the text fonts a project names in data/fonts/fonts.json with the toolkit's font loader. A
// family registered once keeps its font for the life of the process.
class TovikFontRegistrar {
 public:
  using Manifest = std::vector<std::pair<std::string, std::string>>;

  // Does nothing unless the loader reads both texts and bytes. A manifest that is not a JSON
  // object and a font file that cannot be read or is not a font are told to `report`.
  static base::Future<void> registerFromLoader(std::shared_ptr<TovikDataLoaderInterface> loader,
                                               TovikFontProblemReport report = {},
                                               TovikFontScope scope = TovikFontScope::ownNames);
  static base::Future<void> registerFonts(TovikLoadBytes loadBytes, TovikLoadString loadString,
                                          TovikFontProblemReport report = {},
                                          TovikFontScope scope = TovikFontScope::ownNames);
  // The name a project's family is drawn under in the studio: its own scoped name once the open
  // project registered it, else the family as it is.
  static std::string projectFamilyInStudio(const std::string& family);
  // Family → path, in manifest order; entries whose key or value is not a non-blank text are left out.
  static Manifest parseManifest(const std::optional<std::string>& text);
  static bool isLoaded(const std::string& family);
};

}  // namespace tovik::render
