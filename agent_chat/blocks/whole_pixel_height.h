#pragma once

#include "quillon/views/render_object_view.h"

namespace tovik::agent_chat {

// Takes its child's height rounded up to a whole pixel, the child at its top: as the streaming
// message grows, the tiles above it move by whole pixels and show the pictures they kept instead
// of painting again.
class WholePixelHeight : public quillon::SingleChildRenderObjectView {
 public:
  using SingleChildRenderObjectView::SingleChildRenderObjectView;
  std::unique_ptr<quillon::RenderObject> createRenderObject(quillon::BuildContext&) const override;
};

}  // namespace tovik::agent_chat
