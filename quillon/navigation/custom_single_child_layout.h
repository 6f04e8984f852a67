/*
 * Lets callers write a one-child layout as a delegate instead of a render object. The view passes
 * the delegate to its render box, which asks it for the box's size, then the child's constraints,
 * then the child's position. A replaced delegate causes a new layout only when it differs in type
 * or says so.
 */
#pragma once

#include <memory>

#include "quillon/rendering/render_box.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Decides the size of a box, the constraints of its one child and where the child goes.
class SingleChildLayoutDelegate {
 public:
  virtual ~SingleChildLayoutDelegate() = default;
  virtual Size getSize(const BoxConstraints& constraints) const { return constraints.biggest(); }
  // The box passes tight constraints of its own size, so by default the child fills it; override
  // this to let the child be smaller.
  virtual BoxConstraints getConstraintsForChild(const BoxConstraints& constraints) const { return constraints; }
  virtual Offset getPositionForChild(Size size, Size childSize) const { (void)size, (void)childSize; return {}; }
  // Whether a new delegate lays out differently from `old`.
  virtual bool shouldRelayout(const SingleChildLayoutDelegate& old) const = 0;
};

class RenderCustomSingleChildLayoutBox : public RenderProxyBox {
 public:
  explicit RenderCustomSingleChildLayoutBox(std::shared_ptr<const SingleChildLayoutDelegate> delegate)
      : delegate_(std::move(delegate)) {}
  void setDelegate(std::shared_ptr<const SingleChildLayoutDelegate> delegate);
  std::string debugName() const override { return "RenderCustomSingleChildLayoutBox"; }

 protected:
  void performLayout() override;

 private:
  // Must not be null when layout runs, as performLayout dereferences it.
  std::shared_ptr<const SingleChildLayoutDelegate> delegate_;
};

class CustomSingleChildLayout : public SingleChildRenderObjectView {
 public:
  CustomSingleChildLayout(std::shared_ptr<const SingleChildLayoutDelegate> delegate, ViewRef child, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), delegate(std::move(delegate)) {}
  std::shared_ptr<const SingleChildLayoutDelegate> delegate;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override {
    return std::make_unique<RenderCustomSingleChildLayoutBox>(delegate);
  }
  void updateRenderObject(BuildContext&, RenderObject& r) const override {
    // The render object is kept across updates; setDelegate decides whether it needs a new layout.
    static_cast<RenderCustomSingleChildLayoutBox&>(r).setDelegate(delegate);
  }
};

}  // namespace quillon
