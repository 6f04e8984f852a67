#pragma once

#include <optional>

#include "quillon/foundation/matrix4.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// The separate transform attributes of a `Transform` element.
struct TovikTransformParts {
  std::optional<double> translateX, translateY, translateZ;
  std::optional<double> perspective;
  std::optional<double> rotateX, rotateY, rotate;
  std::optional<double> scale, scaleX, scaleY;
  bool flipX = false;
  bool flipY = false;
  bool operator==(const TovikTransformParts&) const = default;
};

// Translation × perspective × rotations about x, y, z × scale × flip; nothing when no part is given.
std::optional<quillon::Matrix4> composeTransform(const TovikTransformParts& parts);

class TovikTransformBuilder : public TovikWidgetBuilder {
 public:
  TovikTransformBuilder() : TovikWidgetBuilder("Transform") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
