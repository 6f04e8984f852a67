/*
 * Wraps a child in a toolkit hint, or gives back the child alone when there is no text to show.
 * Most settings are copied only when the document supplies a usable value, so the toolkit's
 * defaults stay in force for the rest. Durations go through one local reader that accepts both
 * durations and plain numbers, and a fixed height is expressed as layout constraints.
 */
#include <cmath>

#include "quillon/navigation/tooltip.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/dialogs/tovik_dialog_reads.h"
#include "render/builders/widgets/menus/tovik_menu_builders.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {
namespace {

// A duration is used as it is and a number counts as milliseconds (rounded); anything else, and
// an absent attribute, leaves the toolkit's default.
std::optional<quillon::FrameDuration> durationOf(const TovikParams& params, const std::string& key) {
  // An absent attribute is recognised before anything is resolved. Then 1500 gives 1500 ms, 250.6
  // gives 251 ms, -20 gives 0, and a text gives no duration at all.
  const language::TovikValue raw = params[key];
  if (raw.isNone()) return std::nullopt;
  const language::TovikValue value = TovikParams::resolve(raw);
  std::int64_t milliseconds = 0;
  // Real numbers are checked before rounding, as llround has no defined result for NaN, infinities
  // or values outside its range. The bound is well inside 64 bits; a real of 1e16 is refused and
  // counts as unreadable.
  if (value.isDuration())
    milliseconds = value.asDuration().milliseconds;
  else if (value.isInt())
    milliseconds = value.asInt();
  else if (value.isReal() && std::isfinite(value.asReal()) && std::fabs(value.asReal()) < 9.2e15)
    milliseconds = std::llround(value.asReal());
  else
    return std::nullopt;
  // Negative lengths become zero here, whether they came from a duration or a number.
  return std::chrono::milliseconds(std::max<std::int64_t>(0, milliseconds));
}

}  // namespace

const TovikParamTable* TovikTooltipBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style hint shown over its child; an empty message gives the child alone.",
      {tovikParamSpec("message", "String?", std::nullopt, "The hint; absent: the first positional text."),
       {"", 0, "String?", std::nullopt, {}, {}, {}, "The hint, when `message` is absent."},
       tovikParamSpec("height", "double?", std::nullopt, "The hint's fixed height."),
       tovikParamSpec("padding", "EdgeInsets?", std::nullopt, "Room around the text."),
       tovikParamSpec("margin", "EdgeInsets?", std::nullopt, "Room around the hint."),
       tovikParamSpec("verticalOffset", "double?", std::nullopt,
                      "How far from the child's centre the hint sits."),
       tovikParamSpec("preferBelow", "bool?", std::nullopt,
                      "Whether it goes below the child when there is room."),
       tovikParamSpec("textStyle", "TextStyle?", std::nullopt, "The text's style."),
       tovikParamSpec("decoration", "Decoration?", std::nullopt, "The hint's background."),
       tovikParamSpec("waitDuration", "Duration?", std::nullopt,
                      "From the pointer resting to the hint; a number is milliseconds."),
       tovikParamSpec("showDuration", "Duration?", std::nullopt,
                      "How long it stays; a number is milliseconds."),
       tovikParamSpec("triggerMode", "String?", std::nullopt, "What shows it; other texts: a long press.",
                      {"tap", "longPress", "manual"})},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikTooltipBuilder::build(const TovikParamsPtr& params,
                                            const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  // The positional text is consulted only when `message` yields nothing. A `message` written as ""
  // is present, so it is not replaced by a positional "Help" and the child comes back without a
  // hint.
  auto message = tovikTableGet<std::optional<std::string>>(p, table, "message");
  if (!message) message = tovikTableGet<std::optional<std::string>>(p, table, 0);
  // Leaving here means no tooltip view is created, so none of the other attributes are read.
  if (!message || message->empty()) return tovikChildOrEmpty(child);

  auto tooltip = std::make_shared<quillon::Tooltip>(*message, child, p.getWidgetKey());
  if (auto height = tovikTableGet<std::optional<double>>(p, table, "height")) {
    // Equal least and greatest heights fix the height and leave the width free: 40 allows any
    // width at exactly 40 high. Zero is accepted.
    if (std::isfinite(*height) && *height >= 0) {
      tooltip->constraints = quillon::BoxConstraints{0, quillon::kInfinity, *height, *height};
    } else {
      // A negative or non-finite height is reported and the constraints stay as the toolkit set
      // them; the hint is still built.
      p.reportCoercion("height", language::TovikValue(*height), "a finite height of at least 0");
    }
  }
  // Assigned only when read, since an unconditional copy would have no value to take when the
  // attribute is absent.
  if (auto padding = tovikInsetsParam(p, "padding")) tooltip->padding = *padding;
  if (auto margin = tovikInsetsParam(p, "margin")) tooltip->margin = *margin;
  if (auto offset = tovikTableGet<std::optional<double>>(p, table, "verticalOffset"))
    tooltip->verticalOffset = *offset;
  if (auto below = tovikTableGet<std::optional<bool>>(p, table, "preferBelow")) tooltip->preferBelow = *below;
  // The style and the decoration are assigned without a test, unlike their neighbours, so the
  // result of the read replaces the field even when the attribute is absent.
  tooltip->textStyle = tovikTextStyleParam(p, "textStyle");
  tooltip->decoration = tovikDecorationParam(p, "decoration");
  // A wait of 0 is a value and is applied; only an absent or unreadable one keeps the toolkit's
  // timing.
  if (auto wait = durationOf(p, "waitDuration")) tooltip->waitDuration = *wait;
  if (auto show = durationOf(p, "showDuration")) tooltip->showDuration = *show;
  if (auto word = tovikTableGet<std::optional<std::string>>(p, table, "triggerMode")) {
    // "longPress" has no branch of its own and shares the fallback with unlisted words. An absent
    // attribute never gets here and keeps the toolkit's mode.
    tooltip->triggerMode = *word == "tap"      ? quillon::TooltipTriggerMode::tap
                           : *word == "manual" ? quillon::TooltipTriggerMode::manual
                                               : quillon::TooltipTriggerMode::longPress;
  }
  return tooltip;
}

}  // namespace tovik::render
