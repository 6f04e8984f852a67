#pragma once

// The builders of the canvas elements ("*Padding" … "*Text"): each makes a fresh component from
// the element's parameters, and `needsComponentTree` sends the run to the tree render box.

#include "render/pipeline/builders/tovik_builder_mixins.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikRegister;

// The non-visual "State" element: gives back its child view unchanged.
class TovikStateBuilder : public TovikWidgetBuilder, public TovikNonVisualMixin {
 public:
  TovikStateBuilder() : TovikWidgetBuilder("State") {}
  quillon::ViewRef build(const TovikParamsPtr&, const quillon::ViewRef& child) const override { return child; }
  const TovikParamTable* paramTable() const override;
};

// The 18 canvas builders, in their registration order, and "State".
void addComponentBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
