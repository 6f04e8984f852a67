/*
 * Edits a duration literal as a whole amount plus a unit and reports the result as text. The state
 * splits the literal once at the start, then the text field updates the amount and the chips
 * update the unit. Each accepted change sends a preview, while submitting the field or using the
 * apply action sends the final text. Both paths format the same two fields, so what is applied
 * matches the last values previewed.
 */
#include "editor/widgets/code_editor/affordances/duration_popup.h"

#include <charconv>

#include "editor/widgets/code_editor/affordances/affordance_actions.h"
#include "editor/widgets/code_editor/affordances/affordance_popup.h"
#include "editor/widgets/code_editor/affordances/unit_chip.h"
#include "editor/widgets/code_editor/duration_affordance.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/material/input_decorator.h"
#include "quillon/material/text_field.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace {

// Accepts one whole decimal number with optional spaces or tabs around it: " 250 " gives 250 and
// "-5" gives -5. Blank text, "1.5", "12a", a leading plus sign and numbers too large for `long
// long` give none.
std::optional<long long> durationFieldAmount(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t");
  long long amount = 0;
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  const auto [stop, error] = std::from_chars(begin, end, amount);
  // `from_chars` stops at the first character it can't use without reporting an error, so the end
  // must be checked too: "12a" parses as 12 with `stop` at the "a".
  if (error != std::errc() || stop != end) return std::nullopt;
  return amount;
}

class DurationPopupState : public quillon::StateOf<DurationPopup> {
 public:
  void initState() override {
    const DurationAffordance parsed = DurationAffordance::parse(view().literal);
    amount_ = parsed.amount;
    unit_ = parsed.unit;
    // The controller lives in the state rather than in `build`, so the typed text survives the
    // rebuild that a unit change causes.
    field_ = std::make_shared<quillon::TextEditingController>(std::to_string(amount_));
  }

  void dispose() override { field_.reset(); }

  quillon::ViewRef build(quillon::BuildContext&) override {
    auto field = std::make_shared<quillon::TextField>();
    field->controller = field_;
    field->autofocus = true;
    field->textAlign = quillon::TextAlign::center;
    quillon::TextStyle style;
    style.fontFamily = "monospace";
    style.fontSize = 12;
    style.color = quillon::Color(0xFFE0E0E0);
    field->style = style;
    quillon::InputDecoration decoration;
    decoration.isDense = true;
    decoration.contentPadding = quillon::EdgeInsets::all(6);
    decoration.border = quillon::InputBorder::outline({}, quillon::BorderRadius::circular(4));
    field->decoration = decoration;
    field->inputSettings.keyboardType = quillon::TextInputType{quillon::TextInputKind::number};
    field->onChanged = [this](const std::string& text) {
      // Text that is no number leaves the last good amount in place and sends no preview: after
      // "25" and then "25x", applying still sends 25. No `setState` is needed, since nothing drawn
      // depends on `amount_`.
      if (const std::optional<long long> amount = durationFieldAmount(text)) {
        amount_ = *amount;
        sendPreview();
      }
    };
    // The submitted text is ignored because `onChanged` has already stored the last valid amount.
    field->onSubmitted = [this](const std::string&) { sendApply(); };

    quillon::ViewList row{
        quillon::makeView<quillon::Expanded>(
            quillon::makeView<quillon::SizedBox>(std::nullopt, DurationPopup::kFieldHeight, field)),
        quillon::makeView<quillon::SizedBox>(8.0, std::nullopt)};
    // `unit` points to a string literal, which lives as long as the program, so the callbacks may
    // keep the bare pointer after the loop ends.
    for (const char* unit : {"ms", "s"}) {
      row.push_back(quillon::makeView<quillon::SizedBox>(4.0, std::nullopt));
      row.push_back(quillon::makeView<UnitChip>(unit, unit_ == unit, [this, unit] {
        // The unit must change before the preview is sent, as `sendPreview` formats the stored
        // fields. The amount isn't converted: 2 with "ms" becomes 2 with "s".
        setState([this, unit] { unit_ = unit; });
        sendPreview();
      }));
    }
    auto actions = quillon::makeView<AffordanceActions>([this] { sendApply(); },
                                                        [this] {
                                                          if (view().cancel) view().cancel();
                                                        });
    quillon::FlexConfig stretch;
    stretch.mainAxisSize = quillon::MainAxisSize::min;
    stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    return quillon::makeView<AffordancePopup>(
        quillon::makeView<quillon::Column>(
            quillon::ViewList{quillon::makeView<quillon::Row>(row),
                              quillon::makeView<quillon::SizedBox>(std::nullopt, 8.0), actions},
            stretch),
        DurationPopup::kWidth);
  }

 private:
  void sendPreview() {
    if (view().preview) view().preview(DurationAffordance::format(amount_, unit_));
  }
  void sendApply() {
    if (view().apply) view().apply(DurationAffordance::format(amount_, unit_));
  }

  long long amount_ = 0;
  std::string unit_ = "ms";
  std::shared_ptr<quillon::TextEditingController> field_;
};

}  // namespace

std::unique_ptr<quillon::State> DurationPopup::createState() const { return std::make_unique<DurationPopupState>(); }

}  // namespace tovik::editor
