/*
 * Builds small styled views and text styles for other pages to put together; nothing here holds
 * state, and colours come in as arguments.
 */
#include "product_ui/widgets/product_page_parts.h"

#include "editor/builders/studio_shell_style.h"
#include "quillon/foundation/key.h"
#include "quillon/theme/ink_well.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::product_ui::page_parts {

namespace style = editor::studio_style;

quillon::TextStyle textStyle(double size, std::uint32_t argb) {
  quillon::TextStyle text;
  text.fontSize = size;
  text.color = style::color(argb);
  return text;
}

quillon::InputDecoration bareInput(const std::string& hint, const project::TovikColors& colors) {
  quillon::InputDecoration decoration;
  decoration.hintText = hint;
  decoration.hintStyle = textStyle(14, colors.textFaint);
  decoration.border = quillon::InputBorder::none();
  // The enabled and focused borders are cleared as well, so the field does not gain an outline of
  // its own on focus; a box around it can draw one instead.
  decoration.enabledBorder = quillon::InputBorder::none();
  decoration.focusedBorder = quillon::InputBorder::none();
  decoration.isDense = true;
  return decoration;
}

quillon::ViewRef centredParagraph(const std::string& text, double size, std::uint32_t argb) {
  // Held as a Text rather than a ViewRef, since textAlign has to be set before the view is
  // returned.
  auto paragraph = std::make_shared<quillon::Text>(text, textStyle(size, argb));
  paragraph->textAlign = quillon::TextAlign::center;
  return paragraph;
}

quillon::ViewRef iconTile(const project::TovikColors& colors, const std::string& glyph) {
  auto tile = style::box(quillon::makeView<quillon::Center>(style::label(glyph, 16, colors.primary)),
                         {.fill = colors.primarySoft, .radius = 8});
  tile->width = 36;
  tile->height = 36;
  return tile;
}

quillon::ViewRef tapResponse(quillon::ViewRef face, const std::string& key) {
  auto well = std::make_shared<quillon::InkWell>(std::move(face), quillon::makeValueKey(key));
  // The handler is empty on purpose of the contract: a tap changes nothing, and the visible answer
  // comes from the well.
  well->onTap = [] {};
  well->borderRadius = quillon::BorderRadius::circular(12);
  return well;
}

}  // namespace tovik::product_ui::page_parts
