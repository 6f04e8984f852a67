/*
 * Draws one selectable value with a tick slot and a label, and turns pointer events into callbacks
 * that carry the value.
 */
#include "editor/widgets/code_editor/affordances/enum_row.h"

#include "quillon/theme/ink_well.h"
#include "quillon/theme/material.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {

quillon::ViewRef EnumRow::build(quillon::BuildContext&) const {
  quillon::TextStyle mark;
  mark.fontSize = 13;
  mark.color = quillon::Color(0xFFD0D0D0);
  quillon::TextStyle label;
  label.fontFamily = "monospace";
  label.fontSize = 12;
  label.color = quillon::Color(0xFFE0E0E0);
  auto text = std::make_shared<quillon::Text>(value, label);
  text->maxLines = 1;
  text->softWrap = false;
  text->overflow = quillon::TextOverflow::ellipsis;
  // The slot keeps its 16 pixel width even without a tick, so labels line up between selected and
  // unselected rows.
  auto slot = quillon::makeView<quillon::SizedBox>(
      16.0, std::nullopt, selected ? quillon::makeView<quillon::Text>("\u2713", mark) : nullptr);
  auto ink = std::make_shared<quillon::InkWell>(quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::symmetric(8, 6),
      quillon::makeView<quillon::Row>(quillon::ViewList{slot, quillon::makeView<quillon::Expanded>(text)})));
  ink->hoverColor = quillon::Color(0xFF2A2D2E);
  // The handlers hold copies of the callback and value, so they don't refer back to this row
  // object. Only entering sends a preview; leaving sends nothing, so this row does not undo its
  // own preview.
  ink->onHover = [preview = preview, value = value](bool entered) {
    if (entered && preview) preview(value);
  };
  ink->onTap = [apply = apply, value = value] {
    if (apply) apply(value);
  };
  auto material = std::make_shared<quillon::Material>(ink, quillon::MaterialType::button);
  // An unselected row gets a fully transparent colour, which lets the popup's background show
  // through.
  material->color = quillon::Color(selected ? 0xFF094771 : 0x00000000);
  return material;
}

}  // namespace tovik::editor
