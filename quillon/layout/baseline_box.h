#pragma once

#include "quillon/painting/text_style.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Places its child so that the child's baseline lies `baseline` below its own top; its height
// reaches down to the child's bottom from there.
class RenderBaseline : public RenderProxyBox {
 public:
  RenderBaseline(double baseline, TextBaseline baselineType, std::unique_ptr<RenderBox> child = nullptr);
  void setBaseline(double baseline);
  void setBaselineType(TextBaseline type);
  std::string debugName() const override { return "RenderBaseline"; }

 protected:
  void performLayout() override;

 private:
  double baseline_;
  TextBaseline baselineType_;
};

class Baseline : public SingleChildRenderObjectView {
 public:
  Baseline(double baseline, TextBaseline baselineType, ViewRef child = nullptr, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)),
        baseline(baseline),
        baselineType(baselineType) {}
  double baseline;
  TextBaseline baselineType;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

}  // namespace quillon
