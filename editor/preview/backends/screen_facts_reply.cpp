#include "editor/preview/backends/screen_facts_reply.h"

#include <string>

#include "base/json/json.h"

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

}  // namespace tovik::editor
