#include "render/register/tovik_proxy_builder.h"

#include "render/pipeline/params/tovik_param_table.h"

#include "render/pipeline/build/tovik_build_pipeline.h"

namespace tovik::render {

quillon::ViewRef TovikProxyBuilder::build(const TovikParamsPtr&, const quillon::ViewRef& child) const {
  return child ? child : tovikEmptyBox();
}

const TovikParamTable* TovikProxyBuilder::paramTable() const {
  // Macro uses and chains pass their arguments on to what they expand to.
  static const TovikParamTable macros{"Stands for the element its macro expands to.", {}, {{std::nullopt, false}}, true};
  static const TovikParamTable chain{"Stands for its one child, passed through unchanged.", {}, {{std::nullopt, false}}, true};
  return elementName() == "Chain" ? &chain : &macros;
}

}  // namespace tovik::render
