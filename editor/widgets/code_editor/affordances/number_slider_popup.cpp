/*
 * Shows a number literal as a readout over a slider with apply and cancel actions. When the state
 * starts, it parses the literal and fixes the slider's range from that value. Each move then snaps
 * the position, stores it and sends the formatted number to the preview callback. Apply sends the
 * stored value formatted the same way, while cancel carries no value, so the receiver has to know
 * what to restore.
 */
#include "editor/widgets/code_editor/affordances/number_slider_popup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "editor/widgets/code_editor/affordances/affordance_actions.h"
#include "editor/widgets/code_editor/affordances/affordance_popup.h"
#include "editor/widgets/code_editor/number_affordance.h"
#include "quillon/selection/slider.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

// Blank text gives an empty string, which startValue takes as no number. Once a first character is
// found, a last one exists too, so `last` needs no check.
std::string numberSliderTrim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

quillon::ViewRef numberReadoutText(const std::string& text, quillon::TextAlign align) {
  quillon::TextStyle style;
  style.fontFamily = "monospace";
  style.fontSize = 18;
  style.fontWeight = quillon::FontWeight{500};
  style.color = quillon::Color(0xFFE0E0E0);
  auto view = std::make_shared<quillon::Text>(text, style);
  view->textAlign = align;
  view->maxLines = 1;
  return view;
}

class NumberSliderPopupState : public quillon::StateOf<NumberSliderPopup> {
 public:
  void initState() override {
    value_ = NumberSliderPopup::startValue(view().literal, view().step);
    // The range is derived from the snapped value_, so value_ must be set first.
    std::tie(min_, max_) = NumberSliderPopup::boundsFor(value_, view().integer);
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const NumberSliderPopup& popup = view();
    // Only the slider's copy is clamped to the range; the readout and the callbacks use value_ as
    // it was snapped.
    auto slider = std::make_shared<quillon::Slider>(std::clamp(value_, min_, max_));
    slider->min = min_;
    slider->max = max_;
    slider->activeColor = quillon::Color(0xFF0E639C);
    slider->thumbColor = quillon::Color(0xFF0E9CDC);
    // The preview formats value_, so it relies on setState having run its closure by then.
    slider->onChanged = [this](double moved) {
      setState([this, moved] { value_ = NumberAffordance::snap(moved, view().step); });
      if (view().preview) view().preview(NumberAffordance::format(view().integer, value_));
    };
    auto actions = quillon::makeView<AffordanceActions>(
        [this] {
          if (view().apply) view().apply(NumberAffordance::format(view().integer, value_));
        },
        [this] {
          if (view().cancel) view().cancel();
        });
    quillon::FlexConfig stretch;
    stretch.mainAxisSize = quillon::MainAxisSize::min;
    stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    return quillon::makeView<AffordancePopup>(
        quillon::makeView<quillon::Column>(quillon::ViewList{readout(popup.integer), slider, actions}, stretch),
        NumberSliderPopup::kWidth);
  }

 private:
  quillon::ViewRef readout(bool integer) const {
    quillon::ViewRef content;
    if (integer) {
      content = numberReadoutText(NumberAffordance::wholeText(true, value_), quillon::TextAlign::center);
    } else {
      // The two expanded halves take equal widths, with their texts aligned towards the dot, so
      // the dot stays in place as the digits change.
      content = quillon::makeView<quillon::Row>(quillon::ViewList{
          quillon::makeView<quillon::Expanded>(
              numberReadoutText(NumberAffordance::wholeText(false, value_), quillon::TextAlign::right)),
          numberReadoutText(".", quillon::TextAlign::center),
          quillon::makeView<quillon::Expanded>(
              numberReadoutText(NumberAffordance::fractionText(value_), quillon::TextAlign::left)),
      });
    }
    return quillon::makeView<quillon::SizedBox>(std::nullopt, NumberSliderPopup::kReadoutHeight,
                                                quillon::makeView<quillon::Center>(content));
  }

  double value_ = 0;
  double min_ = 0;
  double max_ = 1;
};

}  // namespace

double NumberSliderPopup::startValue(const std::string& literal, double step) {
  const std::string trimmed = numberSliderTrim(literal);
  double parsed = 0;
  if (!trimmed.empty()) {
    char* end = nullptr;
    parsed = std::strtod(trimmed.c_str(), &end);
    // The parse must use up the whole text: "12px" stops at the p and counts as 0, and so does
    // "1e999", which overflows to infinity.
    if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(parsed)) parsed = 0;
  }
  return NumberAffordance::snap(parsed, step);
}

std::pair<double, double> NumberSliderPopup::boundsFor(double value, bool integer) {
  // The floor keeps the range from being empty at 0 and roomy for small values: as integers 3
  // gives 0 to 10 and 8 gives 0 to 16, while a real 0.2 gives 0 to 1.
  if (value >= 0) return {0, std::max(2 * value, integer ? 10.0 : 1.0)};
  // Here -4 gives -8 to 0, so the lower bound still comes first, as the clamp in build needs.
  return {2 * value, 0};
}

std::unique_ptr<quillon::State> NumberSliderPopup::createState() const {
  return std::make_unique<NumberSliderPopupState>();
}

}  // namespace tovik::editor
