/*
 * Keeps the layout and paint state of a tree of render objects, along with the hit-test path and
 * the painting helpers. Changes mark objects dirty upwards: layout stops at the nearest relayout
 * boundary, which is queued in the PipelineOwner, while paint marks go up to the root and widen
 * the area to repaint. flushLayout then lays out the queued boundaries, which marks them for
 * paint, and paintChild clears those marks as it descends.
 */
#include "quillon/rendering/render_object.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "quillon/painting/canvas.h"
#include "quillon/rendering/render_repaint_boundary.h"

namespace quillon {

bool HitTestResult::withTransform(const Matrix4& transform, const std::function<bool()>& fn) {
  const auto inverse = transform.inverted();
  if (!inverse) return false;  // a flattened child cannot be hit
  // Maps root coordinates into the child's: the newest inverse applies after the outer ones, and
  // is popped once the child is tested.
  transforms_.push_back(*inverse * currentTransform());
  const bool hit = fn();
  transforms_.pop_back();
  return hit;
}

void HitTestResult::add(RenderObject* target) { path_.push_back({target, currentTransform(), target->aliveToken()}); }

Matrix4 HitTestResult::currentTransform() const { return transforms_.empty() ? Matrix4() : transforms_.back(); }

void PaintingContext::paintChild(RenderObject& child, Offset offset) {
  // A repaint boundary composes the picture it kept when nothing inside it changed.
  auto* boundary = child.isRepaintBoundary() ? dynamic_cast<RenderRepaintBoundary*>(&child) : nullptr;
  // Read before the mark is cleared, because the boundary is told below whether it was dirty.
  // Clearing comes before painting, so a mark set during the paint is not wiped.
  const bool dirty = child.needsPaint_;
  if (boundary && !dirty && boundary->composeKeptPicture(*this, offset)) return;
  child.needsPaint_ = false;
  if (child.owner_) ++child.owner_->paintCount;
  if (boundary) return boundary->paintAndKeepPicture(*this, offset, dirty);
  child.paint(*this, offset);
}

void PaintingContext::pushClipRect(const Rect& clip, const std::function<void()>& painter) {
  canvas_.save();
  canvas_.clipRect(clip);
  painter();
  canvas_.restore();
}

void PaintingContext::pushOpacity(int alpha, const std::function<void()>& painter) {
  if (alpha <= 0) return;
  if (alpha >= 255) return painter();
  Paint p;
  p.color = Color::fromARGB(alpha, 0, 0, 0);
  // The layer fades the content as one group, so overlapping parts do not show through each other.
  // At 0 the painter is not run at all, and at 255 it draws without a layer.
  canvas_.saveLayer(std::nullopt, p);
  painter();
  canvas_.restore();
}

void PaintingContext::pushOpacity(int alpha, const Rect& bounds, const std::function<void()>& painter) {
  if (alpha <= 0) return;
  if (alpha >= 255) return painter();
  Paint p;
  p.color = Color::fromARGB(alpha, 0, 0, 0);
  canvas_.saveLayer(bounds, p);
  painter();
  canvas_.restore();
}

void PaintingContext::pushTransform(const Matrix4& transform, const std::function<void()>& painter) {
  canvas_.save();
  canvas_.transform(transform);
  painter();
  canvas_.restore();
}

RenderObject::RenderObject() = default;
RenderObject::~RenderObject() {
  // Never leave a dangling entry in the owner's dirty list.
  if (owner_) {
    auto& list = owner_->nodesNeedingLayout_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

// The shared pointer is made on first request and released with the object, so the weak copies in
// a hit path can tell that it is gone.
std::weak_ptr<const void> RenderObject::aliveToken() {
  if (!aliveToken_) aliveToken_ = std::make_shared<char>(0);
  return aliveToken_;
}

void RenderObject::attach(PipelineOwner& owner) {
  owner_ = &owner;
  // While detached, markNeedsLayout has no list to join, and it returns early once dirty, so a
  // dirty boundary is queued here.
  if (needsLayout_ && relayoutBoundary_ == this) {
    owner.nodesNeedingLayout_.push_back(this);
    owner.requestVisualUpdate();
  }
  visitChildren([&](RenderObject& child) { child.attach(owner); });
}

void RenderObject::detach() {
  if (owner_) {
    auto& list = owner_->nodesNeedingLayout_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  owner_ = nullptr;
  visitChildren([](RenderObject& child) { child.detach(); });
}

void RenderObject::adoptChild(RenderObject& child) {
  setupParentData(child);
  child.parent_ = this;
  // Depths are renewed for the whole subtree, as flushLayout sorts by them.
  std::function<void(RenderObject&, int)> redepth = [&](RenderObject& node, int d) {
    node.depth_ = d;
    node.visitChildren([&](RenderObject& c) { redepth(c, d + 1); });
  };
  redepth(child, depth_ + 1);
  if (owner_) child.attach(*owner_);
  markNeedsLayout();
}

void RenderObject::dropChild(RenderObject& child) {
  if (child.attached()) child.detach();
  child.parent_ = nullptr;
  // Forgets a boundary that may lie in the tree being left, and forces a layout under the next
  // parent.
  child.relayoutBoundary_ = nullptr;
  child.needsLayout_ = true;
  markNeedsLayout();
}

void RenderObject::markNeedsLayout() {
  if (needsLayout_) {
    // Already dirty; a boundary may still need to be queued after attach.
    return;
  }
  needsLayout_ = true;
  if (relayoutBoundary_ != this && parent_) {
    markParentNeedsLayout();
    return;
  }
  if (owner_) {
    owner_->nodesNeedingLayout_.push_back(this);
    owner_->requestVisualUpdate();
  }
}

void RenderObject::markParentNeedsLayout() {
  needsLayout_ = true;
  if (parent_) parent_->markNeedsLayout();
}

void RenderObject::layoutImpl(bool parentUsesSize, bool constraintsChanged, bool constraintsTight) {
  // An object bounds relayout when its size cannot affect the parent: the parent ignores it, the
  // constraints alone settle it, or there is no parent. Otherwise it shares its parent's boundary.
  RenderObject* boundary =
      (!parentUsesSize || sizedByParent() || constraintsTight || !parent_) ? this : parent_->relayoutBoundary_;
  if (!needsLayout_ && !constraintsChanged && boundary == relayoutBoundary_) return;
  // Set before performLayout, because children laid out there read it to find their own boundary.
  relayoutBoundary_ = boundary;
  if (sizedByParent()) performResize();
  performLayout();
  if (owner_) ++owner_->layoutCount;
  needsLayout_ = false;
  markNeedsPaint();
}

// Serves queued boundaries: the constraints are those of the last layout, so neither the boundary
// nor a size set by performResize is worked out again.
void RenderObject::layoutWithoutResize() {
  performLayout();
  if (owner_) ++owner_->layoutCount;
  needsLayout_ = false;
  markNeedsPaint();
}

void RenderObject::invokeLayoutCallback(const std::function<void()>& callback) {
  // Children created here are laid out in the same pass.
  callback();
}

void RenderObject::markNeedsPaint() {
  // Up to the root, past ancestors already marked: an object left dirty because it was not
  // painted (off screen, culled) may sit under a clean repaint boundary whose kept picture must
  // now be recorded again. The nearest one that clipped what it painted bounds the change: a
  // scrolled list's new rows paint that list's area of the frame again, not the whole frame.
  RenderObject* node = this;
  node->needsPaint_ = true;
  std::optional<Rect> within = node->clippedFrameAreaForOwnChange();
  while (node->parent_) {
    node = node->parent_;
    node->needsPaint_ = true;
    if (!within) within = node->clippedFrameArea();
  }
  if (owner_) {
    // With no clipped area to bound the change, the whole frame is repainted; otherwise the areas
    // grow into one rectangle that includes them all.
    if (!within || owner_->followersAttached_ > 0) {
      owner_->repaintWhole_ = true;
    } else {
      std::optional<Rect>& area = owner_->repaintArea_;
      area = area ? area->expandToInclude(*within) : *within;
    }
  }
  if (node->owner_ && !node->owner_->needsPaint_) {
    node->owner_->needsPaint_ = true;
    node->owner_->requestVisualUpdate();
  }
}

// The caller must pass an area that covers the change, as no clipping ancestor is consulted. The
// marks still go up to the root, so that kept pictures on the way are recorded again.
void RenderObject::markNeedsPaintWithin(const Rect& frameArea) {
  if (!owner_) return markNeedsPaint();
  std::optional<Rect>& area = owner_->repaintArea_;
  area = area ? area->expandToInclude(frameArea) : frameArea;
  RenderObject* node = this;
  node->needsPaint_ = true;
  while (node->parent_) {
    node = node->parent_;
    node->needsPaint_ = true;
  }
  if (!owner_->needsPaint_) {
    owner_->needsPaint_ = true;
    owner_->requestVisualUpdate();
  }
}

void RenderObject::applyPaintTransform(const RenderObject& child, Matrix4& transform) const {
  (void)child;
  (void)transform;
}

// Maps this object's coordinates to the ancestor's; null goes up to the root. Outer steps are
// multiplied first, so a point passes through the innermost one first.
Matrix4 RenderObject::getTransformTo(const RenderObject* ancestor) const {
  if (owner_) ++owner_->transformCount;
  std::vector<const RenderObject*> chain;
  for (const RenderObject* node = this; node && node != ancestor; node = node->parent_) chain.push_back(node);
  Matrix4 result;
  // Apply from the ancestor's side down to this object.
  for (size_t i = chain.size(); i-- > 0;) {
    const RenderObject* node = chain[i];
    if (node->parent_) {
      Matrix4 step;
      node->parent_->applyPaintTransform(*node, step);
      result = result * step;
    }
  }
  return result;
}

void RenderObject::handleEvent(const PointerEvent& event, const HitTestEntry& entry) {
  (void)event;
  (void)entry;
}

void PipelineOwner::setRootNode(RenderObject* root) {
  if (root_ == root) return;
  if (root_) root_->detach();
  root_ = root;
  if (root_) {
    // Must precede attach, which queues a dirty object only if it is its own boundary.
    root_->relayoutBoundary_ = root_;
    root_->attach(*this);
  }
}

void PipelineOwner::flushLayout() {
  doingLayout_ = true;
  // A boundary whose layout fails leaves the others to be laid out; the first failure is
  // passed on once the pass is over.
  std::exception_ptr failure;
  while (!nodesNeedingLayout_.empty()) {
    auto dirty = std::move(nodesNeedingLayout_);
    nodesNeedingLayout_.clear();
    // Shallower objects go first: laying one out may clean or detach deeper entries, which the
    // check below then skips.
    std::sort(dirty.begin(), dirty.end(), [](RenderObject* a, RenderObject* b) { return a->depth_ < b->depth_; });
    for (RenderObject* node : dirty) {
      if (!node->needsLayout_ || node->owner_ != this || node->relayoutBoundary_ != node) continue;
      try {
        node->layoutWithoutResize();
      } catch (...) {
        // Left dirty, the object would ignore later markNeedsLayout calls, which return at once in
        // that state.
        node->needsLayout_ = false;
        if (!failure) failure = std::current_exception();
      }
    }
  }
  doingLayout_ = false;
  if (failure) std::rethrow_exception(failure);
}

void PipelineOwner::deferPicture(RenderRepaintBoundary& boundary) {
  const bool first = deferredPictures_.empty();
  deferredPictures_.push_back(&boundary);
  // Called only when the list goes from empty to filled, so once for a batch.
  if (first && onPicturesDeferred) onPicturesDeferred();
}

void PipelineOwner::forgetDeferredPicture(RenderRepaintBoundary& boundary) {
  std::erase(deferredPictures_, &boundary);
}

PipelineOwner::~PipelineOwner() { endPaint(); }

// The ticket is an index, so cancelling blanks the slot instead of erasing it, which would shift
// the others. endPaint empties the list and numbering restarts at 0, so a ticket holds only until
// then.
int PipelineOwner::callAfterNextPaint(RenderObject& object) {
  afterNextPaint_.push_back(&object);
  return int(afterNextPaint_.size()) - 1;
}

void PipelineOwner::cancelAfterNextPaint(int ticket) {
  if (ticket >= 0 && size_t(ticket) < afterNextPaint_.size()) afterNextPaint_[size_t(ticket)] = nullptr;
}

void PipelineOwner::endPaint() {
  // Taken out first, so an object that registers again from framePainted waits for the following
  // paint.
  const std::vector<RenderObject*> waiting = std::exchange(afterNextPaint_, {});
  for (RenderObject* object : waiting)
    if (object) object->framePainted();
}

void PipelineOwner::keepDeferredPictures() {
  // Each boundary leaves the list as it keeps its picture; one that paints for the first time
  // while another is recorded waits for the next call.
  const std::vector<RenderRepaintBoundary*> deferred = deferredPictures_;
  for (RenderRepaintBoundary* boundary : deferred) {
    // An earlier round may have taken this boundary off the list, so the pointer is used only
    // while still listed.
    if (std::find(deferredPictures_.begin(), deferredPictures_.end(), boundary) != deferredPictures_.end())
      boundary->keepDeferredPicture();
  }
}

}  // namespace quillon
