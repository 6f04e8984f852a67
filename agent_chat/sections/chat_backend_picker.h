#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/core/chat/chat_panel_model.h"
#include "quillon/views/stateless_view.h"

namespace tovik::agent_chat {

// The composer's chip naming the active back end; its menu lists the router's back ends.
class ChatBackendPicker : public quillon::StatelessView {
 public:
  ChatBackendPicker(std::string current, std::vector<std::string> ids,
                    std::function<void(const std::string&)> onPick)
      : current(std::move(current)), ids(std::move(ids)), onPick(std::move(onPick)) {}
  std::string current;
  std::vector<std::string> ids;
  std::function<void(const std::string&)> onPick;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// "Claude Code", "Local LLM", "DeepSeek", else the id.
std::string agentBackendLabel(const std::string& id);
using editor::agentModelLabel;

}  // namespace tovik::agent_chat
