/*
 * Lays panes and dividers out in a row or column and glides between layouts. A controller
 * notification marks whether the next change may animate and asks for a rebuild; buildPanes() then
 * lays out for the extent at hand, compares the result with the last target, and either starts the
 * animation or jumps. Animation ticks rebuild through the same path, where an unchanged target
 * leaves the glide running. Divider gestures go back to the controller, whose notification closes
 * the loop.
 */
#include "quillon/panes/multi_pane_view.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "quillon/animation/animation_controller.h"
#include "quillon/transitions/implicitly_animated_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

using PaneExtents = std::map<std::string, double>;

// Offsets are dropped, so a layout counts as changed only when a pane's extent or presence
// changes. The map is sorted by id, which is why buildPanes() takes the order from the
// controller's entries.
PaneExtents paneExtentsOf(const std::vector<PaneSpan>& spans) {
  PaneExtents extents;
  for (const PaneSpan& s : spans) extents[s.id] = s.extent;
  return extents;
}

// Holds the glide's start and goal as extents by pane id, so panes can come and go between the
// two.
class MultiPaneViewState : public StateOf<MultiPaneView> {
 public:
  void initState() override {
    animation_ = std::make_unique<AnimationController>(animationScheduler(), view().animationDuration);
    animationListener_ = animation_->addListener([this] { setState(); });
    listen();
  }
  void didUpdateView(const View& oldView) override {
    if (static_cast<const MultiPaneView&>(oldView).controller != view().controller) {
      // A new controller starts in place, without animating from the old one's panes.
      target_.clear();
      // An empty target_ makes the next buildPanes() take the branch that jumps.
      animation_->stop();
      listen();
    }
  }
  void dispose() override {
    // Both callbacks capture this, so their handles are released before the animation is stopped.
    controllerListener_.reset();
    animationListener_.reset();
    animation_->stop();
  }

  ViewRef build(BuildContext&) override {
    return makeView<LayoutBuilder>(
        [this](BuildContext& context, const BoxConstraints& constraints) { return buildPanes(context, constraints); });
  }

 private:
  // Also called when the controller is replaced: the old handle goes first, and wasDragging_
  // starts from the new controller's own state.
  void listen() {
    controllerListener_.reset();
    wasDragging_ = view().controller->isDragging();
    controllerListener_ = view().controller->addListener([this] {
      const bool dragging = view().controller->isDragging();
      // Drags follow the pointer; only other changes glide.
      animateNext_ = !dragging && !wasDragging_;
      wasDragging_ = dragging;
      setState();
    });
  }

  // Blends from from_ to target_, treating a pane missing on either side as 0. At t = 0.25 a pane
  // going from 200 to 300 shows 225, one being hidden goes from 200 to 150, and a new one of 200
  // shows 50.
  PaneExtents shownExtents() const {
    if (!animation_->isAnimating()) return target_;
    const double t = curveFor(view().animationCurve).transform(animation_->value());
    PaneExtents shown;
    for (const auto& [id, extent] : from_) shown[id] = extent + ((target_.count(id) ? target_.at(id) : 0) - extent) * t;
    for (const auto& [id, extent] : target_)
      if (!from_.count(id)) shown[id] = extent * t;
    return shown;
  }

  ViewRef buildPanes(BuildContext& context, const BoxConstraints& constraints) {
    const MultiPaneView& v = view();
    const bool horizontal = v.axis == Axis::horizontal;
    const double extent = horizontal ? constraints.maxWidth : constraints.maxHeight;
    // Laying out on every build also records the extent that the controller's dragDivider() works
    // with.
    const std::vector<PaneSpan> spans = v.controller->layout(extent);
    PaneExtents target = paneExtentsOf(spans);
    // A change of the available extent alone arrives without a controller notification, so
    // animateNext_ is false and the panes jump to fit.
    if (target != target_) {
      if (animateNext_ && !target_.empty()) {
        // Must run before target_ is replaced and the animation restarted: a glide from 200 to 300
        // interrupted at 250 then continues from 250.
        from_ = shownExtents();
        target_ = std::move(target);
        animation_->forward(0.0);
      } else {
        animation_->stop();
        target_ = std::move(target);
      }
    }
    // Cleared even when the layout came out equal, so that a later resize does not glide by
    // mistake.
    animateNext_ = false;
    const PaneExtents shown = shownExtents();

    ViewList children;
    int dividerIndex = -1;
    for (const PaneEntry& entry : v.controller->entries()) {
      auto it = shown.find(entry.id);
      // Panes that are hidden or have shrunk to half a pixel or less are left out together with
      // their divider.
      if (it == shown.end() || it->second <= 0.5) continue;
      // The index is raised after use, so the divider between the first two built panes is 0.
      if (!children.empty()) children.push_back(buildDivider(dividerIndex));
      ++dividerIndex;
      const double size = it->second;
      // The builder gets the extent shown now, so it sees the intermediate sizes during a glide.
      ViewRef pane = makeView<ClipRect>(v.paneBuilder(context, entry.id, size));
      // The key follows the pane's id, not its place among the children, which shifts when panes
      // or dividers appear before it.
      children.push_back(makeView<KeyedSubtree>(
          std::make_shared<SizedBox>(horizontal ? std::optional<double>(size) : std::nullopt,
                                     horizontal ? std::nullopt : std::optional<double>(size), pane),
          makeValueKey(entry.id)));
    }
    FlexConfig config;
    config.crossAxisAlignment = CrossAxisAlignment::stretch;
    if (horizontal) return makeView<Row>(children, config);
    return makeView<Column>(children, config);
  }

  // The callbacks keep only this and the index and ask view() when they run, so they reach the
  // current controller after a view update.
  ViewRef buildDivider(int index) {
    const MultiPaneView& v = view();
    const bool horizontal = v.axis == Axis::horizontal;
    const double grab = v.controller->dividerThickness();
    const bool lit = hoveredDivider_ == index || draggedDivider_ == index;
    ViewRef band = std::make_shared<SizedBox>(horizontal ? std::optional<double>(v.dividerBandThickness) : std::nullopt,
                                              horizontal ? std::nullopt : std::optional<double>(v.dividerBandThickness),
                                              makeView<ColoredBox>(lit ? v.dividerActiveColor : v.dividerColor));
    auto detector = std::make_shared<GestureDetector>(makeView<Center>(band));
    // Makes the whole grab area respond, not just the band: with a thickness of 8 and a band of 4,
    // 2 on each side of the band also count.
    detector->behavior = HitTestBehavior::opaque;
    auto start = [this, index](const DragStartDetails&) {
      setState([&] { draggedDivider_ = index; });
      view().controller->startDrag();
    };
    auto update = [this, index](const DragUpdateDetails& d) {
      // A missing delta becomes 0, which dragDivider() ignores.
      view().controller->dragDivider(index, d.primaryDelta.value_or(0));
    };
    auto end = [this](const DragEndDetails&) {
      setState([&] { draggedDivider_ = -1; });
      view().controller->endDrag();
    };
    if (horizontal) {
      detector->onHorizontalDragStart = start;
      detector->onHorizontalDragUpdate = update;
      detector->onHorizontalDragEnd = end;
    } else {
      detector->onVerticalDragStart = start;
      detector->onVerticalDragUpdate = update;
      detector->onVerticalDragEnd = end;
    }
    auto region = std::make_shared<MouseRegion>(detector);
    region->cursor = horizontal ? SystemMouseCursor::resizeColumn : SystemMouseCursor::resizeRow;
    region->onEnter = [this, index](const PointerEvent&) { setState([&] { hoveredDivider_ = index; }); };
    region->onExit = [this, index](const PointerEvent&) {
      // When the pointer's entry to another divider is handled before this exit, hoveredDivider_
      // already names the other one and must stay.
      if (hoveredDivider_ == index) setState([&] { hoveredDivider_ = -1; });
    };
    // Takes exactly the thickness that layout() set aside for each gap.
    return std::make_shared<SizedBox>(horizontal ? std::optional<double>(grab) : std::nullopt,
                                      horizontal ? std::nullopt : std::optional<double>(grab), region);
  }

  std::unique_ptr<AnimationController> animation_;
  ListenerHandle animationListener_;
  ListenerHandle controllerListener_;
  // Extents shown when the current glide began; read only while animating.
  PaneExtents from_;
  // Extents of the latest layout; empty before the first one and after a controller change.
  PaneExtents target_;
  bool animateNext_ = false;
  bool wasDragging_ = false;
  // Index of the divider under the pointer, -1 for none; draggedDivider_ works the same way.
  int hoveredDivider_ = -1;
  int draggedDivider_ = -1;
};

}  // namespace

std::unique_ptr<State> MultiPaneView::createState() const { return std::make_unique<MultiPaneViewState>(); }

}  // namespace quillon
