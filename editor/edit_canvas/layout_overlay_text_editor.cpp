/*
 * Builds two small views for the overlay from the studio palette: the inline text field with its
 * optional tag, and the toolbar with the edit button. Neither keeps state of its own. The text and
 * the focus live in the OverlayTextEdit passed in, and user actions leave through the callbacks,
 * so the views can be built again while an edit is open.
 */
#include "editor/edit_canvas/layout_overlay_text_editor.h"

#include "quillon/material/text_field.h"
#include "quillon/theme/ink_well.h"
#include "quillon/theme/material.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {

namespace {

// The studio icon font's edit glyph.
constexpr const char* kOverlayEditGlyph = "\xEE\x87\xB9";  // U+E1F9
// The glyph above is a private use code point, so it has a meaning only within this family; change
// the two together.
constexpr const char* kOverlayIconFamily = "Material Icons";

quillon::ViewRef overlayLabelTag(const project::TovikColors& colors, const std::string& label) {
  quillon::TextStyle style;
  style.color = quillon::colors::white;
  style.fontSize = 10;
  quillon::BoxDecoration box;
  box.color = quillon::Color(colors.primary);
  box.borderRadius = quillon::BorderRadius::circular(4);
  return quillon::makeView<quillon::DecoratedBox>(
      box, quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(5, 1),
                                               quillon::makeView<quillon::Text>(label, style)));
}

// Builds the outline for all three border settings of the field, so that they differ just in line
// width and share the radius of 4 with the surface behind the field.
quillon::InputBorder overlayFieldBorder(const project::TovikColors& colors, double width) {
  quillon::InputBorder border;
  border.kind = quillon::InputBorder::Kind::outline;
  border.borderSide.color = quillon::Color(colors.primary);
  border.borderSide.width = width;
  border.borderRadius = quillon::BorderRadius::circular(4);
  return border;
}

}  // namespace

quillon::ViewRef overlayTextEditorView(const project::TovikColors& colors, const OverlayTextEdit& edit,
                                       std::function<void()> onSubmit) {
  auto field = std::make_shared<quillon::TextField>();
  // Controller and focus node are shared with the edit, not made here: a rebuilt field goes on
  // with the text typed so far.
  field->controller = edit.controller;
  field->focusNode = edit.focus;
  // No value means no line limit, for a text that came with a line break.
  field->maxLines = edit.multiline ? std::nullopt : std::optional<int>(1);
  field->autofocus = true;
  quillon::TextStyle style;
  style.color = quillon::Color(colors.textPrimary);
  style.fontSize = 14;
  field->style = style;
  quillon::InputDecoration decoration;
  decoration.isDense = true;
  decoration.contentPadding = quillon::EdgeInsets::all(6);
  decoration.border = overlayFieldBorder(colors, 1);
  decoration.enabledBorder = overlayFieldBorder(colors, 1);
  decoration.focusedBorder = overlayFieldBorder(colors, 2);
  field->decoration = decoration;
  // The submitted string is dropped, since the text is also in edit.controller. The callback is
  // copied into the field and called without a test, so it must not be empty.
  field->onSubmitted = [onSubmit](const std::string&) { onSubmit(); };

  quillon::BoxDecoration surface;
  surface.color = quillon::Color(colors.backgroundElevated);
  surface.borderRadius = quillon::BorderRadius::circular(4);
  quillon::ViewList rows;
  if (edit.label) {
    rows.push_back(quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 0, 0, 2),
                                                       overlayLabelTag(colors, *edit.label)));
  }
  rows.push_back(quillon::makeView<quillon::DecoratedBox>(surface, field));
  quillon::FlexConfig column;
  column.mainAxisSize = quillon::MainAxisSize::min;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  return quillon::makeView<quillon::Material>(quillon::makeView<quillon::Column>(rows, column),
                                              quillon::MaterialType::transparency);
}

quillon::ViewRef overlayContextToolbar(const project::TovikColors& colors, std::function<void()> onEdit) {
  quillon::TextStyle glyph;
  glyph.fontFamily = kOverlayIconFamily;
  glyph.fontSize = 16;
  // Font size 16 at a line height of 1 makes a line of 16, which matches the 16 by 16 box below.
  // With 7 of padding on each side the button measures 30, which fits the bar's height of 34.
  glyph.height = 1;
  glyph.color = quillon::Color(colors.textSecondary);
  auto button = std::make_shared<quillon::InkWell>(quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::all(7),
      quillon::makeView<quillon::SizedBox>(16, 16, quillon::makeView<quillon::Text>(kOverlayEditGlyph, glyph))));
  button->borderRadius = quillon::BorderRadius::circular(4);
  button->onTap = std::move(onEdit);

  quillon::BoxDecoration bar;
  bar.color = quillon::Color(colors.backgroundElevated);
  bar.border = quillon::Border::all({quillon::Color(colors.border), 1});
  bar.borderRadius = quillon::BorderRadius::circular(8);
  bar.boxShadow.push_back({quillon::colors::black.withOpacity(0.45), {0, 12}, 32});
  quillon::FlexConfig row;
  row.mainAxisSize = quillon::MainAxisSize::min;
  return quillon::makeView<quillon::Material>(
      quillon::makeView<quillon::DecoratedBox>(
          bar, quillon::makeView<quillon::SizedBox>(
                   std::nullopt, 34,
                   quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(4, 0),
                                                       quillon::makeView<quillon::Row>(quillon::ViewList{button}, row)))),
      quillon::MaterialType::transparency);
}

}  // namespace tovik::editor
