#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// A display-only material-style data table from "column" and "row" children; a row's own
// children are its cells.
class TovikDataTableBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikDataTableBuilder() : TovikMultiWidgetBuilder("DataTable") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

// The colour a row's raw `color` gives: an integer is a 32-bit ARGB value, anything else goes
// through the colour parser and a value that is no colour gives black; none for none.
std::optional<quillon::Color> tovikRowColor(const language::TovikValue& raw);

}  // namespace tovik::render
