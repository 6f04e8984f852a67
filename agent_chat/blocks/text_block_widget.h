#pragma once

#include <memory>
#include <string>
#include <vector>

#include "agents/interface/agent_message_block.h"
#include "quillon/views/stateful_view.h"
#include "quillon/views/stateless_view.h"

namespace tovik::agent_chat {

// An agent's answer as Markdown: fenced code in code blocks with a copy button, links that open
// in the desktop's browser, formulas typeset; while the block streams, a fading caret on its own
// line under the text.
class TextBlockWidget : public quillon::StatelessView {
 public:
  explicit TextBlockWidget(std::shared_ptr<const agents::AgentTextBlock> block, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), block(std::move(block)) {}
  std::shared_ptr<const agents::AgentTextBlock> block;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// The Markdown and, when asked for, the caret under it, which fades in over 900 ms and out again.
class MarkdownWithCaret : public quillon::StatefulView {
 public:
  MarkdownWithCaret(agents::ReplyText markdown, bool caret, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), markdown(std::move(markdown)), caret(caret) {}
  // Shared with the block it shows: a build copies none of a long reply.
  agents::ReplyText markdown;
  bool caret;
  std::unique_ptr<quillon::State> createState() const override;
};

inline constexpr const char* kStreamingCaret = "▍";
inline constexpr int kCaretFadeMs = 900;

// Whether a link may open in the desktop's browser: http and https addresses only.
bool chatLinkOpens(const std::string& href);

}  // namespace tovik::agent_chat
