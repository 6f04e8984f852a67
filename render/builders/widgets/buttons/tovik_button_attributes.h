#pragma once

// Reading the object attributes of the button elements and turning the parsed document values
// into the toolkit's button values.

#include <optional>
#include <string>
#include <utility>

#include "quillon/theme/button_style.h"
#include "quillon/theme/visual_density.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/values/tovik_value_object.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

// The object attribute `key` parsed by `parse`, with the parser's reports sent to the coercion
// hook; none when absent. A present value that is no object is reported as `expectedType`.
template <class F>
auto tovikReadObjectAttribute(const TovikParams& params, const std::string& key, const std::string& expectedType,
                              F&& parse) -> std::optional<std::decay_t<std::invoke_result_t<F, const TovikValueObject&>>> {
  const TovikValue raw = params[key];
  if (raw.isNone()) return std::nullopt;
  const TovikValueReportFunction report = [&params](const std::string& inner, const std::string& expected,
                                                    const TovikValue& got) {
    params.reportCoercion(inner, got, expected);
  };
  std::optional<TovikValueObject> object = TovikValueObject::of(raw, &report);
  if (!object) {
    params.reportCoercion(key, raw, expectedType);
    return std::nullopt;
  }
  return std::forward<F>(parse)(*object);
}

quillon::ButtonStyle tovikToolkitButtonStyle(const TovikButtonStyle& style);
quillon::ButtonShape tovikToolkitButtonShape(const TovikOutlinedBorder& border);
quillon::VisualDensity tovikToolkitVisualDensity(const TovikVisualDensity& density);

}  // namespace tovik::render
