#pragma once

#include <optional>
#include <string>

#include "quillon/foundation/color.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Stands in an enclosing selection area's selection as one piece, selected whole or not at all,
// and copied as `text`: a picture drawn without text of its own, such as a typeset formula, whose
// source is what a copy should carry.
class SelectionAtom : public SingleChildRenderObjectView {
 public:
  SelectionAtom(std::string text, ViewRef child, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), text(std::move(text)) {}
  std::string text;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& renderObject) const override;
};

class RenderSelectionAtom : public RenderProxyBox {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  // Absent: not selected. Painted over the child, as a text's selection is painted behind its glyphs.
  void setSelected(std::optional<Color> color);
  bool selected() const { return selected_.has_value(); }
  void paint(PaintingContext& context, Offset offset) override;
  std::string debugName() const override { return "RenderSelectionAtom"; }

 private:
  std::string text_;
  std::optional<Color> selected_;
};

}  // namespace quillon
