/*
 * Declares the builders for layered layouts. The two stack builders derive from the multi-child
 * base and receive unbuilt elements, which they build themselves, while the positioned one
 * receives a child view that is already built.
 */
#pragma once

#include "render/builders/widgets/flex/tovik_flex_child_builders.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikStackBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikStackBuilder() : TovikMultiWidgetBuilder("Stack") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikIndexedStackBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikIndexedStackBuilder() : TovikMultiWidgetBuilder("IndexedStack") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

// The macro comes from tovik_flex_child_builders.h, so that include must stay although no class
// from it is named here.
TOVIK_PARENT_DATA_BUILDER(TovikPositionedBuilder, "Positioned");

}  // namespace tovik::render
