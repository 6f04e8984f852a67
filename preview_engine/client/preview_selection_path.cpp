/*
 * Names a selected element by its place in the tag tree, so that the selection can be found again
 * in a later listing. The flat listing, ordered parent before child with a depth per node, is
 * first rebuilt into a tree. One direction climbs from an element to the root to form a path; the
 * other walks a path down and reports how far it got. Re-anchoring uses the downward walk and then
 * checks that the element found is the expected one. The badge and pick helpers stand apart and
 * keep no state.
 */
#include "preview_engine/client/preview_selection_path.h"

#include <algorithm>
#include <cmath>

#include "language/elements/tovik_element.h"

namespace tovik::preview_engine {
namespace {

// The listing as a tree: each node's parent (-1 for a root) and ordinal among its siblings.
struct SelectionTagTree {
  std::vector<int> parent;
  std::vector<int> ordinal;
  // Children of every node; the last entry holds the roots.
  std::vector<std::vector<int>> children;
};

// One pass in which stack[d] holds the latest node at depth d. Depths 0, 1, 1, 0 give parents -1,
// 0, 0, -1 and ordinals 0, 0, 1, 1. A node without a stack entry one level above it, such as depth
// 2 straight after depth 0, is filed as a root.
SelectionTagTree selectionTagTreeOf(const std::vector<OrderedElement>& ordered) {
  SelectionTagTree tree;
  const int count = int(ordered.size());
  tree.parent.assign(count, -1);
  tree.ordinal.assign(count, 0);
  tree.children.assign(count + 1, {});
  std::vector<int> stack;
  for (int i = 0; i < count; ++i) {
    const int depth = std::max(ordered[i].depth, 0);
    if (depth > 0 && int(stack.size()) >= depth) tree.parent[i] = stack[depth - 1];
    std::vector<int>& siblings = tree.children[tree.parent[i] < 0 ? count : tree.parent[i]];
    tree.ordinal[i] = int(siblings.size());
    siblings.push_back(i);
    // Nodes at this depth or deeper can have no more children, so they go before this one is
    // pushed.
    if (int(stack.size()) > depth) stack.resize(depth);
    stack.push_back(i);
  }
  return tree;
}

}  // namespace

// Sizes are rounded to the nearest whole number: 120.5 by 40.4 reads "121 × 40".
std::string badgeLabel(const std::optional<std::string>& name, bool showSize, quillon::Size size) {
  if (!showSize) return name.value_or("");
  const std::string sizeText =
      std::to_string(int64_t(std::llround(size.width))) + " × " + std::to_string(int64_t(std::llround(size.height)));
  if (!name) return sizeText;
  return *name + " · " + sizeText;
}

// Stays on the outermost hit once it is reached: with 3 hits and last index 2, the clamp gives 2
// again. With no hits the result is still 0, so it is not proof of a valid index.
int drillIndex(int hitCount, int lastIndex, bool samePoint) {
  if (!samePoint) return 0;
  return std::clamp(lastIndex + 1, 0, std::max(hitCount - 1, 0));
}

bool samePickPoint(const std::optional<quillon::Offset>& last, quillon::Offset point) {
  if (!last) return false;
  return std::hypot(last->dx - point.dx, last->dy - point.dy) <= 6.0;
}

// If the element is listed more than once, its last entry counts. The path is gathered from the
// node upwards and then reversed, so the root's ordinal comes first.
std::optional<TagPath> tagPathTo(const std::vector<OrderedElement>& ordered, const language::TovikElement* element) {
  int found = -1;
  for (int i = 0; i < int(ordered.size()); ++i)
    if (ordered[i].element.get() == element) found = i;
  if (found < 0 || !element) return std::nullopt;
  const SelectionTagTree tree = selectionTagTreeOf(ordered);
  TagPath path;
  for (int node = found; node >= 0; node = tree.parent[node]) path.push_back(tree.ordinal[node]);
  std::reverse(path.begin(), path.end());
  return path;
}

std::pair<std::shared_ptr<language::TovikElement>, int> descendTagPath(const std::vector<OrderedElement>& ordered,
                                                                       const TagPath& path) {
  if (path.empty() || ordered.empty()) return {nullptr, 0};
  const SelectionTagTree tree = selectionTagTreeOf(ordered);
  const int virtualRoot = int(ordered.size());
  int node = virtualRoot;
  int steps = 0;
  for (const int step : path) {
    const std::vector<int>& children = tree.children[node];
    // The first step that no longer fits ends the walk, and the node reached so far is the answer.
    if (step < 0 || step >= int(children.size())) break;
    node = children[step];
    ++steps;
  }
  if (node == virtualRoot) return {nullptr, steps};
  return {ordered[node].element, steps};
}

std::shared_ptr<language::TovikElement> reanchorTarget(const std::vector<OrderedElement>& ordered,
                                                       const TagPath& path,
                                                       const std::optional<std::string>& expectedName,
                                                       const std::optional<std::string>& expectedFile,
                                                       const std::optional<int64_t>& expectedOffset) {
  auto [reached, steps] = descendTagPath(ordered, path);
  if (!reached) return nullptr;
  // A shortened path returns its last reachable node without a name check: [0, 2, 1] yields the
  // node at [0, 2] if that one has no second child now.
  if (steps < int(path.size())) return reached;
  const bool sameName = reached->name == expectedName;
  // The place is compared only when both the file and the offset are known; otherwise the name
  // alone decides.
  const bool samePlace =
      !expectedFile || !expectedOffset || (reached->file() == expectedFile && reached->start == expectedOffset);
  if (sameName && samePlace) return reached;
  // A one-step path has no parent to fall back to.
  if (path.size() <= 1) return nullptr;
  return descendTagPath(ordered, TagPath(path.begin(), path.end() - 1)).first;
}

}  // namespace tovik::preview_engine
