/*
 * Connects the stepper's views to a TovikStepperModel, which holds the number and decides what to
 * report. Buttons, drags and typing call the model; the model answers through three callbacks set
 * in initState, one rewriting the text field and two passing values to the owner. A value coming
 * back from the owner enters through didUpdateView. Focus decides the mode: without it a scrub
 * layer covers the field, with it the text can be edited.
 */
#include "editor_ui/controls/tovik_stepper.h"

#include "editor_ui/controls/tovik_control_style.h"
#include "editor_ui/controls/tovik_stepper_model.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/material/text_field.h"
#include "quillon/theme/ink_well.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/stack_views.h"

namespace tovik::editor_ui {
namespace {

TovikStepperRules stepperRulesOf(const TovikStepper& v) { return {v.min, v.max, v.step, v.decimals}; }

class TovikStepperState : public quillon::StateOf<TovikStepper> {
 public:
  // The model comes first because its rules format the controller's initial text. The callbacks
  // look up view() when they run, so after an update they reach the current view's functions and
  // not those of the first one.
  void initState() override {
    model_ = std::make_unique<TovikStepperModel>(stepperRulesOf(view()), view().value);
    text_ = std::make_shared<quillon::TextEditingController>(model_->rules().format(view().value));
    model_->setText = [this](const std::string& text) { text_->setText(text); };
    model_->onChanged = [this](double v) {
      if (view().onChanged) view().onChanged(v);
    };
    model_->onCommit = [this](double v) {
      if (view().onCommit) view().onCommit(v);
    };
    focus_ = std::make_shared<quillon::FocusNode>();
    // Runs on gaining and on losing focus. A loss submits whatever text is in the field; either
    // change needs a rebuild because build adds the scrub layer by focus.
    focusListener_ = focus_->addListener([this] {
      if (!focus_->hasFocus()) model_->submitted(text_->text());
      setState();
    });
  }
  // Rules go first, since ownerValue formats the new value with them. Passing the focus state
  // keeps an owner that echoes a typed number from rewriting the text during editing.
  void didUpdateView(const quillon::View&) override {
    model_->setRules(stepperRulesOf(view()));
    model_->ownerValue(view().value, focus_->hasFocus(), text_->text());
  }
  // The listener is dropped before the focus node and the controller that its callback uses.
  void dispose() override {
    focusListener_.reset();
    focus_.reset();
    text_.reset();
  }
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    auto field = std::make_shared<quillon::TextField>();
    field->controller = text_;
    field->focusNode = focus_;
    field->style = control_style::textStyle(12, colors.textPrimary, 400, true);
    field->textAlign = quillon::TextAlign::center;
    // The fill and outline come from the box around the whole stepper.
    field->decoration = std::nullopt;
    field->inputSettings.keyboardType =
        quillon::TextInputType{quillon::TextInputKind::number, true, view().decimals > 0};
    field->onChanged = [this](const std::string& text) { model_->typed(text); };
    field->onSubmitted = [this](const std::string& text) { model_->submitted(text); };

    quillon::ViewList middle{quillon::makeView<quillon::Expanded>(field)};
    if (!view().suffix.empty())
      middle.push_back(
          control_style::label(view().suffix, control_style::textStyle(10, colors.textFaint, 400, true)));
    quillon::ViewList layers{quillon::makeView<quillon::Row>(middle)};
    // Once the field has focus the layer is left out, so taps and drags reach the text for placing
    // the caret and selecting.
    if (!focus_->hasFocus()) layers.push_back(quillon::Positioned::fill(scrubLayer()));
    auto centre = quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Stack>(layers));

    quillon::FlexConfig row;
    row.mainAxisSize = quillon::MainAxisSize::min;
    auto box = control_style::box(
        quillon::makeView<quillon::Row>(quillon::ViewList{stepButton("\u2212", -1, colors.textMuted), centre,
                                                          stepButton("+", 1, colors.textMuted)},
                                        row),
        {.fill = colors.backgroundSurface,
         .outline = colors.border,
         .radius = quillon::BorderRadius::circular(4)});
    // Room for the 26-pixel buttons plus the 1-pixel outline above and below.
    box->height = 28;
    box->width = view().width;
    return box;
  }

 private:
  // Over the field while it has no focus: a tap focuses it, a horizontal drag scrubs.
  quillon::ViewRef scrubLayer() {
    auto drag = std::make_shared<quillon::GestureDetector>(nullptr);
    drag->behavior = quillon::HitTestBehavior::opaque;
    drag->onTap = [this] { focus_->requestFocus(); };
    // Each update carries only the movement since the last one; the model adds them up, so
    // movements too small for a step still count.
    drag->onHorizontalDragUpdate = [this](const quillon::DragUpdateDetails& d) {
      model_->dragBy(d.delta.dx);
    };
    drag->onHorizontalDragEnd = [this](const quillon::DragEndDetails&) { model_->dragEnd(); };
    auto cursor = std::make_shared<quillon::MouseRegion>(drag);
    cursor->cursor = quillon::SystemMouseCursor::resizeLeftRight;
    return cursor;
  }
  // The direction, -1 or 1, is multiplied by the step in the model. A press at a limit still
  // reports and commits the clamped value.
  quillon::ViewRef stepButton(const char* glyph, int direction, std::uint32_t color) {
    auto face = quillon::makeView<quillon::SizedBox>(
        24.0, 26.0,
        quillon::makeView<quillon::Center>(control_style::label(glyph, control_style::textStyle(13, color))));
    auto ink = std::make_shared<quillon::InkWell>(face);
    ink->borderRadius = quillon::BorderRadius::circular(5);
    ink->onTap = [this, direction] { model_->bump(direction); };
    return ink;
  }

  // Created once and given new rules in place, so a drag in progress survives a rebuild.
  std::unique_ptr<TovikStepperModel> model_;
  std::shared_ptr<quillon::TextEditingController> text_;
  std::shared_ptr<quillon::FocusNode> focus_;
  quillon::ListenerHandle focusListener_;
};

}  // namespace

std::unique_ptr<quillon::State> TovikStepper::createState() const {
  return std::make_unique<TovikStepperState>();
}

}  // namespace tovik::editor_ui
