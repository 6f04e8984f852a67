#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {
class TovikRegister;
}

namespace tovik::render {

// `Popover`: a floating panel (the "content" child) next to the "anchor" child, shown while
// `open` holds.
class TovikPopoverBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikPopoverBuilder() : TovikMultiWidgetBuilder("Popover") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

// Whether the content element sets its own width: a `width` attribute, or a `constraints`
// object with `maxWidth` or `minWidth`. Only the keys count, not their values.
bool tovikDeclaresWidth(const language::TovikElement* content);

// Puts the popover into the register, in place of its placeholder.
void addPopoverBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
