/*
 * Reports children set evenly inside a rounded parent whose own radius does not follow the
 * parent's curve.
 */
#include <cmath>

#include "agent_tools/vision/checks/check_messages.h"
#include "agent_tools/vision/checks/check_wording.h"
#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {
namespace {

constexpr std::size_t kMostRadiusFindings = 3;

std::optional<Finding> radiusFinding(const ScreenFactNode& outer, const ScreenFactNode& child) {
  const std::int64_t inset = child.x - outer.x;
  // The inset must be the same on all four sides and not negative; one pixel of difference rules
  // the pair out.
  if (inset < 0 || child.y - outer.y != inset || outer.x + *outer.w - (child.x + *child.w) != inset ||
      outer.y + *outer.h - (child.y + *child.h) != inset)
    return std::nullopt;
  // An outer radius of 16 with an inset of 4 calls for 12 inside: a child with 16 is off by 4 and
  // reported, one with 11 is within the tolerance. An inset as large as the outer radius leaves no
  // curve to follow.
  const double parallel = *outer.borderRadius - static_cast<double>(inset);
  if (parallel <= 0 || std::fabs(*child.borderRadius - parallel) < 2) return std::nullopt;
  const std::string childRadius = formatScreenNumber(*child.borderRadius);
  const std::string radius = formatScreenNumber(*outer.borderRadius), keep = formatScreenNumber(parallel);
  const std::string at = std::to_string(inset);
  return findingWithMessages(
      "radius_parallel", DiagnosticSeverity::info, child,
      radiusParallelMessages(child.name, childRadius, nodeLabel(outer), radius, at, keep));
}

}  // namespace

std::vector<Finding> checkRadiusParallel(const ScreenModel& model) {
  std::vector<Finding> findings;
  for (const ScreenFactNode& outer : model.nodes) {
    if (!outer.borderRadius || !outer.hasBox() || outer.hasAnyFlag("ho")) continue;
    for (const ScreenFactNode* child : model.childrenOf(outer)) {
      // radiusFinding reads the radius and size of both nodes unchecked, so this test and the one
      // on `outer` must come first.
      if (!child->borderRadius || !child->hasBox()) continue;
      if (std::optional<Finding> finding = radiusFinding(outer, *child)) findings.push_back(std::move(*finding));
      // The limit holds for the whole screen, not per parent, so the first three in model order
      // are the ones returned.
      if (findings.size() >= kMostRadiusFindings) return findings;
    }
  }
  return findings;
}

}  // namespace tovik::agent_tools
