#pragma once

#include "language/elements/tovik_element.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// `Theme`: adjusts the material-style theme of its subtree; with `mode`, its subtree reads a
// local `theme` of that theme mode.
class TovikThemeBuilder : public TovikWidgetBuilder {
 public:
  TovikThemeBuilder() : TovikWidgetBuilder("Theme") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;

  // Called once for every element when it is first mounted, after its variables are set up. A
  // "Theme" whose `mode` holds a text then gets its own `theme` attribute: a local theme of that
  // mode from the controller behind the `theme` it sees, which it and its subtree read instead.
  static void attachLocalTheme(language::TovikElement& element);
};

}  // namespace tovik::render
