#include "render/builders/widgets/flex/backface_culled.h"

#include <cmath>

namespace tovik::render {

bool backfaceVisible(const quillon::Matrix4& transformToRoot) {
  const double z = transformToRoot.at(2, 2);
  return !std::isnan(z) && z >= 0;
}

void RenderBackfaceCulled::paint(quillon::PaintingContext& context, quillon::Offset offset) {
  // Decided at every paint, so an animated ancestor turns the child on and off as it flips.
  if (!backfaceVisible(getTransformTo(nullptr))) return;
  quillon::RenderProxyBox::paint(context, offset);
}

std::unique_ptr<quillon::RenderObject> BackfaceCulled::createRenderObject(quillon::BuildContext&) const {
  return std::make_unique<RenderBackfaceCulled>();
}

}  // namespace tovik::render
