#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::editor_ui {
class EditorLocalizations;
}

namespace tovik::editor {

class ProjectBuildsSession;

// The builds window's state as JSON; "action" first runs "open", "start", "publish-content",
// "add-store-configuration", "recheck-domains", "toggle:<configuration>", "revision:<number>",
// "consent:<check id>" or "withdraw:<check id>", as the window's controls do.
base::Future<std::string> runBuildsSessionHook(
    ProjectBuildsSession& session, std::shared_ptr<const editor_ui::EditorLocalizations> localizations,
    std::optional<std::string> action);

}  // namespace tovik::editor
