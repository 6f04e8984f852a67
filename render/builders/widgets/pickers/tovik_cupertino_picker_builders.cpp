/*
 * Builds the wheel pickers and the spinner from element attributes. Plain settings mostly go
 * through each builder's static table, colours are read directly, and mode words are mapped to
 * toolkit values by small functions. A callback is attached when the attribute provides one, and
 * it turns the toolkit's index, date or duration into one named 64-bit number. The item wheel can
 * give no view at all; the other three builders return one whatever the attributes hold.
 */
#include "render/builders/widgets/pickers/tovik_cupertino_picker_builders.h"

#include <chrono>

#include "quillon/cupertino/cupertino_activity_indicator.h"
#include "quillon/cupertino/cupertino_date_picker.h"
#include "quillon/cupertino/cupertino_picker.h"
#include "quillon/cupertino/cupertino_timer_picker.h"
#include "render/builders/widgets/selection/tovik_selection_callbacks.h"
#include "render/builders/widgets/tables/tovik_slot_raw.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/builders/widgets/text/param_rows.h"

namespace tovik::render {
namespace {

// 100,000,000 days of 86,400,000 milliseconds make 8,640,000,000,000,000, far beyond 32 bits; the
// LL suffixes keep the product in 64 bits.
constexpr std::int64_t kEpochRangeMs = 100'000'000LL * 86'400'000LL;

// Taking a 64-bit parameter widens an int index before the value is made, so indices, milliseconds
// and seconds all reach the callback as the same kind of number.
language::TovikValue integer(std::int64_t value) { return language::TovikValue(value); }

// "date" has no test of its own: it shares the last return with unknown words.
quillon::CupertinoDatePickerMode datePickerModeOf(const std::string& text) {
  if (text == "time") return quillon::CupertinoDatePickerMode::time;
  if (text == "dateAndTime") return quillon::CupertinoDatePickerMode::dateAndTime;
  return quillon::CupertinoDatePickerMode::date;
}

// "ms" means minutes and seconds here, not milliseconds. "hms" and unknown words share the last
// return.
quillon::CupertinoTimerPickerMode timerPickerModeOf(const std::string& text) {
  if (text == "hm") return quillon::CupertinoTimerPickerMode::hm;
  if (text == "ms") return quillon::CupertinoTimerPickerMode::ms;
  return quillon::CupertinoTimerPickerMode::hms;
}

}  // namespace

// Both ends count as valid: 8,640,000,000,000,000 passes and one more does not.
bool tovikIsValidEpochMilliseconds(std::int64_t ms) { return ms >= -kEpochRangeMs && ms <= kEpochRangeMs; }

quillon::ViewRef TovikCupertinoPickerBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  // The wheel needs a positive item height; without one there is nothing to show.
  const std::optional<double> extent = params->getExtent();
  // Leaves before any child is built. A caller such as tovikBuildOrEmpty() turns the null into a
  // zero-size box.
  if (!extent) return nullptr;
  quillon::ViewList items;
  for (const language::TovikElementPtr& child : children) {
    // Any `id` at all, text or not, keeps a child off the wheel.
    if (!tovikRawAttribute(*child, "id").isNone()) continue;
    // Children that give no view are dropped, so the reported index counts the items on the wheel,
    // not the children. Of four children where the first has an `id` and the third builds to
    // nothing, the second is item 0 and the fourth is item 1.
    if (quillon::ViewRef view = buildWidgetFromTovikElement(child)) items.push_back(std::move(view));
  }
  const TovikParamTable& table = *paramTable();
  auto picker = std::make_shared<quillon::CupertinoPicker>(*extent, std::move(items), params->getWidgetKey());
  // The lambda holds its own copy of the call, because the wheel reports long after this function
  // and its params reference are gone.
  if (TovikNamedCall changed = tovikNamedCallback(*params, "onSelectedItemChanged"))
    picker->onSelectedItemChanged = [changed](int index) { changed("index", integer(index)); };
  picker->looping = tovikTableGet<bool>(*params, table, "looping");
  picker->diameterRatio = tovikTableGet<double>(*params, table, "diameterRatio");
  picker->squeeze = tovikTableGet<double>(*params, table, "squeeze");
  picker->backgroundColor = params->getColor("backgroundColor");
  return picker;
}

const TovikParamTable* TovikCupertinoPickerBuilder::paramTable() const {
  // `itemExtent` is described here, but build() reads it through getExtent(), and the entry has no
  // default to fall back on.
  static const TovikParamTable table{
      "An iOS-style wheel of items; children without an id are the items.",
      {
          tovikNamedParam("itemExtent", "double", "Height of one item; without it nothing is shown."),
          tovikNamedParam("onSelectedItemChanged", "Function?", "Called with `index`, the item now in the middle."),
          tovikNamedParam("looping", "bool", "Whether the items repeat endlessly.", "false"),
          tovikNamedParam("diameterRatio", "double", "The wheel's diameter against its height.", "1.07"),
          tovikNamedParam("squeeze", "double", "How tightly the items sit on the wheel.", "1.45"),
          tovikNamedParam("backgroundColor", "Color?", "Colour behind the wheel."),
      },
      {{std::nullopt, false}},
      false};
  return &table;
}

quillon::ViewRef TovikCupertinoDatePickerBuilder::build(const TovikParamsPtr& params,
                                                        const quillon::ViewRef&) const {
  const TovikParamTable& table = *paramTable();
  auto picker = std::make_shared<quillon::CupertinoDatePicker>(params->getWidgetKey());
  if (TovikNamedCall changed = tovikNamedCallback(*params, "onDateTimeChanged")) {
    picker->onDateTimeChanged = [changed](const quillon::LocalDateTime& chosen) {
      // Uses the same unit as `initialDateTime`, so a reported value can be given back as the next
      // starting time.
      changed("value", integer(chosen.millisecondsSinceEpoch()));
    };
  }
  // A time outside the range dates can name opens at the toolkit's default, now.
  if (auto initial = tovikTableGet<std::optional<std::int64_t>>(*params, table, "initialDateTime");
      initial && tovikIsValidEpochMilliseconds(*initial)) {
    // Zero and negative times get here too: the condition asks whether the optional is filled, not
    // whether the number is non-zero.
    picker->initialDateTime = quillon::LocalDateTime::fromMillisecondsSinceEpoch(*initial);
  }
  picker->mode = datePickerModeOf(tovikTableGet<std::string>(*params, table, "mode"));
  picker->use24hFormat = tovikTableGet<bool>(*params, table, "use24hFormat");
  picker->minimumYear = tovikTableGet<std::int64_t>(*params, table, "minimumYear");
  // Stays empty when absent, meaning no upper limit, whereas the first year has the table's
  // default of 1.
  picker->maximumYear = tovikTableGet<std::optional<std::int64_t>>(*params, table, "maximumYear");
  picker->backgroundColor = params->getColor("backgroundColor");
  return picker;
}

const TovikParamTable* TovikCupertinoDatePickerBuilder::paramTable() const {
  // `mode` is spelled out with designated initialisers, which C++ wants in the order the struct
  // declares its members. Its allowed words have to agree with datePickerModeOf(). The empty list
  // after the entries fits build(), which ignores its child.
  static const TovikParamTable table{
      "An iOS-style date and time picker that reports milliseconds since the epoch.",
      {
          tovikNamedParam("onDateTimeChanged", "Function?",
               "Called with `value`, the chosen date and time in milliseconds since the epoch."),
          tovikNamedParam("initialDateTime", "int?",
               "Milliseconds since the epoch, shown on the local clock; absent: now."),
          {.name = "mode",
           .type = "String",
           .defaultValue = "date",
           .allowedValues = {"date", "time", "dateAndTime"},
           .summary = "Which wheels are shown."},
          tovikNamedParam("use24hFormat", "bool", "Whether hours run from 0 to 23.", "false"),
          tovikNamedParam("minimumYear", "int", "The first year offered.", "1"),
          tovikNamedParam("maximumYear", "int?", "The last year offered; absent: no limit."),
          tovikNamedParam("backgroundColor", "Color?", "Colour behind the wheels."),
      },
      {},
      false};
  return &table;
}

quillon::ViewRef TovikCupertinoTimerPickerBuilder::build(const TovikParamsPtr& params,
                                                         const quillon::ViewRef&) const {
  const TovikParamTable& table = *paramTable();
  auto picker = std::make_shared<quillon::CupertinoTimerPicker>(params->getWidgetKey());
  if (TovikNamedCall changed = tovikNamedCallback(*params, "onTimerDurationChanged")) {
    picker->onTimerDurationChanged = [changed](std::chrono::microseconds chosen) {
      // Integer division drops the part below a second: 90,500,000 microseconds are reported as
      // 90.
      changed("duration", integer(chosen.count() / 1'000'000));
    };
  }
  picker->mode = timerPickerModeOf(tovikTableGet<std::string>(*params, table, "mode"));
  // Read directly with a zero fallback, which repeats the "0" in the table. Units differ between
  // input and output: a plain 90000 opens the wheels at one minute thirty, while choosing that
  // same time reports 90, so a reported number has to be multiplied by 1000 before it is used as a
  // start.
  const language::TovikDuration initial =
      params->get<language::TovikDuration>("initialTimerDuration", language::TovikDuration{0});
  picker->initialTimerDuration = std::chrono::milliseconds(initial.milliseconds);
  picker->backgroundColor = params->getColor("backgroundColor");
  return picker;
}

const TovikParamTable* TovikCupertinoTimerPickerBuilder::paramTable() const {
  // The words allowed for `mode` have to agree with timerPickerModeOf(), where "hms" is the
  // fallback and also the default given here.
  static const TovikParamTable table{
      "An iOS-style countdown picker that reports whole seconds.",
      {
          tovikNamedParam("onTimerDurationChanged", "Function?",
               "Called with `duration`, the chosen duration in whole seconds."),
          {.name = "mode",
           .type = "String",
           .defaultValue = "hms",
           .allowedValues = {"hm", "ms", "hms"},
           .summary = "Hours and minutes, minutes and seconds, or all three."},
          tovikNamedParam("initialTimerDuration", "Duration",
               "The duration shown first; a number counts as milliseconds.", "0"),
          tovikNamedParam("backgroundColor", "Color?", "Colour behind the wheels."),
      },
      {},
      false};
  return &table;
}

quillon::ViewRef TovikCupertinoActivityIndicatorBuilder::build(const TovikParamsPtr& params,
                                                               const quillon::ViewRef&) const {
  // Nothing is required of the element: without attributes the table's defaults give a turning
  // spinner of radius 10.
  const TovikParamTable& table = *paramTable();
  auto indicator = std::make_shared<quillon::CupertinoActivityIndicator>(params->getWidgetKey());
  indicator->animating = tovikTableGet<bool>(*params, table, "animating");
  indicator->radius = tovikTableGet<double>(*params, table, "radius");
  indicator->color = params->getColor("color");
  return indicator;
}

const TovikParamTable* TovikCupertinoActivityIndicatorBuilder::paramTable() const {
  static const TovikParamTable table{"The iOS-style spinning activity indicator.",
                                     {
                                         tovikNamedParam("animating", "bool", "Whether it spins.", "true"),
                                         tovikNamedParam("radius", "double", "Radius of the spinner.", "10.0"),
                                         tovikNamedParam("color", "Color?", "Colour of the ticks."),
                                     },
                                     {},
                                     false};
  return &table;
}

}  // namespace tovik::render
