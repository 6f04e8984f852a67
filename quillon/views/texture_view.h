#pragma once

#include "quillon/services/texture_registrar.h"
#include "quillon/painting/paint.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Shows a registered texture stretched over the whole box, repainting when a frame arrives.
class RenderTextureBox : public RenderBox {
 public:
  RenderTextureBox(TextureRegistrar& registrar, int64_t textureId, FilterQuality quality);
  void setTextureId(int64_t id);
  void visitChildren(const std::function<void(RenderObject&)>&) const override {}
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestSelf(Offset) override { return true; }
  void attach(PipelineOwner& owner) override;
  void detach() override;
  std::string debugName() const override { return "RenderTextureBox"; }

 protected:
  bool sizedByParent() const override { return true; }
  Size computeSizeForConstraints(const BoxConstraints& c) const override { return c.biggest(); }
  void performLayout() override {}

 private:
  TextureRegistrar& registrar_;
  int64_t textureId_;
  FilterQuality quality_;
  ListenerHandle listener_;
};

class Texture : public LeafRenderObjectView {
 public:
  Texture(TextureRegistrar& registrar, int64_t textureId, FilterQuality quality = FilterQuality::low, KeyRef key = nullptr)
      : LeafRenderObjectView(std::move(key)), registrar(registrar), textureId(textureId), quality(quality) {}
  TextureRegistrar& registrar;
  int64_t textureId;
  FilterQuality quality;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

}  // namespace quillon
