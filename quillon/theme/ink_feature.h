#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "quillon/foundation/matrix4.h"
#include "quillon/rendering/render_box.h"

namespace quillon {

class Canvas;
class Element;
class RenderInkFeatures;

// Something drawn on a material's ink layer for a box inside it (a splash, a highlight).
class InkFeature {
 public:
  InkFeature(RenderInkFeatures& controller, RenderBox& referenceBox) : controller_(&controller), referenceBox_(&referenceBox) {}
  virtual ~InkFeature();
  InkFeature(const InkFeature&) = delete;
  InkFeature& operator=(const InkFeature&) = delete;

  // Draws in the reference box's coordinates, given the transform from them to the canvas.
  virtual void paintFeature(Canvas& canvas, const Matrix4& transform) = 0;
  // Where the feature may paint, in the reference box's coordinates.
  virtual Rect paintBounds() const { return Rect::fromOffsetSize({}, referenceBox_->size()); }
  // Removed from the layer at its next paint.
  void dispose();
  bool disposed() const { return disposed_; }
  RenderBox& referenceBox() const { return *referenceBox_; }
  // Called when the layer lets go of the feature.
  std::function<void()> onRemoved;

 protected:
  RenderInkFeatures& controller() const { return *controller_; }
  // Paints the feature again: only where it painted at the last paint, while that paint is the
  // latest and so the box cannot have moved since; otherwise the whole layer.
  void repaint();

 private:
  friend class RenderInkFeatures;
  RenderInkFeatures* controller_;
  RenderBox* referenceBox_;
  bool disposed_ = false;
  std::optional<Rect> paintedArea_;
  int paintedIn_ = -1;
};

// The ink layer of a material: paints its features above the material's colour and below the
// content.
class RenderInkFeatures : public RenderProxyBox {
 public:
  ~RenderInkFeatures() override;
  // Takes `feature` onto the layer; the returned pointer stays valid until onRemoved is called.
  InkFeature* addInkFeature(std::unique_ptr<InkFeature> feature);
  int featureCount() const { return int(features_.size()); }
  bool absorbHitTest = true;
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestSelf(Offset) override { return absorbHitTest; }
  std::string debugName() const override { return "RenderInkFeatures"; }
  // The ink layer of the nearest material around `context`, or null.
  static RenderInkFeatures* of(const Element& context);

 private:
  void dropDisposed();
  std::vector<std::unique_ptr<InkFeature>> features_;
};

}  // namespace quillon
