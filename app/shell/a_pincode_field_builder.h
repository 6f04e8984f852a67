#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::app {

// "APincodeField": a fixed-length numeric code field whose cells are the first macro child.
class APincodeFieldBuilder : public render::TovikMultiWidgetBuilder {
 public:
  APincodeFieldBuilder() : TovikMultiWidgetBuilder("APincodeField") {}
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;
};

}  // namespace tovik::app
