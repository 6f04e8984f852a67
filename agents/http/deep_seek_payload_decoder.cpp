/*
 * Translates one JSON payload of a completion stream into typed events by testing its fields in a
 * fixed order. An error throws, a usage or credits report returns alone, and only then is the
 * first choice read, which can give several events at once. A payload without a usable choice
 * gives an empty list, not a failure.
 */
#include "agents/http/deep_seek_payload_decoder.h"

#include "agents/http/deep_seek_errors.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace {

// A missing or non-numeric amount becomes 0, so a credits report with one of its two fields still
// gives an event.
double realIn(const base::Json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_number() ? found->get<double>() : 0.0;
}

// The words of an error payload: its "message" when it has one, else the error as it came.
std::string providerMessageOf(const base::Json& error) {
  if (error.is_string()) return error.get<std::string>();
  if (error.is_object()) {
    if (auto message = error.find("message"); message != error.end() && message->is_string())
      return message->get<std::string>();
  }
  return base::writeCompactJson(error);
}

}  // namespace

// Compares the JSON by content, so two deltas decoded separately from the same text are equal. If
// either pointer is null, they are equal only when both are.
bool ToolCallDelta::operator==(const ToolCallDelta& other) const {
  if (!toolCalls || !other.toolCalls) return toolCalls == other.toolCalls;
  return *toolCalls == *other.toolCalls;
}

std::vector<DeepSeekStreamEvent> decodeDeepSeekPayload(std::string_view payload) {
  std::vector<DeepSeekStreamEvent> events;
  std::optional<base::Json> parsed = base::tryParseJson(payload);
  if (!parsed || !parsed->is_object()) return events;
  const base::Json& root = *parsed;
  // "error": null does not count as an error, and the payload is read on.
  if (auto error = root.find("error"); error != root.end() && !error->is_null()) {
    throw DeepSeekStreamException::providerError(providerMessageOf(*error));
  }
  // "usage": null falls through, so text in the same payload still counts.
  if (auto usage = root.find("usage"); usage != root.end() && usage->is_object()) {
    events.emplace_back(UsageEvent{Usage::fromWire(*usage)});
    return events;
  }
  if (auto credits = root.find("tovik"); credits != root.end() && credits->is_object()) {
    events.emplace_back(CreditsEvent{realIn(*credits, "creditsSpent"), realIn(*credits, "creditsBalance")});
    return events;
  }
  auto choices = root.find("choices");
  if (choices == root.end() || !choices->is_array() || choices->empty() || !(*choices)[0].is_object()) {
    return events;
  }
  const base::Json& choice = (*choices)[0];
  if (auto delta = choice.find("delta"); delta != choice.end() && delta->is_object()) {
    if (auto reasoning = delta->find("reasoning_content");
        reasoning != delta->end() && reasoning->is_string()) {
      events.emplace_back(ReasoningDelta{reasoning->get<std::string>()});
    }
    // Empty visible text gives no event, though empty reasoning text does.
    if (auto content = delta->find("content");
        content != delta->end() && content->is_string() && !content->get_ref<const std::string&>().empty()) {
      events.emplace_back(ContentDelta{content->get<std::string>()});
    }
    // The fragments are copied into shared ownership because `parsed` ends with this call.
    if (auto calls = delta->find("tool_calls"); calls != delta->end() && !calls->is_null()) {
      events.emplace_back(ToolCallDelta{std::make_shared<const base::Json>(*calls)});
    }
  }
  // Comes last, so a reader that stops at the finish event has already received this payload's
  // text.
  if (auto finish = choice.find("finish_reason"); finish != choice.end() && finish->is_string()) {
    events.emplace_back(FinishEvent{finish->get<std::string>()});
  }
  return events;
}

}  // namespace tovik::agents
