/*
 * Builds the page view in two passes: slot children are found by `id`, built and put in their
 * places, then the plain settings are read from the attributes. Most settings are read through the
 * static table returned by paramTable(), which holds the defaults next to their descriptions. The
 * floating button's place arrives as a word and is translated by tovikParseFabLocation().
 */
#include "render/builders/widgets/page/tovik_scaffold_builder.h"

#include <array>
#include <utility>

#include "quillon/material/app_bar.h"
#include "quillon/material/preferred_size.h"
#include "quillon/material/scaffold.h"
#include "render/builders/widgets/page/tovik_page_reads.h"
#include "render/builders/widgets/slivers/tovik_sliver_app_bar_builders.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {

quillon::FloatingActionButtonLocation tovikParseFabLocation(std::string_view word) {
  using L = quillon::FloatingActionButtonLocation;
  // The count has to match the list: with one row fewer, the last pair would have an empty name
  // and an empty word would match it. The same nine names are the allowed values in paramTable(),
  // so the two lists change together.
  static constexpr std::array<std::pair<std::string_view, L>, 9> kLocations{{
      {"centerFloat", L::centerFloat},
      {"centerDocked", L::centerDocked},
      {"endFloat", L::endFloat},
      {"endDocked", L::endDocked},
      {"startFloat", L::startFloat},
      {"startDocked", L::startDocked},
      {"miniStartFloat", L::miniStartFloat},
      {"miniEndFloat", L::miniEndFloat},
      {"miniCenterFloat", L::miniCenterFloat},
  }};
  for (const auto& [name, location] : kLocations)
    if (name == word) return location;
  return L::endFloat;
}

const TovikParamTable* TovikScaffoldBuilder::paramTable() const {
  // Created on the first call and kept for the rest of the program, so the returned pointer stays
  // valid. build() reads from this same table and passes no defaults of its own.
  static const TovikParamTable table{
      "The material-style page: app bar, body, floating button, drawers, bottom bar and bottom sheet.",
      {tovikParamSpec("appBarHeight", "double", "56.0",
                      "Height given to an app bar that does not state its own."),
       tovikParamSpec("backgroundColor", "Color?", std::nullopt, "Colour behind the body."),
       tovikParamSpec("resizeToAvoidBottomInset", "bool?", std::nullopt,
                      "Whether the body makes room for the keyboard."),
       tovikParamSpec("primary", "bool", "true", "Whether the app bar reaches up under the status area."),
       tovikParamSpec("extendBody", "bool", "false", "Whether the body reaches down behind the bottom bar."),
       tovikParamSpec("extendBodyBehindAppBar", "bool", "false",
                      "Whether the body reaches up behind the app bar."),
       tovikParamSpec("floatingActionButtonLocation", "String?", std::nullopt,
                      "Where the floating button sits.",
                      {"centerFloat", "centerDocked", "endFloat", "endDocked", "startFloat", "startDocked",
                       "miniStartFloat", "miniEndFloat", "miniCenterFloat"})},
      {{std::string("body"), false},
       {std::string("appBar"), false},
       {std::string("floatingActionButton"), false},
       {std::string("drawer"), false},
       {std::string("endDrawer"), false},
       {std::string("bottomNavigationBar"), false},
       {std::string("bottomSheet"), false}}};
  return &table;
}

quillon::ViewRef TovikScaffoldBuilder::build(const TovikParamsPtr& params,
                                             const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto page = std::make_shared<quillon::Scaffold>(p.getWidgetKey());
  language::TovikElementPtr body = tovikGetChildById(children, "body");
  // A child marked `body` wins wherever it stands; otherwise the first child without an `id` is
  // taken, so a page with one plain child needs no slot name.
  if (!body) body = tovikFirstChildWithoutId(children);
  page->body = body ? buildWidgetFromTovikElement(body) : nullptr;
  if (language::TovikElementPtr bar = tovikGetChildById(children, "appBar")) {
    // A bar element that builds to nothing leaves the view null, skips the wrapping below and
    // gives a page without an app bar.
    quillon::ViewRef view = buildWidgetFromTovikElement(bar);
    // A bar that reaches the page wrapped no longer states its size: it gets the page's.
    if (view && !dynamic_cast<const quillon::PreferredSizeView*>(view.get())) {
      const double height = quillon::AppBar::usable(tovikTableGet<double>(p, table, "appBarHeight"),
                                                    quillon::AppBar::kToolbarHeight);
      // Just the height says something here; the infinite width leaves the width open.
      view = std::make_shared<quillon::PreferredSize>(quillon::Size{quillon::kInfinity, height}, view);
    }
    page->appBar = view;
  }
  page->floatingActionButton = tovikBuildSlot(children, "floatingActionButton");
  page->drawer = tovikBuildSlot(children, "drawer");
  page->endDrawer = tovikBuildSlot(children, "endDrawer");
  page->bottomNavigationBar = tovikBuildSlot(children, "bottomNavigationBar");
  page->bottomSheet = tovikBuildSlot(children, "bottomSheet");
  page->backgroundColor = p.getColor("backgroundColor");
  // Read as an optional because the table has no default: unset stays distinct from an explicit
  // false.
  page->resizeToAvoidBottomInset = tovikTableGet<std::optional<bool>>(p, table, "resizeToAvoidBottomInset");
  page->primary = tovikTableGet<bool>(p, table, "primary");
  page->extendBody = tovikTableGet<bool>(p, table, "extendBody");
  page->extendBodyBehindAppBar = tovikTableGet<bool>(p, table, "extendBodyBehindAppBar");
  // Without the attribute the page keeps the location it was created with; end float comes in when
  // a word is given but not known.
  if (auto location = tovikTableGet<std::optional<std::string>>(p, table, "floatingActionButtonLocation"))
    page->floatingActionButtonLocation = tovikParseFabLocation(*location);
  return page;
}

}  // namespace tovik::render
