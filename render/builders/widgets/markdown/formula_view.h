#pragma once

#include <string>

#include "quillon/foundation/color.h"
#include "quillon/views/render_object_view.h"

namespace tovik::render {

// A TeX formula typeset in the KaTeX fonts at a font size and colour: on its own line (display)
// or within a line of text, whose baseline it shares.
class FormulaView : public quillon::LeafRenderObjectView {
 public:
  FormulaView(std::string tex, double fontSize, quillon::Color color, bool display, quillon::KeyRef key = nullptr)
      : LeafRenderObjectView(std::move(key)), tex(std::move(tex)), fontSize(fontSize), color(color), display(display) {}
  std::string tex;
  double fontSize;
  quillon::Color color;
  bool display;
  std::unique_ptr<quillon::RenderObject> createRenderObject(quillon::BuildContext& context) const override;
  void updateRenderObject(quillon::BuildContext& context, quillon::RenderObject& renderObject) const override;
};

}  // namespace tovik::render
