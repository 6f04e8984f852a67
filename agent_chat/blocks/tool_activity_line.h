#pragma once

#include <functional>
#include <string>
#include <vector>

#include "agent_chat/message_rows.h"
#include "quillon/views/stateless_view.h"

namespace tovik::agent_chat {

// A tool group in one line: the glyph of what it does, the running (else the last) call in
// words, how many more calls it holds and how many failed. While a call runs each new text
// slides up into place. A tap calls `onTap`.
class ToolActivityLine : public quillon::StatelessView {
 public:
  ToolActivityLine(std::vector<ToolActivity> tools, std::function<void()> onTap, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), tools(std::move(tools)), onTap(std::move(onTap)) {}
  // The group's calls, in order.
  std::vector<ToolActivity> tools;
  std::function<void()> onTap;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// The words of an activity key: the interface project's string under the key, else the key
// without "chatAct", lower-cased.
std::string chatActivityPhrase(const std::string& activityKey);

// How long a new text of a running group takes to slide in.
inline constexpr int kActivitySlideMs = 220;

}  // namespace tovik::agent_chat
