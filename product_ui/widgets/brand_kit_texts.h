#pragma once

#include <string>

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::product_ui {

// The native texts of the brand kits screen and the kit editor by their key, so that the kit's
// sources, fonts and menu entries can name theirs; a key it does not know is shown as itself.
std::string brandKitText(const std::string& key, const editor_ui::EditorLocalizations& texts);

}  // namespace tovik::product_ui
