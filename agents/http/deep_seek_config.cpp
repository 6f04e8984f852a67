/*
 * Derives a request's URL, model and JSON body from the configuration; the reasoning flag picks
 * either the model or a `thinking` object, depending on the transport.
 */
#include "agents/http/deep_seek_config.h"

#include "base/json/json.h"

namespace tovik::agents {

DeepSeekConfig DeepSeekConfig::copyWith(std::string chatModel, std::optional<double> newTemperature) const {
  DeepSeekConfig copy = *this;
  copy.chat_model = std::move(chatModel);
  // None keeps the temperature already set, so this call cannot clear it.
  if (newTemperature) copy.temperature = newTemperature;
  return copy;
}

std::string DeepSeekConfig::completionsUri() const { return base_url + chat_path; }

std::string DeepSeekConfig::modelFor(bool reasoning) const {
  // Under `thinkingParam` the flag changes nothing here; buildBody carries it instead.
  return reasoning_transport == ReasoningTransport::model && reasoning ? reasoner_model : chat_model;
}

base::Json DeepSeekConfig::buildBody(base::Json messages, bool reasoning,
                                     const base::Json& tools) const {
  const bool byModel = reasoning_transport == ReasoningTransport::model;
  base::Json body = base::Json::object();
  body["model"] = modelFor(reasoning);
  body["messages"] = std::move(messages);
  body["max_tokens"] = max_tokens;
  body["stream"] = true;
  body["stream_options"] = {{"include_usage", true}};
  if (temperature) body["temperature"] = *temperature;
  if (tools.is_array() && !tools.empty()) body["tools"] = tools;
  if (!byModel) {
    // Written even without reasoning, as "disabled"; the effort goes only with "enabled".
    body["thinking"] = {{"type", reasoning ? "enabled" : "disabled"}};
    if (reasoning) body["reasoning_effort"] = reasoning_effort;
  }
  return body;
}

}  // namespace tovik::agents
