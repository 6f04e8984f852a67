/*
 * Sizes a box from an image and its configuration, then draws the image fitted, aligned, sliced or
 * tiled within it. One helper turns constraints into a size for both layout and the intrinsic
 * queries, so the two follow the same rules. Paint works out a source rectangle in pixels and a
 * destination rectangle in the box, then draws under a clip with the canvas state saved and
 * restored.
 */
#include "quillon/rendering/render_image.h"

#include <cmath>

#include "quillon/painting/canvas.h"

namespace quillon {

RenderImage::RenderImage(Image image, ImageConfig config) : image_(std::move(image)), config_(config) {}

void RenderImage::setImage(const Image& image) {
  if (image.sharesPixelsWith(image_)) return;
  const bool sizeChanged = image.size() != image_.size();
  image_ = image;
  // A new image size can affect the box only where a dimension was left open; with both set,
  // repainting is enough.
  if (sizeChanged && (!config_.width || !config_.height)) markNeedsLayout();
  markNeedsPaint();
}

void RenderImage::setConfig(const ImageConfig& config) {
  if (config == config_) return;
  config_ = config;
  markNeedsLayout();
}

Size RenderImage::sizeForConstraints(const BoxConstraints& input) const {
  // The configured width and height are fitted into the incoming constraints, which win on
  // conflict.
  const BoxConstraints c = BoxConstraints::tightFor(config_.width, config_.height).enforce(input);
  if (image_.isNull()) return c.smallest();
  return c.constrainSizeAndAttemptToPreserveAspectRatio(image_.size() / config_.scale);
}

void RenderImage::performLayout() { setSize(sizeForConstraints(constraints())); }

double RenderImage::computeMinIntrinsicWidth(double h) const {
  // An image can shrink, so without a configured dimension it claims no minimum.
  if (!config_.width && !config_.height) return 0;
  return sizeForConstraints(BoxConstraints::tightForFinite(kInfinity, h)).width;
}
double RenderImage::computeMaxIntrinsicWidth(double h) const {
  return sizeForConstraints(BoxConstraints::tightForFinite(kInfinity, h)).width;
}
double RenderImage::computeMinIntrinsicHeight(double w) const {
  if (!config_.width && !config_.height) return 0;
  return sizeForConstraints(BoxConstraints::tightForFinite(w, kInfinity)).height;
}
double RenderImage::computeMaxIntrinsicHeight(double w) const {
  return sizeForConstraints(BoxConstraints::tightForFinite(w, kInfinity)).height;
}

void RenderImage::paint(PaintingContext& context, Offset offset) {
  if (image_.isNull() || size().isEmpty() || config_.opacity <= 0) return;
  Canvas& canvas = context.canvas();
  const Rect box = paintBounds().shift(offset);
  const Size input = image_.size() / config_.scale;
  const BoxFit fit = config_.fit.value_or(config_.centerSlice ? BoxFit::fill : BoxFit::scaleDown);
  const FittedSizes sizes = applyBoxFit(fit, input, box.size());
  // Back from logical units to pixels: 200 pixels at scale 2 count as 100 in the fit, and a source
  // of 100 becomes 200 again.
  const Size sourceSize = sizes.source * config_.scale;
  const bool flip = config_.matchTextDirection && config_.textDirection == TextDirection::rtl;
  Alignment alignment = config_.alignment;
  if (flip) alignment.x = -alignment.x;
  const Offset destOffset = alignment.inscribeOffset(box.size(), sizes.destination);
  const Rect dest = Rect::fromOffsetSize(box.topLeft() + destOffset, sizes.destination);
  const Rect source = Rect::fromOffsetSize(alignment.inscribeOffset(image_.size(), sourceSize), sourceSize);

  Paint paint;
  paint.color = colors::black.withOpacity(config_.opacity);
  paint.filterQuality = config_.filterQuality;
  if (config_.color) paint.colorFilter = ColorFilter::mode(*config_.color, config_.colorBlendMode);
  // Maps each colour channel v to 255 - v and leaves alpha alone, so 200 becomes 55.
  if (config_.invertColors)
    paint.colorFilter = ColorFilter::colorMatrix({-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0});
  canvas.save();
  canvas.clipRect(box);
  // Mirrors about the destination's vertical centre line, so the destination rectangle itself
  // stays in place.
  if (flip) {
    canvas.translate(dest.center().dx, 0);
    canvas.scale(-1, 1);
    canvas.translate(-dest.center().dx, 0);
  }
  if (config_.centerSlice) {
    canvas.drawImageNine(image_, *config_.centerSlice, dest, paint);
  } else if (config_.repeat == ImageRepeat::noRepeat) {
    canvas.drawImageRect(image_, source, dest, paint);
  } else {
    // Tiles laid out from the aligned image in the repeated directions.
    const bool rx = config_.repeat == ImageRepeat::repeat || config_.repeat == ImageRepeat::repeatX;
    const bool ry = config_.repeat == ImageRepeat::repeat || config_.repeat == ImageRepeat::repeatY;
    const double w = dest.width(), h = dest.height();
    // With a box from 0 to 100 and a tile 30 wide at 35, x0 is floor(-35 / 30) = -2 and x1 is
    // ceil(65 / 30) = 3, so five tiles span -25 to 125 and the clip trims the ends.
    const int x0 = rx ? int(std::floor((box.left - dest.left) / w)) : 0;
    const int x1 = rx ? int(std::ceil((box.right - dest.left) / w)) : 1;
    const int y0 = ry ? int(std::floor((box.top - dest.top) / h)) : 0;
    const int y1 = ry ? int(std::ceil((box.bottom - dest.top) / h)) : 1;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) canvas.drawImageRect(image_, source, dest.shift({x * w, y * h}), paint);
  }
  canvas.restore();
}

}  // namespace quillon
