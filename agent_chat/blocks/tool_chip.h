#pragma once

#include <memory>
#include <string>
#include <vector>

#include "agents/interface/agent_message_block.h"
#include "quillon/views/stateless_view.h"

namespace tovik::agent_chat {

using ToolCallPtr = std::shared_ptr<const agents::AgentToolUseBlock>;

// One tool call as a square tile: its icon, a one-word label and a status dot; the full tool
// name after 500 ms of hovering, and its details in a dialog on a click.
class ToolChip : public quillon::StatelessView {
 public:
  explicit ToolChip(ToolCallPtr call, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), call(std::move(call)) {}
  ToolCallPtr call;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// The chips of consecutive tool calls, in order, wrapping onto further lines.
class ToolChipsRow : public quillon::StatelessView {
 public:
  explicit ToolChipsRow(std::vector<ToolCallPtr> calls, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), calls(std::move(calls)) {}
  std::vector<ToolCallPtr> calls;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// The label and icon of a tool's chip, from the part of its name after the last "__".
struct ToolChipLook {
  std::string label;
  char32_t icon = 0;
};
ToolChipLook toolChipLook(const std::string& toolName);

// What the status dot shows.
enum class ToolChipBadge { spinner, cross, check };
ToolChipBadge toolChipBadge(const agents::AgentToolUseBlock& call);

inline constexpr double kToolChipWidth = 60;

}  // namespace tovik::agent_chat
