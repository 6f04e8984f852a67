/*
 * Chooses the view for an affordance kind by its name, and returns null when there is none to
 * show. Each popup takes over the callbacks it needs; for colours they are wrapped, because the
 * picker works with ARGB numbers while the callers exchange text.
 */
#include "editor/widgets/code_editor/affordances/affordance_editors.h"

#include "editor/widgets/code_editor/affordances/color_swatch.h"
#include "editor/widgets/code_editor/affordances/duration_popup.h"
#include "editor/widgets/code_editor/affordances/enum_list_popup.h"
#include "editor/widgets/code_editor/affordances/number_slider_popup.h"
#include "editor/widgets/code_editor/number_affordance.h"
#include "editor_ui/controls/tovik_color.h"

namespace tovik::editor {

quillon::ViewRef AffordanceEditors::buildIndicator(const std::string& kind, const std::string& literal,
                                                   double size) const {
  if (kind != "color") return nullptr;
  return quillon::makeView<ColorSwatch>(literal, size);
}

quillon::ViewRef AffordanceEditors::buildEditor(const std::string& kind, TextCallback apply,
                                                std::function<void()> cancel, TextCallback preview,
                                                const std::vector<std::string>& allowedValues,
                                                const std::string& literal) const {
  if (kind == "int" || kind == "double") {
    // Both number kinds share one slider popup and differ only in the whole-number flag and the
    // step.
    const NumberAffordance number = kind == "int" ? NumberAffordance::integer() : NumberAffordance::fractional();
    return quillon::makeView<NumberSliderPopup>(literal, number.isInteger, number.step, std::move(preview),
                                                std::move(apply), std::move(cancel));
  }
  if (kind == "duration") {
    return quillon::makeView<DurationPopup>(literal, std::move(preview), std::move(apply), std::move(cancel));
  }
  // The allowed values matter to this kind alone, and its popup takes no cancel callback.
  if (kind == "enum") return quillon::makeView<EnumListPopup>(literal, allowedValues, std::move(preview), std::move(apply));
  if (kind == "color" && colorPicker) {
    // A literal that cannot be parsed opens the picker at opaque black.
    const std::uint32_t start = editor_ui::TovikColor::parse(literal).value_or(0xFF000000);
    return colorPicker(
        start,
        [preview = std::move(preview)](std::uint32_t argb) {
          // Calling an empty std::function throws, so a callback that was not supplied is skipped.
          if (preview) preview(editor_ui::TovikColor::format(argb));
        },
        [apply = std::move(apply)](std::uint32_t argb) {
          if (apply) apply(editor_ui::TovikColor::format(argb));
        },
        std::move(cancel));
  }
  return nullptr;
}

}  // namespace tovik::editor
