#pragma once

#include <cstdint>
#include <vector>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"
#include "quillon/views/view.h"
#include "render/pipeline/builders/tovik_element_builder.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

// The most items a `Repeat` expands to.
inline constexpr std::int64_t kTovikRepeatCountLimit = 1073741824;
// A count read from data above this is cut here and reported: each item is a live expansion,
// so a count in the millions would exhaust memory long before the nominal limit.
inline constexpr std::int64_t kTovikRepeatSafeItemLimit = 10000;
// The most items repeats nested in each other make together: an inner repeat gets what its
// enclosing ones leave. Each built item costs some kilobytes, so the product is held to what
// one repeat may make, a few hundred megabytes at most.
inline constexpr std::int64_t kTovikRepeatTotalItemLimit = kTovikRepeatSafeItemLimit;

enum class TovikRepeatReport { reported, silent };

// Builds child elements with `Repeat` children expanded into their items.
quillon::ViewList tovikBuildChildren(const std::vector<language::TovikElementPtr>& children);
// The items of a `Repeat` element.
quillon::ViewList tovikExpandRepeat(const language::TovikElementPtr& repeat);
// The number of items of a `Repeat` element, capped at kTovikRepeatSafeItemLimit.
std::int64_t tovikRepeatCount(const language::TovikElement& repeat,
                              TovikRepeatReport report = TovikRepeatReport::reported);
// For a `Repeat` element its reactive `count` and `values`; nothing for other elements.
std::vector<TovikListenablePtr> tovikRepeatSignals(language::TovikElement& element);

// Used only when a `Repeat` is built directly by a parent that does not expand repeats.
class TovikRepeatBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikRepeatBuilder() : TovikMultiWidgetBuilder("Repeat") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
