#pragma once

#include "render/pipeline/builders/tovik_builder_mixins.h"
#include "render/pipeline/builders/tovik_element_builder.h"

// Declares a one-child builder of a data element: non-visual, transparent to sliver detection.
#define TOVIK_DATA_ELEMENT_BUILDER(ClassName, elementText)                                              \
  class ClassName : public TovikWidgetBuilder, public TovikNonVisualMixin {                             \
   public:                                                                                              \
    ClassName() : TovikWidgetBuilder(elementText) {}                                                    \
    quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override; \
    const TovikParamTable* paramTable() const override;                                                 \
  }
