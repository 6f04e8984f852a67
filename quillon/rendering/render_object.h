#pragma once

#include <functional>
#include <utility>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillon/foundation/geometry.h"
#include "quillon/foundation/matrix4.h"

namespace quillon {

class Canvas;
class PipelineOwner;
class RenderObject;
class RenderRepaintBoundary;
struct PointerEvent;

// Data a parent keeps on each child (its offset, flex factor, position…).
struct ParentData {
  virtual ~ParentData() = default;
};

struct HitTestEntry {
  RenderObject* target = nullptr;
  Matrix4 transform;  // from global coordinates to the target's
  // Expires with the target: a pointer's path is kept from its press to its release, and the tree
  // may drop the target in between.
  std::weak_ptr<const void> alive;
};

// The objects under a point, deepest first, each with its transform.
class HitTestResult {
 public:
  void add(RenderObject* target);
  const std::vector<HitTestEntry>& path() const { return path_; }
  // Hit tests `fn` in a coordinate space transformed by `transform` (parent to child).
  bool withTransform(const Matrix4& transform, const std::function<bool()>& fn);
  Matrix4 currentTransform() const;

 private:
  std::vector<HitTestEntry> path_;
  std::vector<Matrix4> transforms_;
};

// Where a render object paints: the canvas of the frame (or of a boundary's picture).
class PaintingContext {
 public:
  explicit PaintingContext(Canvas& canvas) : canvas_(canvas) {}
  Canvas& canvas() { return canvas_; }
  void paintChild(RenderObject& child, Offset offset);

  void pushClipRect(const Rect& clip, const std::function<void()>& painter);
  void pushOpacity(int alpha, const std::function<void()>& painter);
  // As above, with the layer no larger than `bounds`: a layer is a surface of its own.
  void pushOpacity(int alpha, const Rect& bounds, const std::function<void()>& painter);
  void pushTransform(const Matrix4& transform, const std::function<void()>& painter);

  // An opacity handed to the child painted next, which folds it into its own layer: layers
  // directly inside each other are one layer with the product of their opacities.
  void deferOpacity(double opacity) { deferredOpacity_ *= opacity; }
  double takeDeferredOpacity() { return std::exchange(deferredOpacity_, 1.0); }

 private:
  Canvas& canvas_;
  double deferredOpacity_ = 1.0;
};

// A node of the render tree: it owns its children, lays out, paints and hit tests.
class RenderObject {
 public:
  RenderObject();
  virtual ~RenderObject();
  RenderObject(const RenderObject&) = delete;
  RenderObject& operator=(const RenderObject&) = delete;

  RenderObject* parent() const { return parent_; }
  ParentData* parentData() const { return parentData_.get(); }
  // Set by the parent when it adopts this object.
  void setParentData(std::unique_ptr<ParentData> data) { parentData_ = std::move(data); }
  PipelineOwner* owner() const { return owner_; }
  bool attached() const { return owner_ != nullptr; }
  int depth() const { return depth_; }

  virtual void attach(PipelineOwner& owner);
  virtual void detach();
  virtual void visitChildren(const std::function<void(RenderObject&)>& visitor) const = 0;

  // Layout.
  bool needsLayout() const { return needsLayout_; }
  void markNeedsLayout();
  // Whether this object's size depends on its constraints only.
  virtual bool sizedByParent() const { return false; }
  RenderObject* relayoutBoundary() const { return relayoutBoundary_; }
  // Runs a callback during layout that may add or remove children (children built during layout).
  void invokeLayoutCallback(const std::function<void()>& callback);
  // Lays out this object again from its last constraints (used by the owner for relayout boundaries).
  void layoutWithoutResize();

  // Painting.
  bool needsPaint() const { return needsPaint_; }
  void markNeedsPaint();
  // As markNeedsPaint, for a change that shows only inside `frameArea` (in the frame's pixels): a
  // frame that has nothing else to draw again paints that area alone.
  void markNeedsPaintWithin(const Rect& frameArea);
  virtual bool isRepaintBoundary() const { return false; }
  // The area of the frame (in its pixels) that this object clipped its own painting and its
  // subtree's to at the last paint, while it still holds: a change inside it shows nowhere else.
  // None for objects that do not clip, or when the last paint did not paint them.
  virtual std::optional<Rect> clippedFrameArea() const { return std::nullopt; }
  // The same for a change of this object itself: none unless what it paints after the change
  // still shows inside the area it clipped to (a change of the clip itself may reach beyond it).
  virtual std::optional<Rect> clippedFrameAreaForOwnChange() const { return std::nullopt; }
  virtual void paint(PaintingContext& context, Offset offset) = 0;
  // The transform from this object's coordinates to the parent's, as applied to `child`.
  virtual void applyPaintTransform(const RenderObject& child, Matrix4& transform) const;
  // Transform from this object's coordinates to `ancestor`'s (to the root when null).
  Matrix4 getTransformTo(const RenderObject* ancestor) const;

  // Pointer events delivered after a hit test found this object.
  virtual void handleEvent(const PointerEvent& event, const HitTestEntry& entry);
  // A token that expires when this object goes; made the first time a hit test finds it.
  std::weak_ptr<const void> aliveToken();

  virtual std::string debugName() const = 0;

 protected:
  // Takes ownership of a child: sets its parent, parent data and attachment.
  void adoptChild(RenderObject& child);
  void dropChild(RenderObject& child);
  virtual void setupParentData(RenderObject& child) { (void)child; }
  // Subclasses run this from layout() to record constraints-driven state.
  void layoutImpl(bool parentUsesSize, bool constraintsChanged, bool constraintsTight);
  virtual void performResize() {}
  virtual void performLayout() = 0;
  void markParentNeedsLayout();
  // Called once the next frame asked for with PipelineOwner::callAfterNextPaint has been painted.
  virtual void framePainted() {}

  friend class PipelineOwner;
  friend class PaintingContext;

 private:
  RenderObject* parent_ = nullptr;
  PipelineOwner* owner_ = nullptr;
  std::unique_ptr<ParentData> parentData_;
  std::shared_ptr<const void> aliveToken_;
  int depth_ = 0;
  bool needsLayout_ = true;
  bool needsPaint_ = true;
  RenderObject* relayoutBoundary_ = nullptr;
};

// Keeps the render tree's dirty lists and runs layout and paint.
class PipelineOwner {
 public:
  PipelineOwner() = default;
  // Those still waiting for a paint stop waiting.
  ~PipelineOwner();
  PipelineOwner(const PipelineOwner&) = delete;
  PipelineOwner& operator=(const PipelineOwner&) = delete;
  std::function<void()> onNeedVisualUpdate;

  void setRootNode(RenderObject* root);
  RenderObject* rootNode() const { return root_; }

  void flushLayout();
  // Clears the paint flags below the root; painting itself happens into the view's canvas.
  void requestVisualUpdate() {
    if (onNeedVisualUpdate) onNeedVisualUpdate();
  }
  bool debugDoingLayout() const { return doingLayout_; }
  bool hasDirtyLayout() const { return !nodesNeedingLayout_.empty(); }
  bool needsPaint() const { return needsPaint_; }
  void clearNeedsPaint() { needsPaint_ = false; }

  // What the next paint has to draw again: the area of the frame (in its pixels) that the
  // changes since the last paint were confined to, or none when it is the whole frame (also
  // when nothing said where it changed).
  std::optional<Rect> repaintArea() const { return repaintWhole_ ? std::nullopt : repaintArea_; }
  // Called as a paint begins: the changes noted from now on belong to the next one. `part` when
  // it paints only the area changed, over the frame painted before.
  void beginPaint(bool part = false) {
    paintsPart_ = part;
    repaintWhole_ = false;
    repaintArea_.reset();
    ++paintsBegun_;
  }
  // Which paint is under way, or was the last one: a painting remembered from it still shows.
  int paintsBegun() const { return paintsBegun_; }
  // Whether the paint under way (or the last one) paints part of the frame only: what lies
  // outside its clip still shows.
  bool paintsPart() const { return paintsPart_; }

  // Repaint boundaries painted for the first time are painted directly where the host can keep
  // their pictures after the frame is shown: it sets this, and is asked when a frame has left
  // pictures to keep, to call `keepDeferredPictures` once it is idle. Without it a boundary
  // records its picture as it paints.
  std::function<void()> onPicturesDeferred;
  bool defersPictures() const { return bool(onPicturesDeferred); }
  void deferPicture(RenderRepaintBoundary& boundary);
  void forgetDeferredPicture(RenderRepaintBoundary& boundary);
  // Records the deferred pictures of the boundaries that have not changed since they were painted.
  void keepDeferredPictures();

  // Followers paint where their leader is, wherever that is in the tree: while one is attached, a
  // change inside a clipped area may move what shows outside it, and every change repaints the
  // whole frame.
  void noteFollowerAttached(bool attached) { followersAttached_ += attached ? 1 : -1; }
  // `object` hears through framePainted once the next frame has been painted; the number
  // returned lets it withdraw, as it goes, with cancelAfterNextPaint.
  int callAfterNextPaint(RenderObject& object);
  void cancelAfterNextPaint(int ticket);
  // Called as a paint ends.
  void endPaint();

  // Counts of performLayout and paint calls and of transforms to an ancestor asked of its
  // objects (each walks the tree up), for tests and benchmarks.
  int layoutCount = 0;
  int paintCount = 0;
  int transformCount = 0;

 private:
  friend class RenderObject;
  RenderObject* root_ = nullptr;
  std::vector<RenderObject*> nodesNeedingLayout_;
  bool doingLayout_ = false;
  bool needsPaint_ = true;
  bool repaintWhole_ = true;
  std::optional<Rect> repaintArea_;
  int paintsBegun_ = 0;
  int followersAttached_ = 0;
  bool paintsPart_ = false;
  std::vector<RenderRepaintBoundary*> deferredPictures_;
  // Null where an object withdrew.
  std::vector<RenderObject*> afterNextPaint_;
};

}  // namespace quillon
