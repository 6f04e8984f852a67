#pragma once

#include "quillon/views/stateful_view.h"

namespace tovik::platform {
class WorkspaceController;
}

namespace tovik::product_ui {

// The settings screen's native workspaces section: the workspaces with switch, rename and delete,
// creation, and the selected workspace's members with their roles, removal and invitation. It
// works on the controller directly and tells of refusals in toasts.
class WorkspacesPanel : public quillon::StatefulView {
 public:
  explicit WorkspacesPanel(platform::WorkspaceController& controller, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), controller(&controller) {}
  platform::WorkspaceController* controller;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::product_ui
