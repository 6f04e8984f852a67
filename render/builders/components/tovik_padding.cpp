/*
 * Turns padding parameters into edge insets, taking the first form present: "all", then
 * "horizontal"/"vertical", then the four single sides.
 */
#include "render/builders/components/tovik_padding.h"

#include <cmath>
#include <optional>

namespace tovik::render {
namespace {

// A non-finite side would reach the canvas: it reads as absent.
std::optional<double> paddingSide(const TovikParams& params, const char* key) {
  std::optional<double> v = params.get<std::optional<double>>(key);
  if (v && !std::isfinite(*v)) return std::nullopt;
  return v;
}

}  // namespace

// One axis value is enough to rule out the single sides: "horizontal" 8 with "left" 20 gives 8
// left and right, 0 top and bottom. The incoming constraints play no part.
TovikLayoutResult TovikPadding::layout(const quillon::BoxConstraints&) {
  if (std::optional<double> all = paddingSide(*params_, "all")) return {TovikEdgeInsets::all(*all), std::nullopt};
  const std::optional<double> horizontal = paddingSide(*params_, "horizontal");
  const std::optional<double> vertical = paddingSide(*params_, "vertical");
  if (!horizontal && !vertical) {
    return {TovikEdgeInsets{paddingSide(*params_, "left").value_or(0), paddingSide(*params_, "right").value_or(0),
                            paddingSide(*params_, "top").value_or(0), paddingSide(*params_, "bottom").value_or(0)},
            std::nullopt};
  }
  // The axis that was not given insets by 0.
  const double h = horizontal.value_or(0);
  const double v = vertical.value_or(0);
  return {TovikEdgeInsets{h, h, v, v}, std::nullopt};
}

}  // namespace tovik::render
