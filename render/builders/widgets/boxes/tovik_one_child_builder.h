#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

// Declares a one-child builder of an element name with its parameter table.
#define TOVIK_ONE_CHILD_BUILDER(ClassName, elementText)                                                 \
  class ClassName : public TovikWidgetBuilder {                                                         \
   public:                                                                                              \
    ClassName() : TovikWidgetBuilder(elementText) {}                                                    \
    quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override; \
    const TovikParamTable* paramTable() const override;                                                 \
  }
