/*
 * Declares the builder registered under the name "Form", which takes one built child rather than a
 * list of elements.
 */
#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikFormBuilder : public TovikWidgetBuilder {
 public:
  TovikFormBuilder() : TovikWidgetBuilder("Form") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
