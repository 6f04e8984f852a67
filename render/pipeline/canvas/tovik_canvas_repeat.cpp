/*
 * Works out how many times a repeat runs and hands each iteration its numbers. resolve reads the
 * parameters afresh and stores the count; fillScope publishes that stored count, so resolve has to
 * run first for it to be current. The listener methods pass one listener on to every reactive
 * value the repeat holds.
 */
#include "render/pipeline/canvas/tovik_canvas_repeat.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "render/runtime/repeat/tovik_repeat.h"

namespace tovik::render {

using language::TovikValue;

namespace {

// The count as the document gives it, before the cap; `key` names where it came from.
double canvasRepeatRawCount(const TovikParams& params, const char*& key) {
  key = "count";
  const TovikValue count = TovikParams::resolve(params["count"]);
  // A numeric "count" settles the matter, even when it is NaN or negative, and the lists are not
  // looked at. 2.9 counts as 2.
  if (count.isNumber()) {
    const double n = count.asDouble();
    return std::isnan(n) ? 0.0 : std::trunc(n);
  }
  // "values" wins as soon as it is present: if it resolves to something other than a list, the
  // result is 0 and "over" is not tried.
  key = params["values"].isNone() ? "over" : "values";
  const TovikValue list = TovikParams::resolve(params[key]);
  if (list.isList() && list.asList()) return static_cast<double>(list.asList()->items.size());
  return 0.0;
}

}  // namespace

void TovikRepeatData::resolve() {
  if (!params) {
    count = 0;
    return;
  }
  const char* key = "count";
  const double raw = canvasRepeatRawCount(*params, key);
  // The limits are checked while the count is still a double, because converting an infinite or
  // huge one to std::int64_t would be undefined.
  if (raw <= 0) {
    count = 0;
  } else if (raw > static_cast<double>(kTovikRepeatSafeItemLimit)) {
    // Counted again at every layout and paint: the report is made once.
    if (!capReported) {
      capReported = true;
      params->reportCoercion(key, TovikValue(raw),
                             "count of at most " + std::to_string(kTovikRepeatSafeItemLimit) + " items");
    }
    count = kTovikRepeatSafeItemLimit;
  } else {
    count = static_cast<std::int64_t>(raw);
  }
}

void TovikRepeatData::fillScope(language::TovikArgumentScope& scope, std::int64_t i) const {
  // The map is made once and then reused, so each iteration overwrites the two entries of the one
  // before.
  if (!scope.values) scope.values = std::make_shared<language::TovikMap>();
  scope.values->set(TovikValue("index"), TovikValue(i));
  scope.values->set(TovikValue("count"), TovikValue(count));
}

void TovikRepeat::addReactiveListener(const language::TovikListener& listener) const {
  for (const TovikListenablePtr& value : listenables_) value->addListener(listener);
}

void TovikRepeat::removeReactiveListener(const language::TovikListener& listener) const {
  for (const TovikListenablePtr& value : listenables_) value->removeListener(listener);
}

}  // namespace tovik::render
