/*
 * Asks the model for mistakes in one document and turns its free-form reply into diagnostics. The
 * request is built first, the streamed text is gathered until the reply finishes, and the whole of
 * it is then parsed. A failed request and an unreadable reply both end as an empty result, just
 * like a document without findings.
 */
#include "agents/http/deep_seek_file_review.h"

#include <algorithm>
#include <variant>

#include "agents/http/deep_seek_client.h"
#include "agents/http/deep_seek_stream_event.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace {

constexpr const char* kReviewInstructions =
    "You review one document of the Tovik markup language for mistakes that a static checker "
    "misses: wrong nesting, a layout that cannot work, text that contradicts the screen's purpose. "
    "Answer with a JSON array and nothing else. Each element is an object with \"line\" and "
    "\"column\" (counted from 1) and \"message\" (one short English sentence). Answer [] when the "
    "document is fine.";

// A document longer than this is reviewed by its beginning only.
constexpr std::size_t kReviewedBytes = 60000;

// Turns a position counted from 1 into one counted from 0: 12 gives 11. Zero and negative numbers
// are raised to 0, and a missing column also gives 0.
std::int64_t positionFrom(const base::Json& item, const char* key) {
  const auto found = item.find(key);
  if (found == item.end() || !found->is_number()) return 0;
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(found->get<double>()) - 1);
}

}  // namespace

base::Json DeepSeekFileReview::messages(const std::string& path, const std::string& text) {
  const std::string shown = text.size() > kReviewedBytes ? text.substr(0, kReviewedBytes) : text;
  return base::Json::array({base::Json{{"role", "system"}, {"content", kReviewInstructions}},
                            base::Json{{"role", "user"}, {"content", "File " + path + ":\n\n" + shown}}});
}

AgentAnalysisResult DeepSeekFileReview::parseReply(const std::string& reply) {
  AgentAnalysisResult result;
  // The model may put words or a code fence around its list, so only the span from the first "["
  // to the last "]" is parsed.
  const std::size_t open = reply.find('[');
  const std::size_t close = reply.rfind(']');
  // In a reply like "] [" the closing bracket comes first, and the unsigned length below would
  // wrap.
  if (open == std::string::npos || close == std::string::npos || close < open) return result;
  const std::optional<base::Json> list = base::tryParseJson(reply.substr(open, close - open + 1));
  if (!list || !list->is_array()) return result;
  for (const base::Json& item : *list) {
    if (!item.is_object()) continue;
    const auto message = item.find("message");
    const auto line = item.find("line");
    if (message == item.end() || !message->is_string() || message->get<std::string>().empty()) continue;
    if (line == item.end() || !line->is_number()) continue;
    result.diagnostics.push_back(
        {message->get<std::string>(), positionFrom(item, "line"), positionFrom(item, "column")});
  }
  return result;
}

// The arguments are taken by value because the coroutine needs them after its caller may have
// moved on.
base::Future<AgentAnalysisResult> DeepSeekFileReview::run(std::shared_ptr<DeepSeekClient> client,
                                                          std::string path, std::string text) {
  std::string reply;
  try {
    std::unique_ptr<DeepSeekCompletion> completion =
        client->stream(messages(path, text), false, base::Json::array());
    while (true) {
      auto pulled = completion->next();
      std::optional<DeepSeekStreamEvent> event = co_await pulled;
      // Stops at the finish event without waiting for later reports such as usage. Reasoning and
      // other events are pulled but ignored.
      if (!event || std::holds_alternative<FinishEvent>(*event)) break;
      if (const auto* delta = std::get_if<ContentDelta>(&*event)) reply += delta->content;
    }
  } catch (const std::exception&) {
    // Text received before the failure is dropped, not parsed as half a list.
    co_return AgentAnalysisResult{};
  }
  co_return parseReply(reply);
}

}  // namespace tovik::agents
