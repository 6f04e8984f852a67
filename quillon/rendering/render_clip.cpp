#include "quillon/rendering/render_clip.h"

#include "quillon/painting/canvas.h"

namespace quillon {

void RenderClipBase::setClipBehavior(Clip c) {
  if (c == clip_) return;
  clip_ = c;
  markNeedsPaint();
}

void RenderClipBase::paint(PaintingContext& context, Offset offset) {
  clippedFrameArea_.reset();
  if (!child()) return;
  if (clip_ == Clip::none) return RenderProxyBox::paint(context, offset);
  Canvas& canvas = context.canvas();
  const Path clip = clipPath().shift(offset);
  clippedFrameArea_ = canvas.frameAreaOf(clip.getBounds());
  clippedIn_ = owner() ? owner()->paintsBegun() : -1;
  canvas.save();
  canvas.clipPath(clip, clip_ == Clip::hardEdge ? ClipAntiAlias::hardEdge : ClipAntiAlias::antiAlias);
  if (clip_ == Clip::antiAliasWithSaveLayer) canvas.saveLayer(paintBounds().shift(offset), Paint());
  RenderProxyBox::paint(context, offset);
  if (clip_ == Clip::antiAliasWithSaveLayer) canvas.restore();
  canvas.restore();
}

std::optional<Rect> RenderClipBase::clippedFrameArea() const {
  // Only while no paint has happened since without painting it, so it still shows there.
  if (!owner() || clippedIn_ != owner()->paintsBegun() || clip_ == Clip::none) return std::nullopt;
  return clippedFrameArea_;
}

bool RenderClipBase::hitTest(HitTestResult& result, Offset position) {
  if (clip_ != Clip::none && !clipPath().contains(position)) return false;
  return RenderProxyBox::hitTest(result, position);
}

RenderClipRect::RenderClipRect(Clipper clipper, Clip clip, std::unique_ptr<RenderBox> child)
    : RenderClipBase(clip, std::move(child)), clipper_(std::move(clipper)) {}

void RenderClipRect::setClipper(Clipper clipper) {
  // A clipper is a function of the size: a new one that gives the same rectangle at the current
  // size clips the same until the size changes, which lays out and repaints anyway. So a rebuild
  // with an equal clipper leaves a repaint boundary's kept picture alone.
  const bool same = hasSize() && clipper_ && clipper && clipper_(size()) == clipper(size());
  clipper_ = std::move(clipper);
  if (!same) markNeedsPaint();
}

Path RenderClipRect::clipPath() const {
  Path p;
  p.addRect(clipper_ ? clipper_(size()) : paintBounds());
  return p;
}

RenderClipRRect::RenderClipRRect(BorderRadius radius, Clip clip, std::unique_ptr<RenderBox> child)
    : RenderClipBase(clip, std::move(child)), radius_(radius) {}

void RenderClipRRect::setBorderRadius(const BorderRadius& r) {
  if (r == radius_) return;
  radius_ = r;
  markNeedsPaint();
}

Path RenderClipRRect::clipPath() const {
  Path p;
  p.addRRect(radius_.toRRect(paintBounds()));
  return p;
}

Path RenderClipOval::clipPath() const {
  Path p;
  p.addOval(paintBounds());
  return p;
}

RenderClipPath::RenderClipPath(Clipper clipper, Clip clip, std::unique_ptr<RenderBox> child)
    : RenderClipBase(clip, std::move(child)), clipper_(std::move(clipper)) {}

void RenderClipPath::setClipper(Clipper clipper) {
  clipper_ = std::move(clipper);
  markNeedsPaint();
}

Path RenderClipPath::clipPath() const {
  if (clipper_) return clipper_(size());
  Path p;
  p.addRect(paintBounds());
  return p;
}

}  // namespace quillon
