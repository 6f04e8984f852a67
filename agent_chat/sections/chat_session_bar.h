#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "agents/interface/agent_state_records.h"
#include "quillon/views/stateful_view.h"
#include "quillon/views/stateless_view.h"

namespace tovik::agent_chat {

// The strip above the messages: the session's title, "New chat" and "Chat history".
class ChatSessionBar : public quillon::StatelessView {
 public:
  ChatSessionBar(std::optional<std::string> title, std::function<void()> onNewChat,
                 std::function<void()> onToggleHistory, bool historyOpen)
      : title(std::move(title)),
        onNewChat(std::move(onNewChat)),
        onToggleHistory(std::move(onToggleHistory)),
        historyOpen(historyOpen) {}
  std::optional<std::string> title;
  std::function<void()> onNewChat;
  std::function<void()> onToggleHistory;
  bool historyOpen;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// The history under the bar: active sessions, then the collapsible archive.
class ChatSessionList : public quillon::StatefulView {
 public:
  std::vector<agents::AgentChatSession> sessions;
  std::optional<std::string> currentSessionId;
  std::function<void(const std::string&)> onSelect, onRename, onArchive, onUnarchive, onDelete;
  // What "now" is for the ages of the rows.
  std::function<std::chrono::system_clock::time_point()> now = [] {
    return std::chrono::system_clock::now();
  };
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::agent_chat
