#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::editor {

class VersionHistorySession;
struct PlatformVersionHistorySync;

using ChromeMarkupLoader = std::function<base::Future<std::optional<std::string>>(const std::string& name)>;

// Opens the version history window over `context`: the document "chrome/project_revisions" over
// the session, with a native list of the revisions (read from `sync`) when it cannot be shown.
// Completes when the window closes.
base::Future<void> showVersionHistoryDialog(quillon::BuildContext& context, const PlatformVersionHistorySync& sync,
                                            ChromeMarkupLoader loadMarkup, VersionHistorySession& session);

}  // namespace tovik::editor
