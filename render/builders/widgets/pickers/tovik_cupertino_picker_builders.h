#pragma once

// The iOS-style wheel pickers and the activity spinner. Pickers report the user's choice to a
// callback variable in plain numbers: an item's index, milliseconds since the epoch, whole
// seconds. Without a callback variable the wheels still turn.

#include <cstdint>
#include <optional>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikCupertinoPickerBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikCupertinoPickerBuilder() : TovikMultiWidgetBuilder("CupertinoPicker") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikCupertinoDatePickerBuilder : public TovikWidgetBuilder {
 public:
  TovikCupertinoDatePickerBuilder() : TovikWidgetBuilder("CupertinoDatePicker") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikCupertinoTimerPickerBuilder : public TovikWidgetBuilder {
 public:
  TovikCupertinoTimerPickerBuilder() : TovikWidgetBuilder("CupertinoTimerPicker") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikCupertinoActivityIndicatorBuilder : public TovikWidgetBuilder {
 public:
  TovikCupertinoActivityIndicatorBuilder() : TovikWidgetBuilder("CupertinoActivityIndicator") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

// An `initialDateTime` the date picker accepts: within 100,000,000 days of the epoch.
bool tovikIsValidEpochMilliseconds(std::int64_t ms);

}  // namespace tovik::render
