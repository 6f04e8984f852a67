#pragma once

#include <optional>
#include <string>

#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/shell/agent_state_watch.h"
#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {

// The pill's text for the agent's state.
std::string modelStatusLabel(ShownAgentState state, const editor_ui::EditorLocalizations& texts);

// A capsule with a dot and the agent's state as the whole product window tells it (the first
// back end's model and, for an agent on the account's credits, the sign-in), following its changes.
class ModelStatusPill : public quillon::StatefulView {
 public:
  explicit ModelStatusPill(platform::AuthCubit* auth, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), auth(auth) {}
  platform::AuthCubit* auth;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::product_ui
