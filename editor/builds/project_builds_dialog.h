#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "editor/version_history/version_history_dialog.h"

namespace tovik::platform {
class BuildsController;
class Transfers;
}  // namespace tovik::platform

namespace tovik::editor {

class ProjectBuildsSession;
struct PlatformProjectBuildsSync;

// The platform link dialog over a view; answers whether the project was linked.
using PlatformLinkOpener = std::function<base::Future<std::optional<bool>>(quillon::BuildContext&)>;

// Opens the builds window over `context`: the document "chrome/project_builds" over the
// session, with the native builds view when it cannot be shown. Completes when it closes.
base::Future<void> showProjectBuildsDialog(quillon::BuildContext& context,
                                           const PlatformProjectBuildsSync& sync,
                                           platform::BuildsController& builds,
                                           ChromeMarkupLoader loadMarkup, ProjectBuildsSession& session,
                                           platform::Transfers& transfers, PlatformLinkOpener link);

}  // namespace tovik::editor
