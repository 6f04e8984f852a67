/*
 * Shows an agent's thinking as a tinted box that a tap opens and closes. Closed, its header row
 * ends in a one-line preview; open, the whole text stands selectable below the header. The state
 * holds only whether it is open and takes the rest from the block at each build, while
 * `thinkingPreview` shortens the text by its UTF-16 length.
 */
#include "agent_chat/blocks/thinking_block_widget.h"

#include <algorithm>

#include "agent_chat/blocks/chat_icons.h"
#include "agent_chat/chat_views.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/text/selectable_text.h"
#include "quillon/views/layout_views.h"

namespace tovik::agent_chat {
namespace {

constexpr std::size_t kPreviewUnits = 80;

// Each newline becomes a space before trimming, so blank lines at either end go too. Runs inside
// are not joined: two newlines between words leave two spaces.
std::string spacedAndTrimmed(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return std::string(base::trim(text));
}

quillon::TextStyle mutedItalic(const project::TovikColors& colors, double size) {
  quillon::TextStyle style;
  style.fontSize = size;
  style.fontStyle = quillon::FontStyle::italic;
  style.color = quillon::Color(colors.textMuted);
  return style;
}

class ThinkingBlockWidgetState : public quillon::StateOf<ThinkingBlockWidget> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    const agents::AgentThinkingBlock& block = *view().block;
    quillon::ViewList header{icons::glyph(expanded_ ? icons::kChevronDown : icons::kChevronRight, 12, kThinkingGreen),
                             views::style::label("Thinking", 12, kThinkingGreen, true)};
    if (block.streaming)
      header.push_back(quillon::makeView<quillon::SizedBox>(
          10.0, 10.0,
          std::make_shared<quillon::CircularProgressIndicator>(quillon::Color(kThinkingGreen), 1.5)));
    const std::string preview = thinkingPreview(block.text);
    // An empty preview adds no line, so a block that has no text yet shows just the header's icon,
    // label and any spinner.
    if (!expanded_ && !preview.empty()) {
      auto line = std::make_shared<quillon::Text>(preview, mutedItalic(colors, 12));
      line->maxLines = 1;
      line->softWrap = false;
      line->overflow = quillon::TextOverflow::ellipsis;
      header.push_back(quillon::makeView<quillon::Expanded>(line));
    }
    quillon::ViewList parts{views::row(std::move(header), 6)};
    if (expanded_) parts.push_back(std::make_shared<quillon::SelectableText>(block.text.str(), mutedItalic(colors, 12)));
    auto frame = views::style::box(
        quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(10, 6), views::column(std::move(parts), 6)),
        {.fill = kThinkingTint, .outline = colors.border, .radius = 6});
    auto bounded = quillon::makeView<quillon::ConstrainedBox>(
        quillon::BoxConstraints{0, kThinkingMaxWidth, 0, quillon::kInfinity}, frame);
    return quillon::makeView<quillon::Align>(
        quillon::Alignment::centerLeft(),
        views::tappable(bounded, [this] { setState([this] { expanded_ = !expanded_; }); },
                        "chat.thinking." + block.id));
  }

 private:
  // Held by the state rather than the block, so text streaming in does not close a box the user
  // has opened.
  bool expanded_ = false;
};

}  // namespace

std::string thinkingPreview(std::string_view text) {
  // Only the start is measured, so a long thinking's preview costs what it shows: four bytes a
  // unit hold more units than the preview takes, whatever the characters.
  std::size_t headSize = std::min(text.size(), 4 * kPreviewUnits);
  // Steps back over UTF-8 continuation bytes so that the head ends between characters. In a long
  // run of three-byte characters the cut at 320 lies inside the 107th and moves back to 318.
  while (headSize < text.size() && headSize > 0 && (static_cast<unsigned char>(text[headSize]) & 0xC0) == 0x80)
    --headSize;
  const std::string_view head = text.substr(0, headSize);
  // Both tests are needed, as a head within the limit proves nothing about text beyond it. Eighty
  // ASCII letters come back whole; 81 are cut to 80 and get the ellipsis. Length is taken before
  // trimming, so outer spaces and newlines count towards the limit.
  if (head.size() == text.size() && base::utf16Length(head) <= kPreviewUnits) return spacedAndTrimmed(std::string(text));
  // Trimmed before the ellipsis is added, so a cut that falls after a space leaves no gap in front
  // of it.
  return spacedAndTrimmed(base::utf16Substring(head, 0, kPreviewUnits)) + "…";
}

std::unique_ptr<quillon::State> ThinkingBlockWidget::createState() const {
  return std::make_unique<ThinkingBlockWidgetState>();
}

}  // namespace tovik::agent_chat
