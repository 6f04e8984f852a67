/*
 * Builds the views that give a child, or an empty gap, its share of the free space in a row or
 * column. Each build() reads the flex number through its own static table and passes the widget
 * key on to the view it makes. Expanded and Spacer both end in quillon::Expanded, the latter
 * around an empty box, while Flexible also reads how tightly the child must fit.
 */
#include "render/builders/widgets/flex/tovik_flex_child_builders.h"

#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {

namespace {
// The table passed in must have a "flex" row. The three tables here declare it with the default
// "1", so siblings that leave the attribute out get equal shares.
int flexOf(const TovikParams& params, const TovikParamTable& table) {
  return tovikTableGet<int>(params, table, "flex");
}
}  // namespace

const TovikParamTable* TovikExpandedBuilder::paramTable() const {
  static const TovikParamTable table{"Makes its child fill a share of a row's or column's free space.",
                                     {tovikParamSpec("flex", "int", "1", "The share of the free space.")},
                                     {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikExpandedBuilder::build(const TovikParamsPtr& params,
                                             const quillon::ViewRef& child) const {
  return quillon::makeView<quillon::Expanded>(tovikChildOrEmpty(child), flexOf(*params, *paramTable()),
                                              params->getWidgetKey());
}

const TovikParamTable* TovikFlexibleBuilder::paramTable() const {
  static const TovikParamTable table{
      "Lets its child take up to a share of a row's or column's free space.",
      {tovikParamSpec("flex", "int", "1", "The share of the free space."),
       tovikParamSpec("fit", "String", "loose", "Whether the child must fill its share.",
                      {"tight", "loose"})},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikFlexibleBuilder::build(const TovikParamsPtr& params,
                                             const quillon::ViewRef& child) const {
  const TovikParamTable& table = *paramTable();
  // Only the exact word "tight" selects the tight fit; every other word, the default "loose"
  // included, gives the loose one.
  const quillon::FlexFit fit = tovikTableGet<std::string>(*params, table, "fit") == "tight"
                                   ? quillon::FlexFit::tight
                                   : quillon::FlexFit::loose;
  return quillon::makeView<quillon::Flexible>(tovikChildOrEmpty(child), flexOf(*params, table), fit,
                                              params->getWidgetKey());
}

const TovikParamTable* TovikSpacerBuilder::paramTable() const {
  // The last list is empty, unlike in the two tables above, which matches build(): a Spacer makes
  // no use of a child.
  static const TovikParamTable table{"Empty space taking a share of a row's or column's free space.",
                                     {tovikParamSpec("flex", "int", "1", "The share of the free space.")},
                                     {}};
  return &table;
}

quillon::ViewRef TovikSpacerBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef&) const {
  // The shrunk box has nothing to show, and Expanded makes it fill the share. A Spacer with flex 2
  // beside an Expanded with flex 1 therefore takes two thirds of the free space.
  return quillon::makeView<quillon::Expanded>(quillon::SizedBox::shrink(), flexOf(*params, *paramTable()),
                                              params->getWidgetKey());
}

}  // namespace tovik::render
