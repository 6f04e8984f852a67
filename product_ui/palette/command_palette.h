#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "product_ui/palette/palette_catalogue.h"

namespace quillon {
class Element;
}

namespace tovik::product_ui {

class CommandPaletteController;

using MarkupLoader = std::function<base::Future<std::optional<std::string>>(const std::string& name)>;

// Shows the palette over the window as a modal dialog; completes when it closes. Its face is the
// document "chrome/components/command_palette"; without it only the barrier shows.
base::Future<void> showCommandPalette(quillon::Element& context, PaletteCatalogueInputs inputs,
                                      MarkupLoader markupLoader);

// How many palettes are open now, for the studio's state report.
int openCommandPalettes();
// The controller of the palette opened last while it is open, else null.
const CommandPaletteController* shownCommandPalette();

}  // namespace tovik::product_ui
