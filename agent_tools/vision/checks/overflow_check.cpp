/*
 * Reports content that is larger than the space it was given, at two levels. A page wider than the
 * model's width gives at most one finding, placed first. After it, each node with flag F and
 * neither C nor V is measured against its direct children, and gives one finding that names the
 * child spilling furthest and how many spill.
 */
#include <algorithm>

#include "agent_tools/vision/checks/check_messages.h"
#include "agent_tools/vision/checks/check_wording.h"
#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {
namespace {

std::optional<Finding> pageOverflowFinding(const ScreenModel& model) {
  // A document 412 wide in a model 390 wide is over by 22; equal widths give no finding.
  if (!model.documentWidth || *model.documentWidth - model.width < 1) return std::nullopt;
  const std::int64_t excess = *model.documentWidth - model.width;
  const ScreenFactNode* widest = model.widestNodeId ? model.nodeById(*model.widestNodeId) : nullptr;
  const ScreenFactNode* node = widest;
  // Without a known widest node the finding hangs on the first root, and `widest` stays null so
  // that the message leaves the element out.
  if (!node) {
    const std::vector<const ScreenFactNode*> roots = model.roots();
    if (roots.empty()) return std::nullopt;
    node = roots.front();
  }
  const std::string width = std::to_string(model.width), over = std::to_string(excess);
  return findingWithMessages(
      "overflow", DiagnosticSeverity::error, *node,
      pageOverflowMessages(over, width,
                           widest ? std::optional<std::string>(nodeLabel(*widest)) : std::nullopt));
}

// Facts round each position and size on its own, so a child that ends exactly at its parent's
// edge can look one pixel out (a text 58.7 high at 85.7 in a column 104.4 high at 40). Only a
// spill of two pixels or more is certainly real.
constexpr std::int64_t kLeastSpill = 2;

// The furthest reach past any of the four edges, zero or negative when the child fits. In the
// rounding case above, a text 59 high at 86 in a column 104 high at 40 gives 145 - 144 = 1, which
// is below the limit.
std::int64_t spillOutside(const ScreenFactNode& parent, const ScreenFactNode& child) {
  return std::max({child.x + *child.w - (parent.x + *parent.w), child.y + *child.h - (parent.y + *parent.h),
                   parent.x - child.x, parent.y - child.y});
}

std::optional<Finding> rowOverflowFinding(const ScreenModel& model, const ScreenFactNode& row) {
  const ScreenFactNode* worst = nullptr;
  std::int64_t worstSpill = 0;
  int counting = 0;
  for (const ScreenFactNode* child : model.childrenOf(row)) {
    if (!child->hasBox() || child->hasAnyFlag("oh")) continue;
    const std::int64_t spill = spillOutside(row, *child);
    if (spill < kLeastSpill) continue;
    ++counting;
    // The strict comparison keeps the first child among equal spills.
    if (!worst || spill > worstSpill) {
      worst = child;
      worstSpill = spill;
    }
  }
  if (!worst) return std::nullopt;
  return findingWithMessages("overflow", DiagnosticSeverity::error, row,
                             rowOverflowMessages(row.name, nodeLabel(*worst), worstSpill, counting));
}

}  // namespace

std::vector<Finding> checkOverflow(const ScreenModel& model) {
  std::vector<Finding> findings;
  if (std::optional<Finding> page = pageOverflowFinding(model)) findings.push_back(std::move(*page));
  for (const ScreenFactNode& node : model.nodes) {
    // The box test has to come before rowOverflowFinding, because spillOutside reads the row's
    // width and height unchecked.
    if (!node.hasFlag('F') || node.hasAnyFlag("CV") || !node.hasBox()) continue;
    if (std::optional<Finding> finding = rowOverflowFinding(model, node))
      findings.push_back(std::move(*finding));
  }
  return findings;
}

}  // namespace tovik::agent_tools
