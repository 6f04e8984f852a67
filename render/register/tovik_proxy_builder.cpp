#include "render/register/tovik_proxy_builder.h"

#include "render/pipeline/build/tovik_build_pipeline.h"

namespace tovik::render {

quillon::ViewRef TovikProxyBuilder::build(const TovikParamsPtr&, const quillon::ViewRef& child) const {
  return child ? child : tovikEmptyBox();
}

}  // namespace tovik::render
