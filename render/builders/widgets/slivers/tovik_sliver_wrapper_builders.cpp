/*
 * Wraps one child in a sliver that pads, limits, hides, fades, pins or otherwise adapts it. Each
 * build() receives the child already built as a view, reads its own params through the table from
 * paramTable(), and returns the wrapping view with the element's key. Most of them return null
 * when there is no child, since there is nothing to wrap; the box adapter and the fill-remaining
 * sliver still make a view. The tables are static, made on first use and then shared.
 */
#include "render/builders/widgets/slivers/tovik_sliver_wrapper_builders.h"

#include <cmath>
#include <limits>

#include "quillon/scrolling/viewport.h"
#include "quillon/slivers/render_proxy_sliver.h"
#include "quillon/slivers/render_sliver_persistent_header.h"
#include "quillon/slivers/sliver_views.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/slivers/tovik_sliver_constrained_box.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace {

// Shortens the tables below: the list of allowed words may be left out, and the strings are taken
// by value and moved on, so they are not copied a second time.
TovikParamSpec row(std::string name, std::string type, std::optional<std::string> defaultValue, std::string summary,
                   std::vector<std::string> allowed = {}) {
  return tovikParamSpec(std::move(name), std::move(type), std::move(defaultValue), std::move(summary), std::move(allowed));
}

// One unnamed slot, used by each table here, also where the child is a box and not a sliver. The
// tables copy it when first asked for, so it has to be initialised before any paramTable() call.
const std::vector<TovikChildSlot> kOneSliver = {{std::nullopt, false}};

// Gives nullopt when no insets can be read, which leaves the fallback to the caller; both callers
// choose empty insets.
std::optional<quillon::EdgeInsets> insetsParam(const TovikParams& params, const std::string& key) {
  return tovikReadObjectAttribute(params, key, "EdgeInsets",
                                  [](const TovikValueObject& o) { return TovikValueParser::parseEdgeInsets(o); });
}

}  // namespace

const TovikParamTable* TovikSliverToBoxAdapterBuilder::paramTable() const {
  static const TovikParamTable table{"One box in a scroll view of slivers.", {}, kOneSliver};
  return &table;
}

// A missing child is replaced by an empty box, so the adapter keeps its place among the slivers.
quillon::ViewRef TovikSliverToBoxAdapterBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  return quillon::makeView<quillon::SliverToBoxAdapter>(tovikChildOrEmpty(child), params->getWidgetKey());
}

const TovikParamTable* TovikSliverPaddingBuilder::paramTable() const {
  static const TovikParamTable table{"Space around a sliver.",
                                     {row("padding", "EdgeInsets", std::nullopt, "The space on each side; none when absent.")},
                                     kOneSliver};
  return &table;
}

quillon::ViewRef TovikSliverPaddingBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  if (!child) return nullptr;
  // Absent padding still produces the wrapper, with empty insets, so the shape of the view tree
  // does not depend on whether the param is written.
  return quillon::makeView<quillon::SliverPadding>(insetsParam(*params, "padding").value_or(quillon::EdgeInsets{}), child,
                                                   params->getWidgetKey());
}

const TovikParamTable* TovikSliverFillRemainingBuilder::paramTable() const {
  static const TovikParamTable table{
      "A box filling what is left of the viewport.",
      {row("hasScrollBody", "bool", "false", "Whether the box scrolls itself and takes exactly the rest."),
       row("fillOverscroll", "bool", "false", "Whether the box also stretches into an overscroll.")},
      kOneSliver};
  return &table;
}

quillon::ViewRef TovikSliverFillRemainingBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  // The child is passed on without a null check: the sliver is made with or without content.
  auto view = std::make_shared<quillon::SliverFillRemaining>(child, params->getWidgetKey());
  view->hasScrollBody = tovikTableGet<bool>(*params, *paramTable(), "hasScrollBody");
  view->fillOverscroll = tovikTableGet<bool>(*params, *paramTable(), "fillOverscroll");
  return view;
}

const TovikParamTable* TovikSliverConstrainedBoxBuilder::paramTable() const {
  static const TovikParamTable table{
      "Narrows a sliver to the largest width of its constraints and aligns it across the axis.",
      {row("constraints", "BoxConstraints?", std::nullopt, "Its maximum width limits the sliver, whatever the axis."),
       row("alignment", "String", "center", "Where the narrowed sliver sits.", {"start", "center", "end"})},
      kOneSliver};
  return &table;
}

quillon::ViewRef TovikSliverConstrainedBoxBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  if (!child) return nullptr;
  // Infinity stands for no limit. It stays in place when there are no constraints to read, and the
  // sliver then gets no padding across the axis.
  double maxExtent = std::numeric_limits<double>::infinity();
  if (auto c = tovikReadObjectAttribute(*params, "constraints", "BoxConstraints", [](const TovikValueObject& o) {
        return TovikValueParser::parseBoxConstraints(o);
      }))
    maxExtent = c->maxWidth;
  const std::string word = tovikTableGet<std::string>(*params, *paramTable(), "alignment");
  // Maps the words to the -1 to 1 scale of the render object; "center" and unknown words share the
  // 0 branch. With 800 across, a maximum width of 600 and "end", the alignment is 1 and all 200 of
  // spare room goes before the sliver.
  const double alignment = word == "start" ? -1.0 : word == "end" ? 1.0 : 0.0;
  return quillon::makeView<TovikSliverConstrainedBox>(maxExtent, alignment, child, params->getWidgetKey());
}

const TovikParamTable* TovikSliverVisibilityBuilder::paramTable() const {
  static const TovikParamTable table{
      "Shows or hides a sliver, keeping as much of it as asked while hidden.",
      {row("visible", "bool", "true", "Whether the sliver shows."),
       row("maintainSize", "bool", "false", "Whether a hidden sliver keeps its room."),
       row("maintainAnimation", "bool?", std::nullopt, "Whether a hidden sliver keeps animating; as maintainSize when absent."),
       row("maintainState", "bool?", std::nullopt, "Whether a hidden sliver keeps its state; as maintainSize when absent."),
       row("maintainInteractivity", "bool", "false", "Whether a hidden sliver that keeps its room still takes pointers."),
       row("maintainSemantics", "bool", "false", "Whether a hidden sliver stays in the semantics.")},
      kOneSliver};
  return &table;
}

// The fields are filled in after construction, and their order matters in one place: maintainSize
// has to be set before the two reads that fall back on it.
quillon::ViewRef TovikSliverVisibilityBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  if (!child) return nullptr;
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto view = std::make_shared<quillon::SliverVisibility>(child, p.getWidgetKey());
  view->visible = tovikTableGet<bool>(p, table, "visible");
  view->maintainSize = tovikTableGet<bool>(p, table, "maintainSize");
  // Optional, so that an absent value differs from a written false. With maintainSize true and
  // only maintainState written as false, the animation is kept and the state is not.
  view->maintainAnimation = tovikTableGet<std::optional<bool>>(p, table, "maintainAnimation").value_or(view->maintainSize);
  view->maintainState = tovikTableGet<std::optional<bool>>(p, table, "maintainState").value_or(view->maintainSize);
  view->maintainInteractivity = tovikTableGet<bool>(p, table, "maintainInteractivity");
  view->maintainSemantics = tovikTableGet<bool>(p, table, "maintainSemantics");
  return view;
}

const TovikParamTable* TovikSliverOffstageBuilder::paramTable() const {
  static const TovikParamTable table{"Lays a sliver out without showing it or giving it room.",
                                     {row("offstage", "bool", "true", "Whether the sliver is hidden.")}, kOneSliver};
  return &table;
}

// The default is true, so an element with no params at all hides its child; showing it takes an
// explicit false.
quillon::ViewRef TovikSliverOffstageBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  if (!child) return nullptr;
  return quillon::makeView<quillon::SliverOffstage>(tovikTableGet<bool>(*params, *paramTable(), "offstage"), child,
                                                    params->getWidgetKey());
}

const TovikParamTable* TovikSliverOpacityBuilder::paramTable() const {
  static const TovikParamTable table{
      "Paints a sliver partly transparent.",
      {row("opacity", "double", "1.0", "From 0 (invisible) to 1 (opaque); values outside are clamped."),
       row("alwaysIncludeSemantics", "bool", "false", "Whether an invisible sliver stays in the semantics.")},
      kOneSliver};
  return &table;
}

quillon::ViewRef TovikSliverOpacityBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  if (!child) return nullptr;
  // Clamped before the view is made, so the view never holds an opacity outside the range: 1.4
  // becomes 1 and -0.2 becomes 0.
  const double opacity = quillon::RenderSliverOpacity::clampOpacity(tovikTableGet<double>(*params, *paramTable(), "opacity"));
  auto view = std::make_shared<quillon::SliverOpacity>(opacity, child, params->getWidgetKey());
  view->alwaysIncludeSemantics = tovikTableGet<bool>(*params, *paramTable(), "alwaysIncludeSemantics");
  return view;
}

const TovikParamTable* TovikPinnedHeaderSliverBuilder::paramTable() const {
  static const TovikParamTable table{"A box that stays at the leading edge once scrolled to it.", {}, kOneSliver};
  return &table;
}

quillon::ViewRef TovikPinnedHeaderSliverBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  // Without content there is nothing to pin, so no empty header is left at the edge.
  if (!child) return nullptr;
  return quillon::makeView<quillon::PinnedHeaderSliver>(child, params->getWidgetKey());
}

// The two extents are declared differently on purpose of their fallbacks: the largest has a fixed
// default, while the smallest has none because it depends on the largest.
const TovikParamTable* TovikSliverPersistentHeaderBuilder::paramTable() const {
  static const TovikParamTable table{
      "A header that shrinks from its largest to its smallest extent as the view scrolls.",
      {row("maxExtent", "double", "56.0", "The largest extent; below zero counts as zero."),
       row("minExtent", "double?", std::nullopt, "The smallest extent, at most the largest; the largest when absent."),
       row("pinned", "bool", "false", "Whether it stays at its smallest extent at the leading edge."),
       row("floating", "bool", "false", "Whether it comes back as soon as the view scrolls back.")},
      kOneSliver};
  return &table;
}

quillon::ViewRef TovikSliverPersistentHeaderBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  if (!child) return nullptr;
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  // Read first because it is also the fallback for the smallest extent. With maxExtent 120 and no
  // minExtent both are 120, and the header does not shrink.
  const double maxExtent = tovikTableGet<double>(p, table, "maxExtent");
  const double minExtent = tovikTableGet<std::optional<double>>(p, table, "minExtent").value_or(maxExtent);
  // The two are put in order as a pair, since the limit on the smallest extent depends on the
  // largest. The header must be given these results and not the raw values read above.
  const auto [minE, maxE] = quillon::RenderSliverPersistentHeader::sanitizeExtents(minExtent, maxExtent);
  // The builder ignores how far the header has shrunk and returns the same child each time, so
  // scrolling changes the room the child gets but not which view is shown. The child is captured
  // by value, which keeps it alive as long as the header holds the function.
  auto header = std::make_shared<quillon::SliverPersistentHeader>(
      [child](quillon::BuildContext&, const quillon::PersistentHeaderShrink&) { return child; }, minE, maxE,
      p.getWidgetKey());
  header->pinned = tovikTableGet<bool>(p, table, "pinned");
  header->floating = tovikTableGet<bool>(p, table, "floating");
  return header;
}

const TovikParamTable* TovikSliverSafeAreaBuilder::paramTable() const {
  static const TovikParamTable table{
      "Pads a sliver by the parts of the display that are covered.",
      {row("top", "bool", "true", "Whether to avoid the top."), row("bottom", "bool", "true", "Whether to avoid the bottom."),
       row("left", "bool", "true", "Whether to avoid the left."), row("right", "bool", "true", "Whether to avoid the right."),
       row("minimum", "EdgeInsets", std::nullopt, "The least padding on each side; none when absent.")},
      kOneSliver};
  return &table;
}

// Each side has its own switch, on by default, so a bare element avoids the covered parts on all
// four sides and a document names only the sides to leave out.
quillon::ViewRef TovikSliverSafeAreaBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  if (!child) return nullptr;
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto view = std::make_shared<quillon::SliverSafeArea>(child, p.getWidgetKey());
  view->top = tovikTableGet<bool>(p, table, "top");
  view->bottom = tovikTableGet<bool>(p, table, "bottom");
  view->left = tovikTableGet<bool>(p, table, "left");
  view->right = tovikTableGet<bool>(p, table, "right");
  // Read as an object and not through the table, as with the padding sliver; when it is absent,
  // empty insets set no least padding.
  view->minimum = insetsParam(p, "minimum").value_or(quillon::EdgeInsets{});
  return view;
}

}  // namespace tovik::render
