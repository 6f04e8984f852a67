/*
 * Wraps a popup's content in padding, a decorated frame and a box of fixed width, so that popups
 * built on it share one look.
 */
#include "editor/widgets/code_editor/affordances/affordance_popup.h"

#include "quillon/theme/material.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace tovik::editor {

quillon::ViewRef AffordancePopup::build(quillon::BuildContext&) const {
  quillon::BoxDecoration frame;
  frame.color = quillon::Color(0xFF252526);
  frame.border = quillon::Border::all({quillon::Color(0xFF454545), 1});
  frame.borderRadius = quillon::BorderRadius::circular(6);
  frame.boxShadow = {{quillon::Color(0x66000000), {0, 2}, 8}};
  // The height is left unset, so only the width is fixed here. The Material is of the transparency
  // type and the card's colour comes from `frame`.
  return quillon::makeView<quillon::Material>(
      quillon::makeView<quillon::SizedBox>(
          width, std::nullopt,
          quillon::makeView<quillon::DecoratedBox>(
              frame, quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(10), content))),
      quillon::MaterialType::transparency);
}

}  // namespace tovik::editor
