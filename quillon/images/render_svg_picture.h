#pragma once

#include <optional>

#include "quillon/foundation/alignment.h"
#include "quillon/painting/box_fit.h"
#include "quillon/painting/svg_picture.h"
#include "quillon/rendering/render_box.h"

namespace quillon {

struct SvgLayoutConfig {
  std::optional<double> width;
  std::optional<double> height;
  BoxFit fit = BoxFit::contain;
  Alignment alignment = Alignment::center();
  // Nothing of the drawing shows outside the box.
  bool clipToBox = true;
  bool operator==(const SvgLayoutConfig&) const = default;
};

// Paints an SVG document fitted and aligned within its box, sized like an image of the document's size.
class RenderSvgPicture : public RenderBox {
 public:
  explicit RenderSvgPicture(std::optional<SvgPicture> picture = {}, SvgLayoutConfig config = {});
  void setPicture(std::optional<SvgPicture> picture);
  void setConfig(const SvgLayoutConfig& config);
  const SvgLayoutConfig& config() const { return config_; }
  bool hasPicture() const { return picture_.has_value(); }
  // Where the document is drawn, relative to the box.
  Rect pictureRect() const;
  void visitChildren(const std::function<void(RenderObject&)>&) const override {}
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestSelf(Offset) override { return true; }
  std::string debugName() const override { return "RenderSvgPicture"; }

 protected:
  void performLayout() override;

 private:
  std::optional<SvgPicture> picture_;
  SvgLayoutConfig config_;
};

}  // namespace quillon
