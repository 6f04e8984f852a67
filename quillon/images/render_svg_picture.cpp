#include "quillon/images/render_svg_picture.h"

#include "quillon/painting/canvas.h"

namespace quillon {

RenderSvgPicture::RenderSvgPicture(std::optional<SvgPicture> picture, SvgLayoutConfig config)
    : picture_(std::move(picture)), config_(config) {}

void RenderSvgPicture::setPicture(std::optional<SvgPicture> picture) {
  picture_ = std::move(picture);
  markNeedsLayout();
}

void RenderSvgPicture::setConfig(const SvgLayoutConfig& config) {
  if (config == config_) return;
  config_ = config;
  markNeedsLayout();
}

void RenderSvgPicture::performLayout() {
  const BoxConstraints c = BoxConstraints::tightFor(config_.width, config_.height).enforce(constraints());
  if (!picture_ || picture_->intrinsicSize().isEmpty()) {
    setSize(c.smallest());
    return;
  }
  setSize(c.constrainSizeAndAttemptToPreserveAspectRatio(picture_->intrinsicSize()));
}

Rect RenderSvgPicture::pictureRect() const {
  if (!picture_) return Rect::fromLTWH(0, 0, 0, 0);
  const Size input = picture_->intrinsicSize();
  if (input.isEmpty()) return Rect::fromLTWH(0, 0, 0, 0);
  const FittedSizes sizes = applyBoxFit(config_.fit, input, size());
  return Rect::fromOffsetSize(config_.alignment.inscribeOffset(size(), sizes.destination), sizes.destination);
}

void RenderSvgPicture::paint(PaintingContext& context, Offset offset) {
  if (!picture_ || size().isEmpty()) return;
  Canvas& canvas = context.canvas();
  canvas.save();
  if (config_.clipToBox) canvas.clipRect(Rect::fromOffsetSize(offset, size()));
  picture_->paint(canvas, pictureRect().shift(offset));
  canvas.restore();
}

}  // namespace quillon
