#pragma once

#include <optional>
#include <string>

#include "base/async/future.h"
#include "quillon/views/element.h"

namespace tovik::agent_chat {

// "Rename chat": the new title trimmed, or none when cancelled, dismissed or left blank.
base::Future<std::optional<std::string>> askSessionTitle(const quillon::Element& context,
                                                         const std::string& title, bool russian);
// "Delete chat?": true only when "Delete" is pressed.
base::Future<bool> confirmSessionDelete(const quillon::Element& context, bool russian);

}  // namespace tovik::agent_chat
