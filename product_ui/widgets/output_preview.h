#pragma once

#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/widgets/output_palette.h"
#include "quillon/views/element.h"

namespace tovik::product_ui {

// The mock landing page the output theme screen draws in the chosen palette and accent, 680
// wide; its coloured blocks change over 300 ms.
quillon::ViewRef outputPreview(const OutputLook& look, const editor_ui::EditorLocalizations& texts);

}  // namespace tovik::product_ui
