#include "agent_chat/blocks/whole_pixel_height.h"

#include <cmath>

#include "quillon/rendering/render_box.h"

namespace tovik::agent_chat {
namespace {

// Heights within this much above a whole pixel are taken as that pixel.
constexpr double kSlack = 1e-3;

class RenderWholePixelHeight : public quillon::RenderProxyBox {
 protected:
  void performLayout() override {
    if (!child()) return setSize(constraints().smallest());
    child()->layout(constraints(), quillon::ParentUsesSize::yes);
    const quillon::Size size = child()->size();
    setSize(constraints().constrain({size.width, std::ceil(size.height - kSlack)}));
  }
};

}  // namespace

std::unique_ptr<quillon::RenderObject> WholePixelHeight::createRenderObject(quillon::BuildContext&) const {
  return std::make_unique<RenderWholePixelHeight>();
}

}  // namespace tovik::agent_chat
