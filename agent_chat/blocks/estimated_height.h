#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "quillon/views/render_object_view.h"

namespace tovik::agent_chat {

// The height text of the chat would take at `width` if laid out, guessed from its lines' lengths
// without shaping it: close enough to stand in for text far from the screen until it is laid out.
double estimatedTextHeight(std::string_view text, double width, bool code);

// A box as wide as it may be and as tall as its text is estimated to be at that width.
class EstimatedHeight : public quillon::LeafRenderObjectView {
 public:
  EstimatedHeight(std::shared_ptr<const std::string> text, bool code, quillon::KeyRef key = nullptr)
      : LeafRenderObjectView(std::move(key)), text(std::move(text)), code(code) {}
  std::shared_ptr<const std::string> text;
  bool code;
  std::unique_ptr<quillon::RenderObject> createRenderObject(quillon::BuildContext&) const override;
  void updateRenderObject(quillon::BuildContext&, quillon::RenderObject& renderObject) const override;
};

}  // namespace tovik::agent_chat
