#pragma once

#include <optional>
#include <string>

#include "agents/interface/agent_log_entry.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {

// The pill's text for a model status; none means no agent back end.
std::string modelStatusLabel(std::optional<agents::AgentModelStatus> status,
                             const editor_ui::EditorLocalizations& texts);

// A capsule with a dot and the state of the first agent back end's model, following its changes.
class ModelStatusPill : public quillon::StatefulView {
 public:
  explicit ModelStatusPill(quillon::KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::product_ui
