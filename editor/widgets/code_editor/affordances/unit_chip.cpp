/*
 * Draws a small tappable label whose fill and text colours follow the `selected` flag. It keeps no
 * selection of its own: a tap just runs the callback, and the highlight moves when the owner
 * builds chips with other flags.
 */
#include "editor/widgets/code_editor/affordances/unit_chip.h"

#include "quillon/theme/ink_well.h"
#include "quillon/theme/material.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {

quillon::ViewRef UnitChip::build(quillon::BuildContext&) const {
  quillon::TextStyle style;
  style.fontSize = 12;
  style.color = quillon::Color(selected ? 0xFFFFFFFF : 0xFFB0B0B0);
  auto ink = std::make_shared<quillon::InkWell>(quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::symmetric(8, 6), quillon::makeView<quillon::Text>(label, style)));
  ink->onTap = onTap;
  // Matches the radius of the material around it, so the ink's corners follow the chip's.
  ink->borderRadius = quillon::BorderRadius::circular(4);
  auto material = std::make_shared<quillon::Material>(ink, quillon::MaterialType::button);
  material->color = quillon::Color(selected ? 0xFF0E639C : 0xFF3A3A3C);
  material->borderRadius = quillon::BorderRadius::circular(4);
  return material;
}

}  // namespace tovik::editor
