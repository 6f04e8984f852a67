/*
 * Builds the bar at the top of a page, in a fixed and a scrolling form. SliverAppBar works out its
 * smallest and largest extent, and its header builder makes a new AppBar for the current shrink
 * offset, wrapped in FlexibleSpaceBarSettings. AppBar puts the toolbar below the status padding,
 * on top of the flexible space if there is one, inside a Material. A FlexibleSpaceBar placed there
 * reads the settings from its context and turns them into the collapse progress that drives its
 * background and title.
 */
#include "quillon/material/app_bar.h"

#include <algorithm>
#include <cmath>

#include "quillon/material/bar_glyph.h"
#include "quillon/material/icon_button.h"
#include "quillon/material/scaffold_scope.h"
#include "quillon/navigation/navigator.h"
#include "quillon/slivers/sliver_views.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

ViewRef positioned(ViewRef child, std::optional<double> left, std::optional<double> top, std::optional<double> right,
                   std::optional<double> bottom, std::optional<double> height = std::nullopt) {
  StackParentData p;
  p.left = left;
  p.top = top;
  p.right = right;
  p.bottom = bottom;
  p.height = height;
  return makeView<Positioned>(p, std::move(child));
}

// The leading view a bar shows by itself: a menu button when its page has a drawer, a back
// button when its route can go back.
ViewRef impliedLeading(BuildContext& context) {
  // The drawer is checked first, so a page with a drawer shows the menu button even when its route
  // can go back.
  if (const ScaffoldScope* scaffold = ScaffoldScope::maybeOf(context); scaffold && scaffold->hasDrawer) {
    // The callback is copied so that the button doesn't hold on to the scope pointer, which
    // belongs to this build.
    auto open = scaffold->openDrawer;
    auto button = std::make_shared<IconButton>(makeView<BarGlyph>(BarGlyphKind::menu));
    button->onPressed = [open] {
      if (open) open();
    };
    button->tooltip = "Open navigation menu";
    return button;
  }
  // Null tells AppBar::build to leave out the leading slot and indent the title instead.
  if (!Navigator::canPop(context)) return nullptr;
  Element* at = &context;
  auto button = std::make_shared<IconButton>(makeView<BarGlyph>(BarGlyphKind::back));
  button->onPressed = [at] {
    if (NavigatorState* nav = Navigator::maybeOf(*at)) nav->maybePop();
  };
  button->tooltip = "Back";
  return button;
}

}  // namespace

bool FlexibleSpaceBarSettings::updateShouldNotify(const InheritedView& old) const {
  const auto& o = static_cast<const FlexibleSpaceBarSettings&>(old);
  // The current extent changes while the bar collapses, and comparing it is what makes dependent
  // views rebuild along the way.
  return o.minExtent != minExtent || o.maxExtent != maxExtent || o.currentExtent != currentExtent;
}

const FlexibleSpaceBarSettings* FlexibleSpaceBarSettings::maybeOf(BuildContext& context) {
  // The lookup also registers the context as a dependent. The result is null outside a
  // SliverAppBar's header unless other settings enclose the context, so callers must check it.
  return context.dependOnInheritedViewOfExactType<FlexibleSpaceBarSettings>();
}

// Infinity is rejected along with negative values and NaN, while zero is accepted: usable(-5, 56)
// and usable(infinity, 56) give 56, and usable(0, 56) gives 0.
double AppBar::usable(double value, double fallback) { return std::isfinite(value) && value >= 0 ? value : fallback; }

ViewRef AppBar::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  // The bar's own color wins, then the app bar theme's, then the color scheme's.
  const Color background = backgroundColor.value_or(theme.appBarTheme.backgroundColor.value_or(theme.colorScheme.surface()));
  const Color foreground = foregroundColor.value_or(theme.appBarTheme.foregroundColor.value_or(theme.colorScheme.onSurface()));
  const double height = usable(toolbarHeight, kToolbarHeight);
  const double spacing = usable(titleSpacing, 16.0);

  ViewList row;
  ViewRef lead = leading ? leading : (automaticallyImplyLeading ? impliedLeading(context) : nullptr);
  if (lead) row.push_back(makeView<SizedBox>(usable(leadingWidth, kToolbarHeight), height, makeView<Center>(lead)));
  const bool centered = centerTitle.value_or(false);
  ViewRef titleView = title ? makeView<DefaultTextStyle>(theme.textTheme.titleLarge.merge(TextStyle{.color = foreground}), title,
                                                         std::nullopt, false, TextOverflow::ellipsis, 1)
                            : nullptr;
  // A leading view already takes up the space at the start, so the title is indented only without
  // one.
  const EdgeInsets titlePadding{lead ? 0.0 : spacing, 0, spacing, 0};
  // Added even without a title, since the Expanded takes the free width and pushes the actions to
  // the end. A centered title is centered in this remaining width, between the leading view and
  // the actions.
  row.push_back(makeView<Expanded>(makeView<Padding>(
      titlePadding, makeView<Align>(centered ? Alignment::center() : Alignment::centerLeft(), titleView))));
  for (const ViewRef& action : actions)
    if (action) row.push_back(makeView<Center>(action));
  ViewRef toolbar = makeView<Row>(row);
  // A value that isn't finite counts as opaque, and the Opacity wrapper is added only when it has
  // an effect.
  const double opacity = std::isfinite(toolbarOpacity) ? std::clamp(toolbarOpacity, 0.0, 1.0) : 1.0;
  if (opacity < 1.0) toolbar = makeView<Opacity>(opacity, toolbar);
  toolbar = IconTheme::merge(context, IconThemeData{foreground, 24.0, std::nullopt}, toolbar);

  // The toolbar sits below the status area at the top of the bar; a flexible space fills the whole bar.
  const double top = MediaQuery::of(context).padding.top;
  ViewRef content = makeView<Padding>(EdgeInsets{0, top, 0, 0}, makeView<SizedBox>(std::nullopt, height, toolbar));
  // The later child is painted on top, so the toolbar comes second. It has no bottom edge and
  // keeps its own height, while the flexible space is pinned on four sides.
  if (flexibleSpace)
    content = makeView<Stack>(ViewList{positioned(flexibleSpace, 0.0, 0.0, 0.0, 0.0),
                                       positioned(content, 0.0, 0.0, 0.0, std::nullopt)},
                              AlignmentDirectional::topStart(), StackFit::expand, Clip::hardEdge);
  auto surface = std::make_shared<Material>(content, MaterialType::canvas);
  surface->color = background;
  // While content is scrolled under, `elevation` is not consulted: an unset scrolledUnderElevation
  // gives 3.0 even if elevation is set.
  const double raised = scrolledUnder ? scrolledUnderElevation.value_or(3.0) : elevation.value_or(0.0);
  surface->elevation = usable(raised, 0.0);
  surface->shadowColor = shadowColor.value_or(theme.colorScheme.shadow());
  surface->surfaceTintColor = surfaceTintColor;
  surface->borderRadius = shapeRadius;
  surface->side = side;
  surface->clipBehavior = clipBehavior;
  return surface;
}

ViewRef FlexibleSpaceBar::build(BuildContext& context) const {
  const FlexibleSpaceBarSettings* settings = FlexibleSpaceBarSettings::maybeOf(context);
  // Without settings the extents are zero, which makes t 0 and shows the fully expanded look.
  const double maxExtent = settings ? settings->maxExtent : 0.0;
  const double minExtent = settings ? settings->minExtent : 0.0;
  const double current = settings ? settings->currentExtent : 0.0;
  const double range = std::max(0.0, maxExtent - minExtent);
  // 0 expanded, 1 collapsed.
  const double t = range > 0 ? std::clamp((maxExtent - current) / range, 0.0, 1.0) : 0.0;
  ViewList layers;
  if (background) {
    double shift = 0;
    // With a maximum of 200 and a current extent of 128, 72 has been collapsed: parallax moves the
    // background up by 18, a quarter of that, pin by the full 72, and none leaves it in place.
    if (collapseMode == CollapseMode::parallax) shift = -(maxExtent - current) / 4;
    if (collapseMode == CollapseMode::pin) shift = -(maxExtent - current);
    // The background fades out over the last part of the collapse.
    const double fade = std::clamp((1.0 - t) * 2.0, 0.0, 1.0);
    // With settings, the background keeps the full expanded height and slides, instead of being
    // squeezed as the bar shrinks.
    ViewRef bg = settings ? positioned(background, 0.0, shift, 0.0, std::nullopt, maxExtent) : positioned(background, 0.0, 0.0, 0.0, 0.0);
    layers.push_back(makeView<Opacity>(fade, makeView<Stack>(ViewList{bg}, AlignmentDirectional::topStart(), StackFit::expand)));
  }
  if (title) {
    const ThemeData& theme = Theme::of(context);
    const bool centered = centerTitle.value_or(false);
    const double scale = 1.5 - 0.5 * t;
    // The start inset grows from 16 to 72 during the collapse, which makes room for a leading
    // button of the default 56 width, as the scale falls from 1.5 to 1.
    const double start = centered ? 0.0 : 16.0 + 56.0 * t;
    Matrix4 m = Matrix4::scaling(scale, scale);
    ViewRef styled = makeView<DefaultTextStyle>(theme.textTheme.titleLarge.merge(TextStyle{.color = theme.colorScheme.onSurface()}),
                                                title, std::nullopt, false, TextOverflow::ellipsis, 1);
    // Scaling is anchored at the bottom edge, so the title's distance from the bottom of the bar
    // holds while its size changes.
    ViewRef scaled = makeView<Transform>(m, styled, centered ? Alignment::bottomCenter() : Alignment::bottomLeft());
    layers.push_back(positioned(makeView<Align>(centered ? Alignment::bottomCenter() : Alignment::bottomLeft(), scaled), start,
                                0.0, 0.0, 16.0));
  }
  return makeView<Stack>(std::move(layers), AlignmentDirectional::topStart(), StackFit::expand, Clip::hardEdge);
}

std::pair<double, double> SliverAppBar::extents() const {
  const double toolbar = AppBar::usable(toolbarHeight, AppBar::kToolbarHeight);
  // Keeps toolbar <= collapsed <= expanded, whatever the fields hold: a toolbar of 56, a
  // collapsedHeight of 40 and an expandedHeight of 200 give 56 and 200.
  const double collapsed = std::max(toolbar, AppBar::usable(collapsedHeight.value_or(toolbar), toolbar));
  const double expanded = std::max(collapsed, AppBar::usable(expandedHeight.value_or(collapsed), collapsed));
  return {collapsed, expanded};
}

ViewRef SliverAppBar::build(BuildContext& context) const {
  const double top = MediaQuery::of(context).padding.top;
  auto [minExtent, maxExtent] = extents();
  // AppBar pads its toolbar by this same top inset, so both extents must include it or the
  // collapsed bar would be too short for its toolbar.
  minExtent += top;
  maxExtent += top;
  // The builder runs after this call returns; the shared pointer it captures keeps the
  // configuration alive.
  auto me = std::static_pointer_cast<const SliverAppBar>(self());
  auto header = std::make_shared<SliverPersistentHeader>(
      [me, minExtent, maxExtent](BuildContext&, const PersistentHeaderShrink& shrink) -> ViewRef {
        // The shrink offset can exceed the range, so the extent stops at the minimum: with extents
        // of 80 and 224, an offset of 200 gives 80, not 24.
        const double current = std::max(minExtent, maxExtent - shrink.shrinkOffset);
        auto bar = std::make_shared<AppBar>();
        bar->leading = me->leading;
        bar->title = me->title;
        bar->actions = me->actions;
        bar->flexibleSpace = me->flexibleSpace;
        bar->backgroundColor = me->backgroundColor;
        bar->foregroundColor = me->foregroundColor;
        bar->elevation = me->elevation;
        // The bar counts as scrolled under only once it is fully collapsed.
        bar->scrolledUnder = shrink.overlapsContent && current <= minExtent;
        bar->centerTitle = me->centerTitle;
        bar->toolbarHeight = me->toolbarHeight;
        bar->automaticallyImplyLeading = me->automaticallyImplyLeading;
        return makeView<FlexibleSpaceBarSettings>(minExtent, maxExtent, current,
                                                  makeView<SizedBox>(std::nullopt, current, bar));
      },
      minExtent, maxExtent);
  header->pinned = pinned;
  // Snap implies floating here and has no other effect on the header.
  header->floating = floating || snap;
  return header;
}

}  // namespace quillon
