#pragma once

#include <functional>

#include "quillon/painting/blend_mode.h"
#include "quillon/painting/gradient.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Paints its child, then the gradient made for the child's bounds over it with `blendMode`, so
// that the gradient masks the child (modulate: the child shows where the gradient is opaque).
class ShaderMask : public SingleChildRenderObjectView {
 public:
  using ShaderCallback = std::function<Gradient(const Rect& bounds)>;
  ShaderMask(ShaderCallback shaderCallback, ViewRef child, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), shaderCallback(std::move(shaderCallback)) {}
  ShaderCallback shaderCallback;
  BlendMode blendMode = BlendMode::modulate;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

}  // namespace quillon
