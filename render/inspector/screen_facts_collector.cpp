/*
 * Walks a render tree and lists its inspector tags in paint-tree order, each with its bounds in
 * root coordinates, combined opacity, clip and offstage state. Walker keeps an explicit stack of
 * visits; a visit carries what its ancestors settled, and step adds the object's own part before
 * handing the result to the children. The root's own opacity, clip and kind are not read, since
 * the walk starts at its children.
 */
#include "render/inspector/screen_facts_collector.h"

#include <algorithm>
#include <cmath>

#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_opacity.h"
#include "quillon/rendering/sliver.h"
#include "render/inspector/render_inspector_tag.h"
#include "render/inspector/screen_object_kinds.h"

namespace tovik::render {

namespace screen_walk {

using quillon::Matrix4;
using quillon::Rect;
using quillon::RenderObject;
using quillon::RenderObjectKind;

// What a visit hands to the children of the object it visits.
struct Inherited {
  // Counts the enclosing tags, not the enclosing render objects.
  int depth = 0;
  double opacity = 1.0;
  // Empty means that no ancestor clips, not that nothing is visible.
  std::optional<Rect> clip;
  bool offstage = false;
};

struct Visit {
  RenderObject* object = nullptr;
  Inherited inherited;
  // From the object's coordinates to the root's, built on the way down: one matrix product
  // per object instead of one chain per tag.
  Matrix4 toRoot;
};

double opacityOf(const RenderObject& object, RenderObjectKind kind) {
  switch (kind) {
    case RenderObjectKind::opacity:
      if (auto* box = dynamic_cast<const quillon::RenderOpacity*>(&object)) return box->opacity();
      return 1.0;
    case RenderObjectKind::animatedOpacity:
      if (auto* box = dynamic_cast<const quillon::RenderAnimatedOpacityValue*>(&object)) return box->currentOpacity();
      return 1.0;
    default:
      return 1.0;
  }
}

bool isOffstageBox(const RenderObject& object, RenderObjectKind kind) {
  if (kind != RenderObjectKind::offstage) return false;
  auto* box = dynamic_cast<const quillon::RenderOffstage*>(&object);
  return box && box->offstage();
}

// Gives nothing for an object that is not a box, is detached or has no size yet, and also when the
// mapping itself yields no rectangle.
std::optional<Rect> boxInRoot(const RenderObject& object, const Matrix4& toRoot) {
  auto* box = dynamic_cast<const quillon::RenderBox*>(&object);
  if (!box || !box->attached() || !box->hasSize()) return std::nullopt;
  return screenMappedRect(toRoot, Rect::fromOffsetSize({}, box->size()));
}

std::optional<Rect> clipOf(const RenderObject& object, RenderObjectKind kind, const Matrix4& toRoot) {
  if (!screenKindClips(kind)) return std::nullopt;
  return boxInRoot(object, toRoot);
}

// A missing side sets no bound, so the other is returned unchanged; two missing sides stay
// missing.
std::optional<Rect> intersect(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  if (!b) return a;
  if (!a) return b;
  return Rect{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
              std::min(a->bottom, b->bottom)};
}

class Walker {
 public:
  explicit Walker(RenderObject& root) { pushChildren(root, Matrix4(), {}); }

  std::vector<ScreenNode> run() {
    while (!stack_.empty()) {
      Visit visit = std::move(stack_.back());
      stack_.pop_back();
      step(visit);
    }
    return std::move(nodes_);
  }

 private:
  void step(const Visit& visit) {
    RenderObject& object = *visit.object;
    const RenderObjectKind kind = kinds_.kindOf(object);
    Inherited next;
    next.depth = visit.inherited.depth;
    // Opacities multiply down the tree: 0.5 inside 0.5 gives 0.25.
    next.opacity = visit.inherited.opacity * opacityOf(object, kind);
    next.clip = intersect(visit.inherited.clip, clipOf(object, kind, visit.toRoot));
    next.offstage = visit.inherited.offstage || isOffstageBox(object, kind);
    if (kind == RenderObjectKind::inspectorTag) {
      auto& tag = static_cast<RenderInspectorTag&>(object);
      ScreenNode node;
      // The index equals the node's position in the list, so it has to be read before the push.
      node.index = int(nodes_.size());
      node.depth = next.depth;
      node.tag = &tag;
      node.bounds = boxInRoot(tag, visit.toRoot);
      node.opacity = next.opacity;
      node.clip = next.clip;
      node.offstage = next.offstage;
      // An attached tag with a size can lack bounds only because the mapping to the root failed,
      // which tells it from a tag not laid out.
      node.transformFailed = !node.bounds && tag.attached() && tag.hasSize();
      node.kinds = screenKindsOf(tag, kinds_);
      nodes_.push_back(std::move(node));
      // Raised after the node is stored, so that only tags below this one count as deeper.
      ++next.depth;
    }
    pushChildren(object, visit.toRoot, next);
  }

  void pushChildren(RenderObject& parent, const Matrix4& parentToRoot, const Inherited& inherited) {
    // One buffer serves all calls; this works because the walk uses a stack and never re-enters
    // pushChildren while the buffer is in use.
    children_.clear();
    parent.visitChildren([this](RenderObject& child) { children_.push_back(&child); });
    // Last child pushed first, so that children are taken in their order.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
      Visit visit{*it, inherited, parentToRoot};
      // The visit starts with a copy of the parent's matrix, and the parent adds its own transform
      // for this child, so siblings do not affect each other.
      parent.applyPaintTransform(**it, visit.toRoot);
      stack_.push_back(std::move(visit));
    }
  }

  quillon::RenderObjectKindReader kinds_;
  std::vector<Visit> stack_;
  std::vector<RenderObject*> children_;
  std::vector<ScreenNode> nodes_;
};

}  // namespace screen_walk

std::vector<ScreenNode> collectScreenFacts(quillon::RenderObject& root) { return screen_walk::Walker(root).run(); }

}  // namespace tovik::render
