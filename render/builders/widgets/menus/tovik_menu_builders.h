#pragma once

// Elements that open a choice or a hint from a view in the page: the popup menu button, the two
// drop-downs and the tooltip.

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikRegister;

class TovikPopupMenuButtonBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikPopupMenuButtonBuilder() : TovikMultiWidgetBuilder("PopupMenuButton") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikDropdownButtonBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikDropdownButtonBuilder() : TovikMultiWidgetBuilder("DropdownButton") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikDropdownMenuBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikDropdownMenuBuilder() : TovikMultiWidgetBuilder("DropdownMenu") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikTooltipBuilder : public TovikWidgetBuilder {
 public:
  TovikTooltipBuilder() : TovikWidgetBuilder("Tooltip") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

// The raw `value` of an item child, as written (not evaluated); none when absent.
language::TovikValue tovikRawItemValue(const language::TovikElement& item);

// Puts the menus, drop-downs and tooltip into the register, in place of their placeholders.
void addMenuBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render
