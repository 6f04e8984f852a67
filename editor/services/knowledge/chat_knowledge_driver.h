#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "agents/http/deep_seek_client.h"
#include "agents/http/deep_seek_config.h"
#include "base/async/future.h"

namespace tovik::agents {
class KnowledgeDriver;
}

namespace tovik::editor {

// The model every documentation search runs on, whatever model the chat uses.
inline constexpr const char* kKnowledgeModel = "deepseek-v4-flash";

// The studio's answerer for a back end: none for the coding agent (it has a sub-agent of its
// own), none while the HTTP agent has no saved configuration and none in proxy mode without a
// platform session to sign requests with; otherwise the model-driven
// traversal over a chat-completions client made from that configuration with the knowledge
// model, sending the platform session token in proxy mode.
struct ChatKnowledgeDriverBuild {
  // The HTTP agent's configuration, read afresh at each build.
  std::function<std::optional<agents::DeepSeekConfig>()> savedConfig;
  // Only for proxy mode; may be empty.
  agents::DeepSeekTokenProvider tokenProvider;

  base::Future<std::shared_ptr<agents::KnowledgeDriver>> operator()(const std::string& backendId) const;
};

}  // namespace tovik::editor
