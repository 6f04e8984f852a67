/*
 * Draws a tool result that has no call beside it as a small card: a glyph, then the picture or the
 * text, in a box of limited width.
 */
#include "agent_chat/blocks/orphan_result_block_widget.h"

#include "agent_chat/blocks/chat_icons.h"
#include "agent_chat/blocks/tool_result_image.h"
#include "agent_chat/chat_views.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/text/selectable_text.h"
#include "quillon/views/layout_views.h"

namespace tovik::agent_chat {

// `block` is read without a check, so it must be set.
quillon::ViewRef OrphanResultBlockWidget::build(quillon::BuildContext& context) const {
  const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
  // One tone serves both the glyph and the text, so an error reads as one in either place; a
  // picture is not tinted.
  const std::uint32_t tone = block->isError ? colors.error : colors.textMuted;
  quillon::ViewRef content;
  // A picture takes the place of the text: a result with both shows no `content`.
  if (block->imageBase64) {
    content = std::make_shared<ToolResultImage>(*block->imageBase64, 320, false, views::key("picture-" + block->id));
  } else {
    quillon::TextStyle mono;
    mono.fontFamily = "monospace";
    mono.fontSize = 12;
    mono.color = quillon::Color(tone);
    content = std::make_shared<quillon::SelectableText>(block->content, mono);
  }
  quillon::FlexConfig across;
  across.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  across.spacing = 8;
  auto line = quillon::makeView<quillon::Row>(
      quillon::ViewList{icons::glyph(block->isError ? icons::kCircleAlert : icons::kScrollText, 14, tone),
                        quillon::makeView<quillon::Flexible>(content)},
      across);
  auto card = views::style::box(quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(8), line),
                                {.fill = colors.backgroundPage, .outline = colors.border, .radius = 6});
  // The least width is 0, so a short result gets a narrow card, while a long one stops at
  // kOrphanResultMaxWidth and grows downwards without limit.
  return quillon::makeView<quillon::Align>(
      quillon::Alignment::centerLeft(),
      quillon::makeView<quillon::ConstrainedBox>(
          quillon::BoxConstraints{0, kOrphanResultMaxWidth, 0, quillon::kInfinity}, card));
}

}  // namespace tovik::agent_chat
