#pragma once

#include <functional>
#include <optional>

#include "base/async/future.h"
#include "editor/services/project_builds_session.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor {

// What the native builds view needs of the studio beyond the controller and the registry.
struct NativeBuildsHooks {
  // The platform link dialog over the view; answers whether the project was linked.
  std::function<base::Future<std::optional<bool>>(quillon::BuildContext&)> link;
  // Where the user wants an artifact saved, from a suggested name; none when dismissed.
  ProjectBuildsSession::SaveLocation saveLocation;
  // Closes the builds window and leaves for the billing settings.
  std::function<void()> openPlans;
};

// The builds window's own view when its document cannot be shown: the build list, the details
// of one build, a pane for a new build with its checks, and the no-access view. It works on the
// controller and the sync service directly and keeps its choices only while it is shown.
class NativeProjectBuildsView : public quillon::StatefulView {
 public:
  NativeProjectBuildsView(PlatformProjectBuildsSync sync, platform::BuildsController& builds,
                          platform::Transfers& transfers, NativeBuildsHooks hooks)
      : sync(std::move(sync)), builds(builds), transfers(transfers), hooks(std::move(hooks)) {}
  PlatformProjectBuildsSync sync;
  platform::BuildsController& builds;
  platform::Transfers& transfers;
  NativeBuildsHooks hooks;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "NativeProjectBuildsView"; }
};

}  // namespace tovik::editor
