#include "agent_chat/blocks/code_block.h"

#include "agent_chat/blocks/code_lines.h"
#include "agent_chat/blocks/copy_button.h"
#include "agent_chat/chat_views.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/scrolling/sideways_scroll_view.h"
#include "quillon/text/selectable_text.h"
#include "quillon/text/selection_excluded.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"

namespace tovik::agent_chat {

std::string codeBlockText(const std::string& code) {
  if (!code.empty() && code.back() == '\n') return code.substr(0, code.size() - 1);
  return code;
}

quillon::ViewRef CodeBlock::build(quillon::BuildContext&) const {
  const std::string shown = codeBlockText(code);
  quillon::TextStyle small;
  small.fontFamily = "monospace";
  small.fontSize = 11;
  small.color = quillon::Color(colors.textMuted);
  const std::string label = language.empty() ? "code" : language;
  auto name = std::make_shared<quillon::Text>(label, small, views::key("chat.code.language"));
  name->maxLines = 1;
  name->softWrap = false;
  name->overflow = quillon::TextOverflow::ellipsis;
  // The label takes at most a third of a narrow header and the button the rest; either one
  // shortened shows its whole text on hover. The header's label and button stay out of a
  // selection, which copies the code alone.
  quillon::FlexConfig headerLine;
  headerLine.spacing = 4;
  headerLine.mainAxisAlignment = quillon::MainAxisAlignment::spaceBetween;
  auto header = views::style::box(
      quillon::makeView<quillon::SelectionExcluded>(quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::fromLTRB(10, 4, 4, 4),
          quillon::makeView<quillon::Row>(
              quillon::ViewList{
                  quillon::makeView<quillon::Flexible>(quillon::makeView<quillon::Tooltip>(label, name)),
                  quillon::makeView<quillon::Flexible>(
                      std::make_shared<CopyButton>(shown, colors, views::key("chat.code.copy")), 2)},
              headerLine))),
      {.bottomLine = colors.border});
  quillon::TextStyle mono;
  mono.fontFamily = "monospace";
  mono.fontSize = 12;
  mono.height = 1.5;
  mono.color = quillon::Color(colors.textSecondary);
  quillon::ViewRef body;
  CodeLines lines = splitCodeLines(shown);
  if (lines.lines.size() > kWholeCodeLines) {
    // Laid out whole, a long block would take seconds: its lines come as they scroll into view.
    body = quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(10, 8),
                                               codeLinesView(std::move(lines), mono), views::key("chat.code.scroll"));
  } else {
    auto text = std::make_shared<quillon::SelectableText>(shown, mono);
    body = std::make_shared<quillon::SidewaysScrollView>(
        quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(10, 8), text),
        views::key("chat.code.scroll"));
  }
  auto frame = views::style::box(views::column({header, body}, 0),
                                 {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 6});
  frame->clipBehavior = quillon::Clip::antiAlias;
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(0, 4), frame);
}

}  // namespace tovik::agent_chat
