/*
 * Declares the builder for "TextFormField", which receives its child elements unbuilt so that it
 * can pick them out by slot id.
 */
#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikTextFormFieldBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikTextFormFieldBuilder() : TovikMultiWidgetBuilder("TextFormField") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
