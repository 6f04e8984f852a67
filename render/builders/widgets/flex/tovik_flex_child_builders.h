/*
 * Declares, through one macro, the builders whose views only tell a parent layout how to place a
 * child. The macro writes the class with its name, constructor and two overrides, so each use
 * needs build() and paramTable() defined in a source file. It stays defined after this header, and
 * tovik_stack_builders.h relies on that.
 */
#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

#ifndef TOVIK_PARENT_DATA_BUILDER
// Declares a one-child builder that only sets its child's place in the parent's layout.
#define TOVIK_PARENT_DATA_BUILDER(ClassName, elementText)                                               \
  class ClassName : public TovikWidgetBuilder, public TovikParentDataMixin {                            \
   public:                                                                                              \
    ClassName() : TovikWidgetBuilder(elementText) {}                                                    \
    quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override; \
    const TovikParamTable* paramTable() const override;                                                 \
  }
#endif

TOVIK_PARENT_DATA_BUILDER(TovikExpandedBuilder, "Expanded");
TOVIK_PARENT_DATA_BUILDER(TovikFlexibleBuilder, "Flexible");
TOVIK_PARENT_DATA_BUILDER(TovikSpacerBuilder, "Spacer");

}  // namespace tovik::render
