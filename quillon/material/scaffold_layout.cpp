/*
 * Places the parts of a page from the outside in: the bars first, then the sheet and body in the
 * space they leave, then the snack bar and floating button stacked above that, and last the scrim
 * and drawers over the whole page. The order matters, because later steps use sizes measured by
 * earlier ones. Children are found through a slot list that runs parallel to the child list. At
 * the end the areas of the bottom bar and button go to the shared geometry, which notifies its
 * listeners when they changed.
 */
#include "quillon/material/scaffold_layout.h"

#include <algorithm>

#include "quillon/material/scaffold_geometry.h"

namespace quillon {
namespace {

constexpr double kFabMargin = 16;
// The small button sits this much closer to the edges.
constexpr double kMiniAdjustment = 4;

bool isDocked(FloatingActionButtonLocation l) {
  using L = FloatingActionButtonLocation;
  return l == L::endDocked || l == L::centerDocked || l == L::startDocked;
}

bool isMini(FloatingActionButtonLocation l) {
  using L = FloatingActionButtonLocation;
  return l == L::miniStartFloat || l == L::miniEndFloat || l == L::miniCenterFloat;
}

}  // namespace

RenderScaffoldLayout::RenderScaffoldLayout(std::vector<ScaffoldSlot> slots, ScaffoldLayoutSettings settings,
                                           std::shared_ptr<ScaffoldGeometry> geometry)
    : slots_(std::move(slots)), settings_(settings), geometry_(std::move(geometry)) {}

void RenderScaffoldLayout::setSlots(std::vector<ScaffoldSlot> slots) {
  if (slots == slots_) return;
  slots_ = std::move(slots);
  markNeedsLayout();
}

void RenderScaffoldLayout::setSettings(const ScaffoldLayoutSettings& settings) {
  if (settings == settings_) return;
  settings_ = settings;
  markNeedsLayout();
}

// Gives null when the page has no such part. The shorter of the two lists bounds the search, so
// lists of different lengths are not read past their ends.
RenderBox* RenderScaffoldLayout::child(ScaffoldSlot slot) const {
  const int count = std::min(childCount(), int(slots_.size()));
  for (int i = 0; i < count; ++i)
    if (slots_[size_t(i)] == slot) return childAt(i);
  return nullptr;
}

Offset RenderScaffoldLayout::fabOffset(FloatingActionButtonLocation location, Size size, Size fab,
                                       double contentBottom, double bottomBarTop, bool hasBottomBar,
                                       bool rightToLeft) {
  using L = FloatingActionButtonLocation;
  const double margin = isMini(location) ? kFabMargin - kMiniAdjustment : kFabMargin;
  // End is the default, so the end locations need no test of their own.
  enum class Across { start, center, end } across = Across::end;
  if (location == L::centerFloat || location == L::centerDocked || location == L::miniCenterFloat)
    across = Across::center;
  if (location == L::startFloat || location == L::startDocked || location == L::miniStartFloat)
    across = Across::start;
  double x = 0;
  switch (across) {
    case Across::center:
      x = (size.width - fab.width) / 2;
      break;
    case Across::start:
      x = margin;
      break;
    case Across::end:
      // In a page 400 wide, a button 56 wide with margin 16 lands at 328.
      x = size.width - margin - fab.width;
      break;
  }
  // Mirrors the position for right-to-left pages: 328 becomes 400 - 56 - 328 = 16. A centred
  // button is its own mirror image.
  if (rightToLeft && across != Across::center) x = size.width - fab.width - x;
  double y = contentBottom - margin - fab.height;
  if (isDocked(location)) {
    // Centred on the bottom bar's top edge, but never below the page.
    y = (hasBottomBar ? bottomBarTop : contentBottom) - fab.height / 2;
    // Matters when there is no bottom bar: with a page and content bottom of 800, a 56 high button
    // would start at 772 and hang over the edge, so it is moved up to 744.
    y = std::min(y, size.height - fab.height);
  }
  return {x, y};
}

void RenderScaffoldLayout::performLayout() {
  const Size size = constraints().biggest();
  setSize(size);
  // Full page width, with a height the bar chooses between 0 and the page's height.
  const BoxConstraints full =
      BoxConstraints::tightFor(size.width, std::nullopt).enforce(BoxConstraints::loose(size));

  double appBarHeight = 0;
  if (RenderBox* bar = child(ScaffoldSlot::appBar)) {
    bar->layout(full, ParentUsesSize::yes);
    setChildOffset(*bar, {0, 0});
    appBarHeight = bar->size().height;
  }
  double bottomBarTop = size.height;
  std::optional<Rect> bottomBarArea;
  if (RenderBox* bar = child(ScaffoldSlot::bottomBar)) {
    bar->layout(full, ParentUsesSize::yes);
    bottomBarTop = size.height - bar->size().height;
    setChildOffset(*bar, {0, bottomBarTop});
    bottomBarArea = Rect::fromLTWH(0, bottomBarTop, size.width, bar->size().height);
  }
  // The keyboard pushes the body's bottom up, over the bottom bar when it reaches higher.
  const double keyboardTop = size.height - std::max(0.0, settings_.bottomInset);
  // In a page 800 high with a bar of 56, the bar's top is 744. A keyboard of 300 ends the content
  // at 500, while one of 30 reaches only 770 and leaves it at 744.
  double contentBottom = std::min(bottomBarTop, keyboardTop);
  if (RenderBox* sheet = child(ScaffoldSlot::bottomSheet)) {
    // The sheet may fill the space between the app bar and the content's bottom. The body is not
    // shortened for it, so the sheet covers the body's lower part.
    sheet->layout(
        BoxConstraints::tightFor(size.width, std::nullopt)
            .enforce(BoxConstraints::loose({size.width, std::max(0.0, contentBottom - appBarHeight)})),
        ParentUsesSize::yes);
    setChildOffset(*sheet, {0, contentBottom - sheet->size().height});
  }
  if (RenderBox* body = child(ScaffoldSlot::body)) {
    const double top = settings_.extendBodyBehindAppBar ? 0.0 : appBarHeight;
    // An extended body runs behind the bottom bar but still stops at the keyboard.
    const double bottom = settings_.extendBody ? keyboardTop : contentBottom;
    body->layout(BoxConstraints::tight({size.width, std::max(0.0, bottom - top)}), ParentUsesSize::yes);
    setChildOffset(*body, {0, top});
  }
  // The sheet and the snack bar each raise this line: from 500, a sheet of 100 and a snack bar of
  // 48 leave 352 for a floating button. A docked button goes by the bottom bar's top instead, if
  // there is a bar.
  double fabBottom = contentBottom;
  if (RenderBox* sheet = child(ScaffoldSlot::bottomSheet)) fabBottom = contentBottom - sheet->size().height;
  if (RenderBox* snack = child(ScaffoldSlot::snackBar)) {
    snack->layout(BoxConstraints::loose({size.width, std::max(0.0, fabBottom)}), ParentUsesSize::yes);
    setChildOffset(*snack, {(size.width - snack->size().width) / 2, fabBottom - snack->size().height});
    fabBottom -= snack->size().height;
  }
  std::optional<Rect> fabArea;
  if (RenderBox* fab = child(ScaffoldSlot::floatingActionButton)) {
    fab->layout(BoxConstraints::loose(size), ParentUsesSize::yes);
    const Offset at = fabOffset(settings_.fabLocation, size, fab->size(), fabBottom, bottomBarTop,
                                bottomBarArea.has_value(), settings_.rightToLeft);
    setChildOffset(*fab, at);
    fabArea = Rect::fromOffsetSize(at, fab->size());
  }
  if (RenderBox* scrim = child(ScaffoldSlot::scrim)) {
    scrim->layout(BoxConstraints::tight(size));
    setChildOffset(*scrim, {0, 0});
  }
  for (const ScaffoldSlot side : {ScaffoldSlot::drawer, ScaffoldSlot::endDrawer}) {
    RenderBox* drawer = child(side);
    if (!drawer) continue;
    // Drawers take the full page height and choose their own width, up to the page's.
    drawer->layout(BoxConstraints(0, size.width, size.height, size.height), ParentUsesSize::yes);
    // The start drawer is at the left in left-to-right pages and at the right otherwise; the end
    // drawer takes the opposite side.
    const bool atLeft = (side == ScaffoldSlot::drawer) != settings_.rightToLeft;
    setChildOffset(*drawer, {atLeft ? 0.0 : size.width - drawer->size().width, 0});
  }
  // Runs after everything is placed, so listeners see final areas; a missing bar or button is
  // reported as empty.
  if (geometry_) geometry_->update(fabArea, bottomBarArea, isDocked(settings_.fabLocation));
}

std::unique_ptr<RenderObject> ScaffoldLayout::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderScaffoldLayout>(slots, settings, geometry);
}

void ScaffoldLayout::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& layout = static_cast<RenderScaffoldLayout&>(r);
  layout.setSlots(slots);
  layout.setSettings(settings);
  layout.setGeometry(geometry);
}

}  // namespace quillon
