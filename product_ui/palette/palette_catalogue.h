#pragma once

#include <functional>
#include <string>
#include <vector>

#include "product_ui/palette/palette_row.h"
#include "product_ui/shell/ai_shell_controller.h"

namespace tovik::product_ui {

enum class PaletteLanguage { english, russian };

// What the rows act on. Every row's action closes the palette first.
struct PaletteCatalogueInputs {
  std::function<void()> close;
  ProjectListReader knownProjects;
  ProjectListReader recentProjects;
  PaletteLanguage language = PaletteLanguage::english;
  std::function<void(const std::string& path)> navigate;
  std::function<void(const std::string& path)> openProject;
  std::function<void()> openFromDisk;
};

// The screens and actions, then the recent projects, then the known projects that are not recent.
std::vector<PaletteRow> paletteCatalogue(const PaletteCatalogueInputs& inputs);

// Whether the query (trimmed, any case) is in the title, or else its letters are, in order.
bool paletteMatches(const std::string& query, const std::string& title);

}  // namespace tovik::product_ui
