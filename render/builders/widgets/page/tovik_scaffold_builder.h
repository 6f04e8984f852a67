#pragma once

// `Scaffold`: the material-style page whose places are filled by slot children.

#include <string_view>

#include "quillon/material/floating_action_button_location.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikScaffoldBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikScaffoldBuilder() : TovikMultiWidgetBuilder("Scaffold") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

// The toolkit's location of the same name; any other text gives end float.
quillon::FloatingActionButtonLocation tovikParseFabLocation(std::string_view word);

}  // namespace tovik::render
