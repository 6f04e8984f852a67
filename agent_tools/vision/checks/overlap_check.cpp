/*
 * Reports pairs of children that cover each other inside one container, leaving out stacks,
 * RichText and containers moved by a transform. For each container left, the eligible children
 * become boxes with absolute edges, and coveringPairs sweeps them from left to right instead of
 * comparing every pair. During the sweep a tree holds the boxes still open in x and answers which
 * of them meet the new box in y. The pairs come back sorted by child index, so the order of
 * findings does not depend on the sweep.
 */
#include <algorithm>
#include <limits>
#include <queue>

#include "agent_tools/vision/checks/check_messages.h"
#include "agent_tools/vision/checks/check_wording.h"
#include "agent_tools/vision/checks/screen_check_functions.h"

namespace tovik::agent_tools {
namespace {

struct OverlapBox {
  const ScreenFactNode* node;
  std::int64_t left, top, right, bottom;
  std::string text;  // trimmed; empty when none
};

// The active boxes of the sweep, in order of their top edge, with the lowest bottom edge
// kept per subtree so a query visits only boxes that can reach below a given top.
class OverlapActiveTops {
 public:
  explicit OverlapActiveTops(std::size_t size) : size_(leavesFor(size)), bottoms_(2 * size_, kNone) {}

  // Leaves sit at slot + size_ and the root at 1, so halving the index climbs to the parent. With
  // three boxes size_ is 4, slot 1 is entry 5, and entries 2 and 1 are refreshed after it.
  void set(std::size_t slot, std::int64_t bottom) {
    std::size_t at = slot + size_;
    bottoms_[at] = bottom;
    for (at /= 2; at >= 1; at /= 2) bottoms_[at] = std::max(bottoms_[2 * at], bottoms_[2 * at + 1]);
  }
  void clear(std::size_t slot) { set(slot, kNone); }

  // Every active slot below `end` whose bottom lies beyond `top`.
  template <typename Visit>
  void query(std::size_t end, std::int64_t top, Visit&& visit) const {
    if (end > 0) walk(1, 0, size_, end, top, visit);
  }

 private:
  // The least possible value never lies beyond a top, so cleared slots and unused leaves are
  // pruned by the same test in walk as boxes that end too high.
  static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::min();

  static std::size_t leavesFor(std::size_t size) {
    std::size_t leaves = 1;
    while (leaves < size) leaves *= 2;
    return leaves;
  }

  template <typename Visit>
  void walk(std::size_t at, std::size_t from, std::size_t to, std::size_t end, std::int64_t top, Visit& visit) const {
    // The maximum kept here bounds every bottom in the subtree, so one comparison can drop the
    // whole range.
    if (from >= end || bottoms_[at] <= top) return;
    if (to - from == 1) {
      visit(from);
      return;
    }
    const std::size_t middle = from + (to - from) / 2;
    walk(2 * at, from, middle, end, top, visit);
    walk(2 * at + 1, middle, to, end, top, visit);
  }

  std::size_t size_;
  std::vector<std::int64_t> bottoms_;
};

// Tells whether one text contains the other, as "Save" and "Save all" do; such a pair is not
// reported. A missing text never nests.
bool overlapTextsNest(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  return a.size() >= b.size() ? a.find(b) != std::string::npos : b.find(a) != std::string::npos;
}

std::int64_t coveredArea(const OverlapBox& a, const OverlapBox& b) {
  const std::int64_t width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const std::int64_t height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  // Both signs are tested before multiplying, since boxes apart in both directions, by -3 and -4,
  // would otherwise give an area of 12.
  return width > 0 && height > 0 ? width * height : 0;
}

std::vector<OverlapBox> eligibleOverlapBoxes(const ScreenModel& model, const ScreenFactNode& container) {
  std::vector<OverlapBox> boxes;
  for (const ScreenFactNode* child : model.childrenOf(container)) {
    if (!child->hasBox() || child->hasAnyFlag("ho") || child->nonVisual()) continue;
    if (!child->showsContent() && !model.introducesFill(*child)) continue;
    boxes.push_back({child, child->x, child->y, child->x + *child->w, child->y + *child->h,
                     child->text ? trimScreenText(*child->text) : std::string()});
  }
  return boxes;
}

// The pairs (first index below second) that cover each other by 16 px² or more, in the order
// a scan of every pair would meet them. A sweep over x keeps the boxes whose x range is open;
// the tree over their tops finds those that meet the new box in y.
std::vector<std::pair<std::size_t, std::size_t>> coveringPairs(const std::vector<OverlapBox>& boxes) {
  const std::size_t count = boxes.size();
  std::vector<std::size_t> byLeft(count), byTop(count), slotOf(count);
  for (std::size_t i = 0; i < count; ++i) byLeft[i] = byTop[i] = i;
  std::stable_sort(byLeft.begin(), byLeft.end(), [&](std::size_t a, std::size_t b) { return boxes[a].left < boxes[b].left; });
  std::stable_sort(byTop.begin(), byTop.end(), [&](std::size_t a, std::size_t b) { return boxes[a].top < boxes[b].top; });
  // byTop leads from a slot to its box and slotOf from a box to its slot; the tree knows only
  // slots.
  for (std::size_t slot = 0; slot < count; ++slot) slotOf[byTop[slot]] = slot;
  std::vector<std::int64_t> tops(count);
  for (std::size_t slot = 0; slot < count; ++slot) tops[slot] = boxes[byTop[slot]].top;

  OverlapActiveTops active(count);
  using Leaving = std::pair<std::int64_t, std::size_t>;
  std::priority_queue<Leaving, std::vector<Leaving>, std::greater<>> leaving;
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t index : byLeft) {
    const OverlapBox& box = boxes[index];
    // Boxes that end at or before this left edge leave before the query, the smallest right edge
    // first, so those left in the tree are still open in x.
    while (!leaving.empty() && leaving.top().first <= box.left) {
      active.clear(slotOf[leaving.top().second]);
      leaving.pop();
    }
    // Counts the tops strictly above this box's bottom edge. Slots are in order of top, so these
    // are exactly the slots that can meet the box in y, and query then checks their bottoms.
    const std::size_t below = static_cast<std::size_t>(std::lower_bound(tops.begin(), tops.end(), box.bottom) - tops.begin());
    active.query(below, box.top, [&](std::size_t slot) {
      const std::size_t other = byTop[slot];
      // An overlap of 4 by 4 is 16 and is kept; 5 by 3 is 15 and is dropped.
      if (coveredArea(box, boxes[other]) <= 15 || overlapTextsNest(box.text, boxes[other].text)) return;
      pairs.emplace_back(std::min(index, other), std::max(index, other));
    });
    // The box enters only after its own query, so it never meets itself and each pair is found
    // once, by the later box of the two.
    active.set(slotOf[index], box.bottom);
    leaving.emplace(box.right, index);
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

}  // namespace

std::vector<Finding> checkOverlap(const ScreenModel& model) {
  std::vector<Finding> findings;
  for (const ScreenFactNode& container : model.nodes) {
    if (container.isStack() || container.name == "RichText" || model.movedByTransform(container)) continue;
    const std::vector<OverlapBox> boxes = eligibleOverlapBoxes(model, container);
    if (boxes.size() < 2) continue;
    const std::vector<std::pair<std::size_t, std::size_t>> pairs = coveringPairs(boxes);
    findings.reserve(findings.size() + pairs.size());
    for (const auto& [first, second] : pairs) {
      // The lower index comes first in a pair, so the finding hangs on the child listed earlier in
      // the container.
      const ScreenFactNode& a = *boxes[first].node;
      const ScreenFactNode& b = *boxes[second].node;
      const std::string area = std::to_string(coveredArea(boxes[first], boxes[second]));
      findings.push_back(
          findingWithMessages("overlap", DiagnosticSeverity::warning, a,
                              overlapMessages(nodeLabel(a), nodeLabel(b), area, container.name)));
    }
  }
  return findings;
}

}  // namespace tovik::agent_tools
