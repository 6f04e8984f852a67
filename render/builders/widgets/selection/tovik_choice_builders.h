#pragma once

// The controls that choose among their children: toggle buttons and the segmented button.

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikToggleButtonsBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikToggleButtonsBuilder() : TovikMultiWidgetBuilder("ToggleButtons") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikSegmentedButtonBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikSegmentedButtonBuilder() : TovikMultiWidgetBuilder("SegmentedButton") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

// "true, false,TRUE" → {true, false, false}: exactly "true" after trimming is selected.
std::vector<bool> tovikParseToggleSelection(const std::string& text);
// The selected segment values: with multiple selection the trimmed non-empty parts between
// commas, otherwise the whole trimmed text; nothing for an empty text.
std::vector<std::string> tovikParseSegmentSelection(const std::string& text, bool multiSelection);

}  // namespace tovik::render
