#pragma once

// The list tiles built around a selection control. The control keeps no value of its own: it
// shows `value` and reports the user's choice through `onChanged`.

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikSwitchListTileBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikSwitchListTileBuilder() : TovikMultiWidgetBuilder("SwitchListTile") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikCheckboxListTileBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikCheckboxListTileBuilder() : TovikMultiWidgetBuilder("CheckboxListTile") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikRadioListTileBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikRadioListTileBuilder() : TovikMultiWidgetBuilder("RadioListTile") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
