/*
 * Declares an image box and the settings that steer its size, fit and drawing. The whole
 * configuration is compared and replaced at once, and a change to it triggers a new layout, while
 * a new image of the same size needs only paint. The object has no children, so visiting them does
 * nothing.
 */
#pragma once

#include <optional>

#include "quillon/foundation/alignment.h"
#include "quillon/painting/box_fit.h"
#include "quillon/painting/image.h"
#include "quillon/painting/paint.h"
#include "quillon/rendering/render_box.h"

namespace quillon {

enum class ImageRepeat { noRepeat, repeat, repeatX, repeatY };

struct ImageConfig {
  // An unset dimension is derived from the image and the constraints.
  std::optional<double> width;
  std::optional<double> height;
  // Image pixels per logical unit; the image size is divided by it, so it must not be 0.
  double scale = 1;
  std::optional<Color> color;
  BlendMode colorBlendMode = BlendMode::srcIn;
  // When unset, paint picks fill with a centerSlice and scaleDown without one.
  std::optional<BoxFit> fit;
  Alignment alignment = Alignment::center();
  ImageRepeat repeat = ImageRepeat::noRepeat;
  std::optional<Rect> centerSlice;
  double opacity = 1;
  FilterQuality filterQuality = FilterQuality::medium;
  bool matchTextDirection = false;
  TextDirection textDirection = TextDirection::ltr;
  bool invertColors = false;
  bool operator==(const ImageConfig&) const = default;
};

// Paints a raster image within its box, sized by the image, by width/height, or by the constraints.
class RenderImage : public RenderBox {
 public:
  explicit RenderImage(Image image = {}, ImageConfig config = {});
  void setImage(const Image& image);
  void setConfig(const ImageConfig& config);
  const Image& image() const { return image_; }
  void visitChildren(const std::function<void(RenderObject&)>&) const override {}
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestSelf(Offset) override { return true; }
  std::string debugName() const override { return "RenderImage"; }

 protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;

 private:
  Size sizeForConstraints(const BoxConstraints& c) const;
  Image image_;
  ImageConfig config_;
};

}  // namespace quillon
