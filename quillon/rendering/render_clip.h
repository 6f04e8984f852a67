/*
 * Declares boxes that cut off their child's painting and hit testing at a shape. The base class
 * does the work in paint and hitTest, and asks the subclass for the shape through clipPath each
 * time. It also remembers where on the frame the last clip fell, so that clippedFrameArea can
 * answer while that paint is still the latest one. Changing a clip setting asks for a repaint,
 * never a layout, because the shape does not affect the box's size.
 */
#pragma once

#include <functional>

#include "quillon/painting/box_decoration.h"
#include "quillon/painting/vector_path.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_stack.h"

namespace quillon {

// Clips its child to a shape computed from its size; points outside the shape do not hit.
class RenderClipBase : public RenderProxyBox {
 public:
  void setClipBehavior(Clip c);
  Clip clipBehavior() const { return clip_; }
  // Forgets the recorded area first, so a paint without a child or with Clip::none leaves none
  // behind.
  void paint(PaintingContext& context, Offset offset) override;
  // The shape can only narrow the hit area, since a point inside it must still pass the ordinary
  // box test. Clip::none skips the shape test.
  bool hitTest(HitTestResult& result, Offset position) override;
  std::optional<Rect> clippedFrameArea() const override;

 protected:
  RenderClipBase(Clip clip, std::unique_ptr<RenderBox> child) : RenderProxyBox(std::move(child)), clip_(clip) {}
  // The path is in this box's own coordinates; paint shifts it by the paint offset and hitTest
  // uses it as it is. It may read size(), so it needs a finished layout.
  virtual Path clipPath() const = 0;

 private:
  Clip clip_;
  // Where the last paint that painted this clipped it on the frame, and which paint.
  std::optional<Rect> clippedFrameArea_;
  // Compared with the owner's paint count; -1 records a paint made without an owner.
  int clippedIn_ = -1;
};

class RenderClipRect : public RenderClipBase {
 public:
  using Clipper = std::function<Rect(Size)>;
  // Defaults to a hard edge, while the other shapes here default to anti-aliasing.
  explicit RenderClipRect(Clipper clipper = {}, Clip clip = Clip::hardEdge, std::unique_ptr<RenderBox> child = nullptr);
  void setClipper(Clipper clipper);
  std::string debugName() const override { return "RenderClipRect"; }

 protected:
  Path clipPath() const override;

 private:
  // When empty, the whole box is the clip.
  Clipper clipper_;
};

class RenderClipRRect : public RenderClipBase {
 public:
  explicit RenderClipRRect(BorderRadius radius = {}, Clip clip = Clip::antiAlias,
                           std::unique_ptr<RenderBox> child = nullptr);
  // An equal radius returns early without a repaint.
  void setBorderRadius(const BorderRadius& r);
  std::string debugName() const override { return "RenderClipRRect"; }

 protected:
  Path clipPath() const override;

 private:
  BorderRadius radius_;
};

// Clips to the ellipse inscribed in the box.
class RenderClipOval : public RenderClipBase {
 public:
  explicit RenderClipOval(Clip clip = Clip::antiAlias, std::unique_ptr<RenderBox> child = nullptr)
      : RenderClipBase(clip, std::move(child)) {}
  std::string debugName() const override { return "RenderClipOval"; }

 protected:
  Path clipPath() const override;
};

class RenderClipPath : public RenderClipBase {
 public:
  using Clipper = std::function<Path(Size)>;
  explicit RenderClipPath(Clipper clipper, Clip clip = Clip::antiAlias, std::unique_ptr<RenderBox> child = nullptr);
  // Asks for a repaint on every call, even with the same clipper, since two std::function objects
  // cannot be compared.
  void setClipper(Clipper clipper);
  std::string debugName() const override { return "RenderClipPath"; }

 protected:
  Path clipPath() const override;

 private:
  Clipper clipper_;
};

}  // namespace quillon
