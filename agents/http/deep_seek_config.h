#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::agents {

// Where requests go: the maker's AI proxy on the user's platform session, or the DeepSeek API on
// the user's own token.
enum class DeepSeekBackendMode { proxy, direct };

// How a reasoning step is asked for: a separate reasoner model, or a `thinking` object.
enum class ReasoningTransport { model, thinkingParam };

// Everything one chat-completions request is built from. The fields carry the names of the
// configuration file's keys.
struct DeepSeekConfig {
  std::string base_url;
  // Empty in proxy mode, where the platform session token is sent instead.
  std::string app_token;
  DeepSeekBackendMode mode = DeepSeekBackendMode::proxy;
  std::string chat_path = "/v1/chat/completions";
  // None: the mode has no cancel endpoint.
  std::optional<std::string> abort_path;
  std::string chat_model = "deepseek-v4-flash";
  std::string reasoner_model = "deepseek-v4-flash";
  ReasoningTransport reasoning_transport = ReasoningTransport::thinkingParam;
  int max_tokens = 8192;
  int max_steps = 50;
  bool reasoning_default = false;
  bool auto_escalate_reasoning = true;
  int context_window = 1048565;
  std::optional<double> temperature;
  std::string reasoning_effort = "high";
  bool terse_prompt = false;
  bool bounded_prompt = false;

  bool operator==(const DeepSeekConfig&) const = default;

  // A copy with the chat model replaced, and the temperature when one is given.
  DeepSeekConfig copyWith(std::string chatModel, std::optional<double> newTemperature = std::nullopt) const;
  // `base_url` and `chat_path` joined as they are.
  std::string completionsUri() const;
  // The request body, keys in the order the API documents them; `messages` are wire objects and
  // `tools` function-tool definitions.
  base::Json buildBody(base::Json messages, bool reasoning, const base::Json& tools) const;
  // The model the body names.
  std::string modelFor(bool reasoning) const;
};

}  // namespace tovik::agents
