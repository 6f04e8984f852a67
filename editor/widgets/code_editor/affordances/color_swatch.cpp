/*
 * Parses the literal on each build and paints a square of side `size` from the result: filled with
 * the colour if parsing succeeds, or with a small cross in it if not.
 */
#include "editor/widgets/code_editor/affordances/color_swatch.h"

#include "editor_ui/controls/tovik_checkerboard.h"
#include "editor_ui/controls/tovik_color.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {

quillon::ViewRef ColorSwatch::build(quillon::BuildContext&) const {
  const std::optional<std::uint32_t> color = editor_ui::TovikColor::parse(literal);
  quillon::BoxDecoration swatch;
  // When parsing fails no fill is set, so the checkerboard stays visible behind the cross. When it
  // succeeds `mark` stays null and the box has no child.
  if (color) swatch.color = quillon::Color(*color);
  swatch.border = quillon::Border::all({quillon::Color(0x66000000), 1});
  swatch.borderRadius = quillon::BorderRadius::circular(2);
  quillon::ViewRef mark;
  if (!color) {
    quillon::TextStyle style;
    style.fontSize = 8;
    style.height = 1.0;
    style.color = quillon::Color(kBrokenMarkColor);
    mark = quillon::makeView<quillon::Center>(quillon::makeView<quillon::Text>("\u00D7", style));
  }
  return quillon::makeView<editor_ui::TovikCheckerboard>(
      size, quillon::makeView<quillon::SizedBox>(size, size, quillon::makeView<quillon::DecoratedBox>(swatch, mark)));
}

}  // namespace tovik::editor
