/*
 * Turns a TovikBoxDecoration into a toolkit decoration once the box size, reading direction and
 * image resolver are known; fields that depend on none of these are copied unchanged.
 */
#include "render/values/borders/tovik_box_decoration.h"

namespace tovik::render {

quillon::BoxDecoration TovikBoxDecoration::resolve(quillon::Size size, quillon::TextDirection direction,
                                                   const TovikImageResolver& images) const {
  quillon::BoxDecoration result;
  result.color = color;
  if (border) result.border = border->resolve(direction);
  result.borderRadius = borderRadius;
  result.boxShadow = boxShadow;
  // The gradient rectangle starts at 0, 0, so it fits a canvas already moved to the box.
  if (gradient)
    result.gradient = gradient->resolve(quillon::Rect::fromLTWH(0, 0, size.width, size.height), direction);
  if (image) result.image = images.resolve(*image, direction);
  result.backgroundBlendMode = backgroundBlendMode;
  result.shape = shape;
  return result;
}

}  // namespace tovik::render
