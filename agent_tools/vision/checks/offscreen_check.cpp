/*
 * Reports nodes with a size and something to show that lie wholly outside the visible region. That
 * region is the first node's box, or the model's size when the first node has none, narrowed by
 * the node's own clip. A node found outside is still passed over when a scroller, a transform or a
 * stack that does not clip accounts for its place.
 */
#include <algorithm>

#include "agent_tools/vision/checks/check_messages.h"
#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {
namespace {

struct OffscreenRect {
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
};

OffscreenRect offscreenScreenRect(const ScreenModel& model) {
  if (!model.nodes.empty() && model.nodes.front().hasBox()) {
    const ScreenFactNode& first = model.nodes.front();
    return {first.x, first.y, first.x + *first.w, first.y + *first.h};
  }
  return {0, 0, model.width, model.height};
}

// A scroller in the node's direction explains why it lies outside.
bool scrolledIntoView(const ScreenModel& model, const ScreenFactNode& node, bool sideways) {
  const ScreenFactNode* walk = model.parentOf(node);
  // The H flag has to agree with the direction: an ancestor with V and H excuses a node lying
  // sideways, one with V alone a node above or below.
  for (int looked = 0; walk && looked < kScreenAncestorLimit; ++looked, walk = model.parentOf(*walk))
    if (walk->hasFlag('V') && walk->hasFlag('H') == sideways) return true;
  return false;
}

// A stack that does not clip may place a child anywhere on purpose.
bool inNonClippingStack(const ScreenModel& model, const ScreenFactNode& node) {
  const ScreenFactNode* walk = model.parentOf(node);
  for (int looked = 0; walk && looked < 100; ++looked, walk = model.parentOf(*walk)) {
    if (walk->isStack()) return !walk->clipsChildren();
    // Only nodes named "Positioned" may stand between the node and its stack; another kind of
    // parent ends the search.
    if (walk->name != "Positioned") return false;
  }
  return false;
}

}  // namespace

std::vector<Finding> checkOffscreen(const ScreenModel& model) {
  std::vector<Finding> findings;
  const OffscreenRect screen = offscreenScreenRect(model);
  for (const ScreenFactNode& node : model.nodes) {
    if (!node.hasBox() || node.hasAnyFlag("hoxv")) continue;
    if (!node.showsContent() && !model.introducesFill(node)) continue;
    if (*node.w <= 0 || *node.h <= 0) continue;
    OffscreenRect region = screen;
    if (node.clip) {
      const std::vector<std::int64_t>& clip = *node.clip;
      if (clip.size() < 4) throw ScreenFactsError("screen facts: `cl` must hold four numbers");
      region = {std::max(clip[0], screen.left), std::max(clip[1], screen.top), std::min(clip[2], screen.right),
                std::min(clip[3], screen.bottom)};
    }
    // A clip that misses the screen leaves an empty region, which every node would lie outside of,
    // so such nodes are skipped.
    if (region.left >= region.right || region.top >= region.bottom) continue;
    const std::int64_t right = node.x + *node.w, bottom = node.y + *node.h;
    if (std::max(node.x, region.left) < std::min(right, region.right) &&
        std::max(node.y, region.top) < std::min(bottom, region.bottom))
      continue;
    // The sideways test goes first, so a node out both to the right and below counts as sideways.
    // With a region from 0 to 400, a node at x 400 is already out, since edges that only touch
    // share nothing.
    const bool sideways = right <= region.left || node.x >= region.right;
    if (sideways && model.target == "web") continue;
    if (scrolledIntoView(model, node, sideways)) continue;
    if (model.movedByTransform(node)) continue;
    if (inNonClippingStack(model, node)) continue;
    findings.push_back(findingWithMessages(
        "offscreen", DiagnosticSeverity::warning, node,
        offscreenMessages(node.name, sideways ? OffscreenSide::sideways : OffscreenSide::aboveOrBelow)));
  }
  return findings;
}

}  // namespace tovik::agent_tools
