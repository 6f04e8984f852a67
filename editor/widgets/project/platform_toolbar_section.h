#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "quillon/views/stateful_view.h"

namespace tovik::platform {
class PlatformAuthCubit;
class BuildsController;
struct BuildTask;
struct PlatformSyncState;
}  // namespace tovik::platform

namespace tovik::editor {

class EditorPlatformSyncService;

// What the cloud corner of the top bar acts on and opens.
struct PlatformToolbarInputs {
  platform::PlatformAuthCubit* auth = nullptr;
  // None before a project is attached: the sync and builds controls take no room.
  EditorPlatformSyncService* sync = nullptr;
  platform::BuildsController* builds = nullptr;
  bool showSync = true;
  bool showAccount = true;
  std::function<void(quillon::BuildContext&)> openBuilds;
  std::function<void(quillon::BuildContext&)> openHistory;
  // The platform link dialog; answers whether the project was linked.
  std::function<base::Future<std::optional<bool>>(quillon::BuildContext&)> openLink;
  // Told the label of the revision a sync from here published (the git session may commit).
  std::function<void(const std::string& label)> onPublished;
};

// The cloud corner of the studio's top bar: the sign-in state, and once signed in the sync
// button, the builds button, the sync state and the account menu.
class PlatformToolbarSection : public quillon::StatefulView {
 public:
  explicit PlatformToolbarSection(PlatformToolbarInputs inputs, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), inputs(std::move(inputs)) {}
  PlatformToolbarInputs inputs;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "PlatformToolbarSection"; }
};

// The sync state's line: none while idle.
struct PlatformSyncLabel {
  std::string text;
  bool isError = false;
};
std::optional<PlatformSyncLabel> platformSyncLabelOf(const platform::PlatformSyncState& state, bool russian);

// The last build task's line, coloured by how the build stands.
struct PlatformBuildLabel {
  enum class Tone { muted, success, warning };
  std::string text;
  Tone tone = Tone::muted;
};
PlatformBuildLabel platformBuildLabelOf(const platform::BuildTask& task, bool russian);

}  // namespace tovik::editor
