#include "editor/preview/backends/screen_facts_reply.h"

#include <cstddef>
#include <memory>
#include <string>

#include "base/json/json.h"
#include "base/loop/run_on_worker.h"

namespace tovik::editor {

std::optional<base::Json> decodeScreenFactsReply(const std::optional<quillon::EncodableMap>& reply) {
  if (!reply) return std::nullopt;
  const quillon::EncodableValue answer(*reply);
  if (const quillon::EncodableValue* error = answer.find("error")) {
    if (const std::string* text = error->get<std::string>()) return base::Json{{"error", *text}};
  }
  const quillon::EncodableValue* facts = answer.find("facts");
  const std::string* text = facts ? facts->get<std::string>() : nullptr;
  if (!text) return std::nullopt;
  base::Json decoded = base::Json::parse(*text, nullptr, false);
  if (decoded.is_discarded() || !decoded.is_object()) return std::nullopt;
  return decoded;
}

namespace {

// Facts text from this size on is decoded on a worker; a smaller one costs less than a thread.
constexpr std::size_t kLargeFactsBytes = 1 << 20;

std::size_t factsTextSize(const quillon::EncodableMap& reply) {
  for (const auto& [key, value] : reply) {
    const std::string* name = key.get<std::string>();
    if (!name || *name != "facts") continue;
    const std::string* text = value.get<std::string>();
    return text ? text->size() : 0;
  }
  return 0;
}

}  // namespace

base::Future<std::optional<base::Json>> decodeScreenFactsReplyOffLoop(std::optional<quillon::EncodableMap> reply) {
  if (!reply || factsTextSize(*reply) < kLargeFactsBytes)
    return base::makeReadyFuture(decodeScreenFactsReply(reply));
  auto owned = std::make_shared<std::optional<quillon::EncodableMap>>(std::move(reply));
  return base::runOnWorker([owned] {
    std::optional<base::Json> decoded = decodeScreenFactsReply(*owned);
    owned->reset();
    return decoded;
  });
}

}  // namespace tovik::editor
