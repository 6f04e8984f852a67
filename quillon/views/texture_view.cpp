#include "quillon/views/texture_view.h"

#include <cmath>

#include "quillon/painting/canvas.h"

namespace quillon {

RenderTextureBox::RenderTextureBox(TextureRegistrar& registrar, int64_t textureId, FilterQuality quality)
    : registrar_(registrar), textureId_(textureId), quality_(quality) {}

void RenderTextureBox::setTextureId(int64_t id) {
  if (id == textureId_) return;
  textureId_ = id;
  markNeedsPaint();
}

void RenderTextureBox::attach(PipelineOwner& owner) {
  RenderBox::attach(owner);
  listener_ = registrar_.addFrameListener([this] { markNeedsPaint(); });
}

void RenderTextureBox::detach() {
  listener_.reset();
  RenderBox::detach();
}

void RenderTextureBox::paint(PaintingContext& context, Offset offset) {
  if (size().isEmpty()) return;
  const double ratio = context.canvas().devicePixelRatio();
  const Image frame = registrar_.frameOf(textureId_, size_t(std::ceil(size().width * ratio)),
                                         size_t(std::ceil(size().height * ratio)));
  if (frame.isNull()) return;
  Paint paint;
  paint.filterQuality = quality_;
  context.canvas().drawImageRect(frame, Rect::fromLTWH(0, 0, frame.width(), frame.height()),
                                 paintBounds().shift(offset), paint);
}

std::unique_ptr<RenderObject> Texture::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderTextureBox>(registrar, textureId, quality);
}

void Texture::updateRenderObject(BuildContext&, RenderObject& r) const { static_cast<RenderTextureBox&>(r).setTextureId(textureId); }

}  // namespace quillon
