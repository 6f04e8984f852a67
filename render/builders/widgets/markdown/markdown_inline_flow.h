#pragma once

#include "quillon/views/render_object_view.h"

namespace tovik::render {

// Words and formulas set as a line of text: left to right, wrapping onto further lines, each
// line's children standing on one baseline.
class MarkdownInlineFlow : public quillon::MultiChildRenderObjectView {
 public:
  explicit MarkdownInlineFlow(quillon::ViewList children, quillon::KeyRef key = nullptr)
      : MultiChildRenderObjectView(std::move(children), std::move(key)) {}
  std::unique_ptr<quillon::RenderObject> createRenderObject(quillon::BuildContext& context) const override;
};

}  // namespace tovik::render
