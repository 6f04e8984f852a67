#pragma once

#include <optional>
#include <string>

#include "base/async/future.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/views/element.h"

namespace tovik::platform {
class WorkspaceController;
}

namespace tovik::product_ui {

// Clears the controller's error and shows the create-workspace dialog: a name, an address that
// follows the name until the user edits it, an error line, Cancel and Create. Completes when the
// dialog closes.
base::Future<void> promptCreateWorkspace(quillon::BuildContext& context,
                                         platform::WorkspaceController& controller,
                                         std::shared_ptr<const editor_ui::EditorLocalizations> texts);

// A one-field name dialog; the trimmed name, or none when cancelled or dismissed.
base::Future<std::optional<std::string>> promptWorkspaceName(
    quillon::BuildContext& context, std::shared_ptr<const editor_ui::EditorLocalizations> texts,
    const std::string& initialName, const std::string& title);

}  // namespace tovik::product_ui
