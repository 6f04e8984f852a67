#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::agent_chat {

// The visible chat panel's own handlers while it is bound to the home chat.
struct ChatPanelBridge {
  std::function<base::Future<void>(const std::string& text)> send;
  std::function<bool(const std::string& action)> handleAction;
};

// Given by the home chat: a bound panel hands it its bridge when it starts and none when it ends.
using ChatPanelBridgeCallback = std::function<void(std::optional<ChatPanelBridge>)>;

}  // namespace tovik::agent_chat
