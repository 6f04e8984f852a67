/*
 * Builds the collapsing app bar and its flexible space from document elements. Children reach a
 * bar by slot: the text of a child's `id` says which field it fills, and the two slot functions
 * look it up and run the child through the build pipeline. Each paramTable() declares the params,
 * and build() reads most of them back through that same table, so a name has to match in both
 * places. A slot with no matching child leaves its field null, or the list of actions empty.
 */
#include "render/builders/widgets/slivers/tovik_sliver_app_bar_builders.h"

#include "quillon/material/app_bar.h"
#include "render/builders/widgets/scrolling/tovik_scroll_attributes.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {

// A linear pass that builds just the matching children, so children meant for other slots cost
// nothing here. With the ids title, action, action and the slot "action", the result holds two
// views in document order.
quillon::ViewList tovikBuildSlotChildren(const std::vector<language::TovikElementPtr>& children, const std::string& slot) {
  quillon::ViewList views;
  for (const language::TovikElementPtr& child : children) {
    if (!child) continue;
    // The id is read raw from the element's params. A child without an id, or with one that is not
    // a text, belongs to no slot and is skipped.
    const language::TovikValue* id = child->params.find("id");
    // The order of the tests matters: the pointer is checked before it is used, and the type
    // before asText() is called.
    if (!id || !id->isText() || id->asText() != slot) continue;
    if (quillon::ViewRef built = buildWidgetFromTovikElement(child)) views.push_back(std::move(built));
  }
  return views;
}

// One child is chosen before anything is built. If that child builds nothing the slot stays null,
// even when a later child carries the same id.
quillon::ViewRef tovikBuildSlot(const std::vector<language::TovikElementPtr>& children, const std::string& slot) {
  language::TovikElementPtr child = tovikGetChildById(children, slot);
  return child ? buildWidgetFromTovikElement(child) : nullptr;
}

// The table is made on the first call and shared by later ones, so callers get a pointer to a
// static object that they must not free.
const TovikParamTable* TovikSliverAppBarBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style app bar that collapses as the scroll view scrolls.",
      {tovikScrollParam("expandedHeight", "double?", std::nullopt, "Its height when fully open."),
       tovikScrollParam("collapsedHeight", "double?", std::nullopt, "Its height when collapsed; at least the toolbar."),
       tovikScrollParam("toolbarHeight", "double", "56.0", "Height of the toolbar."),
       tovikScrollParam("floating", "bool", "false", "Whether it comes back as soon as the view scrolls back."),
       tovikScrollParam("pinned", "bool", "false", "Whether it stays, collapsed, at the top."),
       tovikScrollParam("snap", "bool", "false", "Whether a floating bar comes back in full."),
       tovikScrollParam("elevation", "double?", std::nullopt, "How raised it is."),
       tovikScrollParam("backgroundColor", "Color?", std::nullopt, "Colour of the bar."),
       tovikScrollParam("foregroundColor", "Color?", std::nullopt, "Colour of its text and icons."),
       tovikScrollParam("centerTitle", "bool?", std::nullopt, "Whether the title is centred."),
       tovikScrollParam("automaticallyImplyLeading", "bool", "true",
                        "Whether it shows a back or menu button when it has no leading view.")},
      {{std::string("title"), false},
       {std::string("leading"), false},
       {std::string("flexibleSpace"), false},
       {std::string("action"), false}}};
  // The address is the same on each call, which lets build() fetch the table again instead of
  // keeping its own copy.
  return &table;
}

quillon::ViewRef TovikSliverAppBarBuilder::build(const TovikParamsPtr& params,
                                                 const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto bar = std::make_shared<quillon::SliverAppBar>(p.getWidgetKey());
  bar->title = tovikBuildSlot(children, "title");
  bar->leading = tovikBuildSlot(children, "leading");
  bar->flexibleSpace = tovikBuildSlot(children, "flexibleSpace");
  // The slot name is singular but may be used by several children; each one that builds a view
  // becomes an entry of `actions`.
  bar->actions = tovikBuildSlotChildren(children, "action");
  // Read as an optional because the table row has no default, so an absent height can be told
  // apart from a height of 0.
  bar->expandedHeight = tovikTableGet<std::optional<double>>(p, table, "expandedHeight");
  bar->collapsedHeight = tovikTableGet<std::optional<double>>(p, table, "collapsedHeight");
  // A plain double is enough here, since the row supplies 56.0 as its default.
  bar->toolbarHeight = tovikTableGet<double>(p, table, "toolbarHeight");
  bar->floating = tovikTableGet<bool>(p, table, "floating");
  bar->pinned = tovikTableGet<bool>(p, table, "pinned");
  bar->snap = tovikTableGet<bool>(p, table, "snap");
  bar->elevation = tovikTableGet<std::optional<double>>(p, table, "elevation");
  // The two colours come straight from the params and not through the table, so a default added to
  // their rows would not reach this read.
  bar->backgroundColor = p.getColor("backgroundColor");
  bar->foregroundColor = p.getColor("foregroundColor");
  bar->centerTitle = tovikTableGet<std::optional<bool>>(p, table, "centerTitle");
  bar->automaticallyImplyLeading = tovikTableGet<bool>(p, table, "automaticallyImplyLeading");
  return bar;
}

const TovikParamTable* TovikFlexibleSpaceBarBuilder::paramTable() const {
  static const TovikParamTable table{
      "What fills a collapsing app bar: a background that moves as it collapses and a title that shrinks.",
      {tovikScrollParam("centerTitle", "bool?", std::nullopt, "Whether the title is centred."),
       tovikScrollParam("collapseMode", "String", "parallax", "How the background moves; other texts give parallax.",
                        {"parallax", "pin", "none"})},
      {{std::string("title"), false}, {std::string("background"), false}}};
  return &table;
}

quillon::ViewRef TovikFlexibleSpaceBarBuilder::build(const TovikParamsPtr& params,
                                                     const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  auto bar = std::make_shared<quillon::FlexibleSpaceBar>(p.getWidgetKey());
  bar->title = tovikBuildSlot(children, "title");
  bar->background = tovikBuildSlot(children, "background");
  bar->centerTitle = tovikTableGet<std::optional<bool>>(p, *paramTable(), "centerTitle");
  // Read as plain text and mapped below; the allowed words in the table row are the ones to keep
  // in step with that mapping.
  const std::string mode = tovikTableGet<std::string>(p, *paramTable(), "collapseMode");
  // The comparison is exact and parallax is the fallback: "pin" gives pin, while "Pin" or an
  // unknown word gives parallax. A new mode needs its own branch here or it ends up as parallax
  // too.
  bar->collapseMode = mode == "pin" ? quillon::CollapseMode::pin
                      : mode == "none" ? quillon::CollapseMode::none
                                       : quillon::CollapseMode::parallax;
  return bar;
}

}  // namespace tovik::render
