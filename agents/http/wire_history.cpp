#include "agents/http/wire_history.h"

#include "base/json/json.h"
#include "base/json/json_string.h"

namespace tovik::agents {

WireText::WireText(ChatMessage message) : message_(std::move(message)) {}

const std::string& WireText::text() const {
  std::call_once(once_, [this] { text_ = base::writeCompactJson(toWire(message_)); });
  return text_;
}

WireTexts WireHistory::texts(const std::vector<ChatMessage>& history) {
  std::size_t same = 0;
  while (same < kept_.size() && same < history.size() && kept_[same]->message() == history[same]) ++same;
  kept_.resize(same);
  for (std::size_t i = same; i < history.size(); ++i) kept_.push_back(std::make_shared<const WireText>(history[i]));
  return kept_;
}

namespace {

void appendMessages(std::string& out, const WireTexts& messages) {
  out.push_back('[');
  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (i > 0) out.push_back(',');
    out += messages[i]->text();
  }
  out.push_back(']');
}

}  // namespace

std::string writeRequestBody(const base::Json& head, const WireTexts& messages) {
  std::size_t size = 64;
  for (const auto& message : messages) size += message->text().size() + 1;
  std::string out;
  out.reserve(size);
  out.push_back('{');
  bool first = true;
  for (const auto& [key, value] : head.items()) {
    if (!first) out.push_back(',');
    first = false;
    base::appendJsonString(out, key);
    out.push_back(':');
    if (key == "messages")
      appendMessages(out, messages);
    else
      out += base::writeCompactJson(value);
  }
  out.push_back('}');
  return out;
}

}  // namespace tovik::agents
