/*
 * Builds both sliders from one shared set of range parameters, to which each adds its own colours
 * and extras. The number of divisions and the change callback go through common helpers, so both
 * sliders apply the same limits and report a new value in the same way. Each build reads its typed
 * attributes against its own table and ignores the child it is given.
 */
#include "render/builders/widgets/selection/tovik_slider_builders.h"

#include <cstdint>

#include "quillon/selection/slider.h"
#include "render/builders/widgets/selection/tovik_selection_callbacks.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {
namespace {

// A division count below one means a continuous slider.
std::optional<int> divisionsOf(const TovikParams& params, const TovikParamTable& table) {
  const auto divisions = tovikTableGet<std::optional<std::int64_t>>(params, table, "divisions");
  if (!divisions || *divisions < 1) return std::nullopt;
  // The count is capped while still 64 bits wide, so the narrowing to int cannot overflow:
  // 5,000,000,000 becomes 1,000,000 and 10 stays 10. Zero and negative counts have already left as
  // no divisions.
  return static_cast<int>(std::min<std::int64_t>(*divisions, 1'000'000));
}

// Adapts the named call to a function taking only the number, sent as `value`. The early return
// keeps a missing callback empty, which a wrapping lambda would hide.
std::function<void(double)> valueCallback(const TovikParams& params) {
  TovikNamedCall changed = tovikNamedCallback(params, "onChanged");
  if (!changed) return {};
  return [changed](double value) { changed("value", language::TovikValue(value)); };
}

// Returned by value, so each slider's table owns its copy and can append entries without changing
// the other's.
std::vector<TovikParamSpec> rangeParams() {
  return {
      {.name = "value", .type = "double", .defaultValue = "0.0", .summary = "The value the thumb shows."},
      {.name = "min", .type = "double", .defaultValue = "0.0", .summary = "The value at the start of the track."},
      {.name = "max", .type = "double", .defaultValue = "1.0", .summary = "The value at the end of the track."},
      {.name = "divisions", .type = "int?", .summary = "Number of discrete steps; continuous when absent."},
      {.name = "onChanged", .type = "Function?", .summary = "Called with `value`, the new number."},
  };
}

}  // namespace

// Optional attributes such as the label, the secondary value and the colours are handed over even
// when absent, leaving the view to deal with the missing value.
quillon::ViewRef TovikSliderBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef&) const {
  const TovikParamTable& table = *paramTable();
  auto view = std::make_shared<quillon::Slider>(tovikTableGet<double>(*params, table, "value"), params->getWidgetKey());
  view->min = tovikTableGet<double>(*params, table, "min");
  view->max = tovikTableGet<double>(*params, table, "max");
  view->divisions = divisionsOf(*params, table);
  view->label = tovikTableGet<std::optional<std::string>>(*params, table, "label");
  view->onChanged = valueCallback(*params);
  view->activeColor = params->getColor("activeColor");
  view->inactiveColor = params->getColor("inactiveColor");
  view->thumbColor = params->getColor("thumbColor");
  view->secondaryActiveColor = params->getColor("secondaryActiveColor");
  view->secondaryTrackValue = tovikTableGet<std::optional<double>>(*params, table, "secondaryTrackValue");
  return view;
}

const TovikParamTable* TovikSliderBuilder::paramTable() const {
  static const TovikParamTable table = [] {
    // The shared range entries come first. The label and the secondary track entries are added
    // here alone, as the iOS-style build does not read them.
    TovikParamTable t{"A material-style slider over a range of numbers.", rangeParams(), {}, false};
    t.params.push_back({.name = "label", .type = "String?", .summary = "Text of the value indicator while dragging."});
    t.params.push_back({.name = "activeColor", .type = "Color?", .summary = "Track before the thumb."});
    t.params.push_back({.name = "inactiveColor", .type = "Color?", .summary = "Track after the thumb."});
    t.params.push_back({.name = "thumbColor", .type = "Color?", .summary = "Colour of the thumb."});
    t.params.push_back({.name = "secondaryActiveColor", .type = "Color?", .summary = "Track up to the secondary value."});
    t.params.push_back({.name = "secondaryTrackValue", .type = "double?", .summary = "A second value shown on the track."});
    return t;
  }();
  return &table;
}

quillon::ViewRef TovikCupertinoSliderBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef&) const {
  const TovikParamTable& table = *paramTable();
  auto view =
      std::make_shared<quillon::CupertinoSlider>(tovikTableGet<double>(*params, table, "value"), params->getWidgetKey());
  view->min = tovikTableGet<double>(*params, table, "min");
  view->max = tovikTableGet<double>(*params, table, "max");
  view->divisions = divisionsOf(*params, table);
  view->onChanged = valueCallback(*params);
  view->activeColor = params->getColor("activeColor");
  // Assigned only when a colour was found, so the view otherwise keeps the thumb colour it was
  // created with. The active colour above is passed on either way.
  if (auto thumb = params->getColor("thumbColor")) view->thumbColor = *thumb;
  return view;
}

const TovikParamTable* TovikCupertinoSliderBuilder::paramTable() const {
  static const TovikParamTable table = [] {
    TovikParamTable t{"An iOS-style slider over a range of numbers.", rangeParams(), {}, false};
    t.params.push_back({.name = "activeColor", .type = "Color?", .summary = "Track before the thumb."});
    // This default is not what build consults: it reads the colour through getColor without
    // passing this table.
    t.params.push_back({.name = "thumbColor", .type = "Color?", .defaultValue = "#FFFFFF", .summary = "Colour of the thumb."});
    return t;
  }();
  return &table;
}

}  // namespace tovik::render
