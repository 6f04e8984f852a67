#include "render/screen_facts/screen_facts_collector.h"

#include <algorithm>
#include <cmath>

#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_opacity.h"
#include "quillon/rendering/sliver.h"
#include "render/screen_facts/render_element_tag.h"
#include "render/screen_facts/screen_object_kinds.h"

namespace tovik::render {

namespace screen_walk {

using quillon::Matrix4;
using quillon::Rect;
using quillon::RenderObject;
using quillon::RenderObjectKind;

// What a visit hands to the children of the object it visits.
struct Inherited {
  int depth = 0;
  double opacity = 1.0;
  std::optional<Rect> clip;
  bool offstage = false;
};

// An object whose children are still being visited, with what they inherit from it. Only
// objects with children left to visit keep one, so a deep chain keeps almost none and a wide
// list keeps one, with its children in `Walker::children_`.
struct Frame {
  RenderObject* parent = nullptr;
  Inherited inherited;
  // From the parent's coordinates to the root's, built on the way down: one matrix product
  // per object instead of one chain per tag.
  Matrix4 toRoot;
  // The parent's children are children_[first, end); `next` is the next one to visit.
  std::size_t first = 0;
  std::size_t next = 0;
  std::size_t end = 0;
};

double opacityOf(const RenderObject& object, RenderObjectKind kind) {
  switch (kind) {
    case RenderObjectKind::opacity:
      if (auto* box = dynamic_cast<const quillon::RenderOpacity*>(&object)) return box->opacity();
      return 1.0;
    case RenderObjectKind::animatedOpacity:
      if (auto* box = dynamic_cast<const quillon::RenderAnimatedOpacityValue*>(&object))
        return box->currentOpacity();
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

std::optional<Rect> boxInRoot(const quillon::RenderBox& box, const Matrix4& toRoot) {
  if (!box.attached() || !box.hasSize()) return std::nullopt;
  return screenMappedRect(toRoot, Rect::fromOffsetSize({}, box.size()));
}

std::optional<Rect> boxInRoot(const RenderObject& object, const Matrix4& toRoot) {
  auto* box = dynamic_cast<const quillon::RenderBox*>(&object);
  return box ? boxInRoot(*box, toRoot) : std::nullopt;
}

std::optional<Rect> clipOf(const RenderObject& object, RenderObjectKind kind, const Matrix4& toRoot) {
  if (!screenKindClips(kind)) return std::nullopt;
  return boxInRoot(object, toRoot);
}

std::optional<Rect> intersect(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  if (!b) return a;
  if (!a) return b;
  return Rect{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
              std::min(a->bottom, b->bottom)};
}

class Walker {
 public:
  Walker(RenderObject& root, ScreenWalkDetail detail) : detail_(detail) { pushChildren(root, Matrix4(), {}); }

  std::vector<ScreenNode> run() {
    while (!frames_.empty()) {
      Frame& frame = frames_.back();
      RenderObject& child = *children_[frame.next++];
      Matrix4 toRoot = frame.toRoot;
      frame.parent->applyPaintTransform(child, toRoot);
      const Inherited inherited = frame.inherited;
      if (frame.next == frame.end) {
        children_.resize(frame.first);
        frames_.pop_back();
      }
      step(child, inherited, toRoot);
    }
    return std::move(nodes_);
  }

 private:
  void step(RenderObject& object, const Inherited& inherited, const Matrix4& toRoot) {
    const RenderObjectKind kind = kinds_.kindOf(object);
    Inherited next;
    next.depth = inherited.depth;
    next.opacity = inherited.opacity * opacityOf(object, kind);
    next.clip = intersect(inherited.clip, clipOf(object, kind, toRoot));
    next.offstage = inherited.offstage || isOffstageBox(object, kind);
    if (kind == RenderObjectKind::inspectorTag) {
      auto& tag = static_cast<RenderInspectorTag&>(object);
      ScreenNode node;
      node.index = int(nodes_.size());
      node.depth = next.depth;
      node.tag = &tag;
      // A tag is a box: no cast needed to read its size.
      node.bounds = boxInRoot(static_cast<const quillon::RenderBox&>(tag), toRoot);
      node.opacity = next.opacity;
      node.clip = next.clip;
      node.offstage = next.offstage;
      node.transformFailed = !node.bounds && tag.attached() && tag.hasSize();
      if (detail_ == ScreenWalkDetail::full) node.kinds = screenKindsOf(tag, kinds_);
      nodes_.push_back(std::move(node));
      ++next.depth;
    }
    pushChildren(object, toRoot, next);
  }

  void pushChildren(RenderObject& parent, const Matrix4& parentToRoot, const Inherited& inherited) {
    const std::size_t first = children_.size();
    parent.visitChildren([this](RenderObject& child) { children_.push_back(&child); });
    if (children_.size() == first) return;
    frames_.push_back(Frame{&parent, inherited, parentToRoot, first, first, children_.size()});
  }

  ScreenWalkDetail detail_;
  quillon::RenderObjectKindReader kinds_;
  std::vector<Frame> frames_;
  std::vector<RenderObject*> children_;
  std::vector<ScreenNode> nodes_;
};

}  // namespace screen_walk

std::vector<ScreenNode> collectScreenFacts(quillon::RenderObject& root, ScreenWalkDetail detail) {
  return screen_walk::Walker(root, detail).run();
}

}  // namespace tovik::render
