/*
 * Wraps a child in a MediaQuery that changes up to three fields of the media data around it. The
 * attributes are read once, when the element is built, while the surrounding data is fetched later
 * inside a Builder, whose context has a place in the view tree. Fields without an attribute pass
 * through as inherited.
 */
#include "render/builders/widgets/publishers/tovik_media_query_builder.h"

#include <optional>

#include "quillon/views/media_query.h"
#include "quillon/views/stateless_view.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

quillon::ViewRef TovikMediaQueryBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  const std::optional<double> textScaleFactor = tovikTableGet<std::optional<double>>(p, table, "textScaleFactor");
  std::optional<quillon::EdgeInsets> padding;
  // Stays empty unless the attribute holds an object, and an empty value keeps the inherited
  // padding.
  if (auto insets = TovikValueObject::of(p["padding"])) padding = TovikValueParser::parseEdgeInsets(*insets);
  const std::optional<bool> boldText = tovikTableGet<std::optional<bool>>(p, table, "boldText");
  quillon::ViewRef shown = child ? child : tovikEmptyBox();
  // Everything is captured by value, because the callback runs after this method has returned.
  return quillon::makeView<quillon::Builder>(
      [textScaleFactor, padding, boldText, shown](quillon::BuildContext& context) {
        // A local copy, so the overrides reach only this subtree. With just `textScaleFactor` at
        // 1.5, the scale becomes 1.5 and the padding and bold flag stay as they were.
        quillon::MediaQueryData data = quillon::MediaQuery::of(context);
        if (textScaleFactor) data.textScaleFactor = *textScaleFactor;
        if (padding) data.padding = *padding;
        if (boldText) data.boldText = *boldText;
        return quillon::makeView<quillon::MediaQuery>(data, shown);
      },
      p.getWidgetKey());
}

const TovikParamTable* TovikMediaQueryBuilder::paramTable() const {
  // The key described here goes to the outer Builder, not to the MediaQuery inside it.
  static const TovikParamTable table{
      "Overrides the text scale, the padding and the bold-text flag of the media data for its child.",
      {
          tovikNamedParam("textScaleFactor", "double?", "A linear text scale for the subtree."),
          tovikNamedParam("padding", "EdgeInsets?", "Replaces the media padding."),
          tovikNamedParam("boldText", "bool?", "Replaces the bold-text flag."),
          tovikNamedParam("key", "String?", "The builder view's key; \"#name\" gives a global key."),
      },
      {{std::nullopt, false}},
      false};
  return &table;
}

}  // namespace tovik::render
