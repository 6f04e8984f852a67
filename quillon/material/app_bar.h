#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/material/preferred_size.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/views/inherited_view.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// What a flexible space below an app bar in a scroll view knows of the bar's extent.
class FlexibleSpaceBarSettings : public InheritedView {
 public:
  FlexibleSpaceBarSettings(double minExtent, double maxExtent, double currentExtent, ViewRef child, KeyRef key = nullptr)
      : InheritedView(std::move(child), std::move(key)), minExtent(minExtent), maxExtent(maxExtent), currentExtent(currentExtent) {}
  double minExtent;
  double maxExtent;
  double currentExtent;
  bool updateShouldNotify(const InheritedView& old) const override;
  static const FlexibleSpaceBarSettings* maybeOf(BuildContext& context);
};

// The material-style bar at the top of a page: a leading view, a title and actions in a toolbar,
// over an optional flexible space that fills the whole bar.
class AppBar : public StatelessView, public PreferredSizeView {
 public:
  explicit AppBar(KeyRef key = nullptr) : StatelessView(std::move(key)) {}
  ViewRef leading;
  ViewRef title;
  ViewList actions;
  ViewRef flexibleSpace;
  std::optional<Color> backgroundColor;
  std::optional<Color> foregroundColor;
  std::optional<Color> shadowColor;
  std::optional<Color> surfaceTintColor;
  std::optional<double> elevation;
  // The elevation while content scrolls under the bar.
  std::optional<double> scrolledUnderElevation;
  bool scrolledUnder = false;
  std::optional<bool> centerTitle;
  double toolbarHeight = kToolbarHeight;
  double leadingWidth = kToolbarHeight;
  double titleSpacing = 16.0;
  // Without a leading view: a menu button when the page has a drawer, a back button when the route can go back.
  bool automaticallyImplyLeading = true;
  std::optional<BorderRadius> shapeRadius;
  // The outline's line, drawn along the shape.
  BorderSide side = BorderSide::none();
  double toolbarOpacity = 1.0;
  Clip clipBehavior = Clip::none;

  static constexpr double kToolbarHeight = 56.0;
  Size preferredSize() const override { return {kInfinity, toolbarHeight}; }
  ViewRef build(BuildContext& context) const override;
  // Lengths a bar can use: negative or not-a-number fall back.
  static double usable(double value, double fallback);
};

enum class CollapseMode { parallax, pin, none };

// The part of a collapsing app bar that fills it: a background that moves as the bar collapses
// and a title that shrinks from one and a half times its size.
class FlexibleSpaceBar : public StatelessView {
 public:
  explicit FlexibleSpaceBar(KeyRef key = nullptr) : StatelessView(std::move(key)) {}
  ViewRef title;
  ViewRef background;
  std::optional<bool> centerTitle;
  CollapseMode collapseMode = CollapseMode::parallax;
  ViewRef build(BuildContext& context) const override;
};

// A material-style app bar in a scroll view of slivers: `expandedHeight` tall at the top and
// collapsing to `collapsedHeight` (at least the toolbar) as the view scrolls; pinned it stays,
// floating it comes back as soon as the view scrolls back.
class SliverAppBar : public StatelessView {
 public:
  explicit SliverAppBar(KeyRef key = nullptr) : StatelessView(std::move(key)) {}
  ViewRef leading;
  ViewRef title;
  ViewList actions;
  ViewRef flexibleSpace;
  std::optional<double> expandedHeight;
  std::optional<double> collapsedHeight;
  double toolbarHeight = AppBar::kToolbarHeight;
  bool floating = false;
  bool pinned = false;
  bool snap = false;
  std::optional<double> elevation;
  std::optional<Color> backgroundColor;
  std::optional<Color> foregroundColor;
  std::optional<bool> centerTitle;
  bool automaticallyImplyLeading = true;
  ViewRef build(BuildContext& context) const override;
  // The bar's smallest and largest extent.
  std::pair<double, double> extents() const;
};

}  // namespace quillon
