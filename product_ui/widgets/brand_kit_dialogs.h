#pragma once

#include <optional>
#include <string>

#include "base/async/future.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/views/element.h"

namespace tovik::product_ui {

// The "Add Brand Kit" name dialog: the field's text on Enter or the confirm button; none on
// "Cancel" or a dismissal.
base::Future<std::optional<std::string>> promptBrandKitName(
    quillon::BuildContext& context, std::shared_ptr<const editor_ui::EditorLocalizations> texts);

// "Delete Brand Kit?": true only when "Delete" closed it.
base::Future<bool> confirmBrandKitDelete(quillon::BuildContext& context,
                                         std::shared_ptr<const editor_ui::EditorLocalizations> texts,
                                         std::string name);

}  // namespace tovik::product_ui
