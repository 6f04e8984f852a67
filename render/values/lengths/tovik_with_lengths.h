#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "language/elements/tovik_param_key.h"
#include "quillon/views/view.h"
#include "render/values/lengths/tovik_length.h"

namespace tovik::render {

class TovikParams;

using TovikLengthBuild = std::function<quillon::ViewRef(const TovikLengthScope& scope)>;

// Builds with a scope that can resolve every length of `lengths`: at once when all are pixels or
// absent, at layout when one is a percentage, under the window's media data for window units.
quillon::ViewRef tovikWithLengths(const std::vector<std::optional<TovikLength>>& lengths,
                                  TovikLengthBuild build);

// Reports to the coercion hook each attribute or positional value, in order, that is written but did
// not read as a length.
void tovikReportLengths(const TovikParams& params,
                        const std::vector<std::pair<language::TovikParamKey, std::optional<TovikLength>>>& lengths);

}  // namespace tovik::render
