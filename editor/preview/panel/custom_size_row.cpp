/*
 * Shows a custom preview size as two number fields, width and height, and reports what was typed.
 * The state owns one text controller per field: both are filled from the view's numbers, rewritten
 * when the parent passes a different number, and read back together on submit. Typing changes just
 * the controller's text; the size reaches the parent when either field is submitted. The parent
 * then decides whether to build the row with the new numbers.
 */
#include "editor/preview/panel/custom_size_row.h"

#include <cmath>
#include <string>

#include "editor/edit_canvas/preview_panel_colors.h"
#include "editor/preview/panel/device_size_preset.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/material/text_field.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

// Rounds to the nearest whole number, halves away from zero: 392.5 becomes "393". The fields need
// whole text, because their digit filter would turn "392.5" into "3925".
std::string customSizeWholeText(double value) { return std::to_string(static_cast<long long>(std::llround(value))); }

class CustomSizeRowState : public quillon::StateOf<CustomSizeRow> {
 public:
  void initState() override {
    widthCtrl_ = std::make_shared<quillon::TextEditingController>(customSizeWholeText(view().width));
    heightCtrl_ = std::make_shared<quillon::TextEditingController>(customSizeWholeText(view().height));
  }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const CustomSizeRow&>(oldView);
    // Compares the old view with the new one, not with the field's text, so a rebuild with an
    // unchanged size leaves a half-typed number alone.
    if (old.width != view().width) widthCtrl_->setText(customSizeWholeText(view().width));
    if (old.height != view().height) heightCtrl_->setText(customSizeWholeText(view().height));
  }

  void dispose() override {
    widthCtrl_.reset();
    heightCtrl_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const project::TovikColors& colors = previewPanelColors(context);
    quillon::TextStyle style;
    style.fontSize = 11;
    style.color = previewColor(colors.textSecondary);
    quillon::ViewList parts{sizeField(widthCtrl_, colors), quillon::makeView<quillon::Text>(" \u00d7 ", style),
                            sizeField(heightCtrl_, colors), quillon::makeView<quillon::SizedBox>(6.0, std::nullopt),
                            quillon::makeView<quillon::Text>("px", style)};
    return quillon::makeView<quillon::ColoredBox>(
        previewColor(colors.backgroundSurface),
        quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(8, 4),
                                            quillon::makeView<quillon::Row>(parts)));
  }

 private:
  quillon::ViewRef sizeField(const std::shared_ptr<quillon::TextEditingController>& controller,
                             const project::TovikColors& colors) {
    auto field = std::make_shared<quillon::TextField>();
    field->controller = controller;
    field->inputSettings.keyboardType = quillon::TextInputType{quillon::TextInputKind::number};
    quillon::InputDecoration decoration;
    decoration.isDense = true;
    decoration.filled = true;
    decoration.fillColor = previewColor(colors.backgroundPage);
    decoration.contentPadding = quillon::EdgeInsets::symmetric(4, 3);
    decoration.enabledBorder = quillon::InputBorder::outline({previewColor(colors.border), 1},
                                                             quillon::BorderRadius::circular(3));
    decoration.focusedBorder = quillon::InputBorder::outline({previewColor(colors.primary), 1},
                                                             quillon::BorderRadius::circular(3));
    field->decoration = decoration;
    quillon::TextStyle style;
    style.fontSize = 11;
    style.color = previewColor(colors.textPrimary);
    field->style = style;
    // Only digits are kept as typed.
    field->onChanged = [controller](const std::string& text) {
      // The filter does not rely on the number keyboard: pasted text passes here too. Signs,
      // points and letters are dropped, so "-12.5" becomes "125".
      std::string digits;
      for (char c : text)
        if (c >= '0' && c <= '9') digits.push_back(c);
      // Writes back just when something was dropped. Should the write report a change again, the
      // second pass finds digits alone and stops.
      if (digits != text) controller->setText(digits);
    };
    field->onSubmitted = [this](const std::string&) { submit(); };
    return quillon::makeView<quillon::SizedBox>(50.0, 22.0, field);
  }

  void submit() {
    // Reads both controllers, so submitting from the height field also takes a width that was
    // typed but not submitted. With "90" in the width field the callback gets 100, the lower
    // limit.
    const double w = customSizeFromText(widthCtrl_->text(), view().width);
    const double h = customSizeFromText(heightCtrl_->text(), view().height);
    if (view().onSubmit) view().onSubmit({w, h});
  }

  std::shared_ptr<quillon::TextEditingController> widthCtrl_;
  std::shared_ptr<quillon::TextEditingController> heightCtrl_;
};

}  // namespace

std::unique_ptr<quillon::State> CustomSizeRow::createState() const { return std::make_unique<CustomSizeRowState>(); }

}  // namespace tovik::editor
