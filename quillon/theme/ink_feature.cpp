#include "quillon/theme/ink_feature.h"

#include <algorithm>

#include "quillon/painting/canvas.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

InkFeature::~InkFeature() = default;

void InkFeature::dispose() {
  if (disposed_) return;
  // The feature may be calling from its own animation: it is dropped later, when painting.
  repaint();
  disposed_ = true;
}

void InkFeature::repaint() {
  // Once disposed, the box may be gone with its owner while the feature's animation still ticks:
  // the paint that drops the feature was asked for when it was disposed.
  if (disposed_) return;
  // A feature whose box has left the tree shows nowhere: the layer drops it at its next paint.
  if (!referenceBox_->attached()) return;
  const PipelineOwner* owner = controller_->owner();
  if (owner && paintedArea_ && paintedIn_ == owner->paintsBegun())
    return controller_->markNeedsPaintWithin(*paintedArea_);
  controller_->markNeedsPaint();
}

RenderInkFeatures::~RenderInkFeatures() {
  for (auto& f : features_)
    if (f->onRemoved) f->onRemoved();
}

InkFeature* RenderInkFeatures::addInkFeature(std::unique_ptr<InkFeature> feature) {
  features_.push_back(std::move(feature));
  markNeedsPaint();
  return features_.back().get();
}

void RenderInkFeatures::dropDisposed() {
  auto done = std::stable_partition(features_.begin(), features_.end(), [](const auto& f) { return !f->disposed(); });
  std::vector<std::unique_ptr<InkFeature>> gone;
  std::move(done, features_.end(), std::back_inserter(gone));
  features_.erase(done, features_.end());
  for (auto& f : gone)
    if (f->onRemoved) f->onRemoved();
}

void RenderInkFeatures::paint(PaintingContext& context, Offset offset) {
  dropDisposed();
  if (!features_.empty()) {
    Canvas& canvas = context.canvas();
    canvas.save();
    canvas.translate(offset.dx, offset.dy);
    canvas.clipRect(Rect::fromOffsetSize({}, size()));
    for (auto& f : features_) {
      if (!f->referenceBox().attached()) continue;
      const Matrix4 transform = f->referenceBox().getTransformTo(this);
      f->paintFeature(canvas, transform);
      canvas.save();
      canvas.transform(transform);
      f->paintedArea_ = canvas.frameAreaOf(f->paintBounds());
      canvas.restore();
      f->paintedIn_ = owner() ? owner()->paintsBegun() : -1;
    }
    canvas.restore();
  }
  RenderProxyBox::paint(context, offset);
}

RenderInkFeatures* RenderInkFeatures::of(const Element& context) {
  for (const Element* e = &context; e; e = e->parent()) {
    auto* r = dynamic_cast<const RenderObjectElement*>(e);
    if (!r) continue;
    if (auto* ink = dynamic_cast<RenderInkFeatures*>(r->renderObject())) return ink;
  }
  return nullptr;
}

}  // namespace quillon
