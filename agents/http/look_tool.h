#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/http/chat_message.h"
#include "agents/http/deep_seek_event_stream.h"
#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::project {
class BackgroundImageFitter;
struct ImageBudget;
}  // namespace tovik::project

namespace tovik::agents {

// What one look at a picture gave: the answer or an error, the picture as sent (base64) and
// what the request cost.
struct LookOutcome {
  std::string text;
  bool isError = false;
  std::optional<std::string> picture;
  std::optional<Usage> usage;
};

using LookCompletion = std::function<std::unique_ptr<DeepSeekEventStream>(
    const base::Json& messages, const base::Json& tools, bool reasoning)>;

// The size a picture is fitted to before it goes to the model.
project::ImageBudget lookBudget();
// The `tovik_look` function definition.
base::Json lookToolDefinition();

// Fits the picture, asks the one question about it in a completion of its own and collects
// the answer. Never fails: every failure is an error outcome.
base::Future<LookOutcome> look(std::vector<std::uint8_t> bytes, std::string mimeType, std::string question,
                               LookCompletion completion, project::BackgroundImageFitter& fitter);

}  // namespace tovik::agents
