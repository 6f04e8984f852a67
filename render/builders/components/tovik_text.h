#pragma once

// `*Text`: one text laid out between the constraints' widths; its layout object is kept and may
// be handed over to a rebuilt text component.

#include <memory>

#include "quillon/foundation/color.h"
#include "render/pipeline/canvas/tovik_component.h"
#include "render/pipeline/params/tovik_params.h"

namespace quillon {
class Paragraph;
}

namespace tovik::render {

class TovikText : public TovikLeafComponent,
                  public TovikStateMixin,
                  public TovikLayoutMixin,
                  public TovikPaintingMixin {
 public:
  explicit TovikText(TovikParamsPtr params);
  ~TovikText() override;
  std::string typeName() const override { return "TovikText"; }

  TovikLayoutResult layout(const quillon::BoxConstraints& constraints) override;
  void paint(quillon::PaintingContext& context, const TovikEdgeInsets& area, quillon::Size size) override;
  void disposeState() override;
  void takeStateFrom(TovikStateMixin& previous) override;
  bool hasTextLayout() const { return paragraph_ != nullptr; }

 private:
  TovikParamsPtr params_;
  std::unique_ptr<quillon::Paragraph> paragraph_;
  std::string laidOutText_;
  quillon::Color laidOutColor_;
  quillon::Size size_;
};

}  // namespace tovik::render
