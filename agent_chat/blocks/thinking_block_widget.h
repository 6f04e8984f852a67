#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "agents/interface/agent_message_block.h"
#include "quillon/views/stateful_view.h"

namespace tovik::agent_chat {

// The agent's reasoning as a small strip, collapsed at first: a chevron, "Thinking", a spinner
// while it streams and a one-line preview; a tap anywhere on it shows or hides the whole text.
class ThinkingBlockWidget : public quillon::StatefulView {
 public:
  explicit ThinkingBlockWidget(std::shared_ptr<const agents::AgentThinkingBlock> block,
                               quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), block(std::move(block)) {}
  std::shared_ptr<const agents::AgentThinkingBlock> block;
  std::unique_ptr<quillon::State> createState() const override;
};

// The collapsed strip's preview: line feeds as spaces, trimmed; past 80 UTF-16 units, the first
// 80 followed by "…".
std::string thinkingPreview(std::string_view text);

inline constexpr std::uint32_t kThinkingGreen = 0xFF6A9955;
inline constexpr std::uint32_t kThinkingTint = 0x1A6A9955;
inline constexpr double kThinkingMaxWidth = 400;

}  // namespace tovik::agent_chat
