/*
 * Seven classes come out of one macro, alike except for class name and element name. The element
 * name goes to the TovikWidgetBuilder constructor, and build and paramTable are implemented per
 * class in tovik_surface_builders.cpp.
 */
#pragma once

// The material-style surfaces and small indicators: plain mappings from attributes to the
// toolkit's views.

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// Both methods are const overrides and the macro adds no fields. Changing a signature here means
// changing it in all seven implementations. The closing semicolon is left to the place of use.
#define TOVIK_SURFACE_BUILDER(ClassName, elementText)                                                   \
  class ClassName : public TovikWidgetBuilder {                                                         \
   public:                                                                                              \
    ClassName() : TovikWidgetBuilder(elementText) {}                                                    \
    quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override; \
    const TovikParamTable* paramTable() const override;                                                 \
  }

TOVIK_SURFACE_BUILDER(TovikMaterialBuilder, "Material");
TOVIK_SURFACE_BUILDER(TovikCardBuilder, "Card");
TOVIK_SURFACE_BUILDER(TovikBadgeBuilder, "Badge");
TOVIK_SURFACE_BUILDER(TovikCircleAvatarBuilder, "CircleAvatar");
TOVIK_SURFACE_BUILDER(TovikDividerBuilder, "Divider");
TOVIK_SURFACE_BUILDER(TovikCircularProgressIndicatorBuilder, "CircularProgressIndicator");
TOVIK_SURFACE_BUILDER(TovikLinearProgressIndicatorBuilder, "LinearProgressIndicator");

#undef TOVIK_SURFACE_BUILDER

}  // namespace tovik::render
