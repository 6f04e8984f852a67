#pragma once

#include <optional>
#include <utility>

#include "agents/interface/agent_message_context.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

// What the person works on outside the code editor (the brand kit being edited), or none; every
// change is told, since the chat panels only gather their context again.
class WorkspaceContextValue : public quillon::ValueListenable<std::optional<agents::WorkspaceContext>> {
 public:
  const std::optional<agents::WorkspaceContext>& value() const override { return value_; }
  void setValue(std::optional<agents::WorkspaceContext> value) {
    value_ = std::move(value);
    notifier_.notifyListeners();
  }
  quillon::ListenerHandle addListener(std::function<void()> listener) override {
    return notifier_.addListener(std::move(listener));
  }

 private:
  std::optional<agents::WorkspaceContext> value_;
  quillon::ChangeNotifier notifier_;
};

}  // namespace tovik::editor
