/*
 * Shows a sheet at the bottom edge whose position follows the route's animation, from 0 hidden to
 * 1 fully up. Drags write to the same animation controller, so finger and transition move one
 * value, and letting go either pops the route or runs it forward again. The opening function
 * pushes the route and returns the future of its result.
 */
#include "quillon/navigation/bottom_sheet_route.h"

#include "quillon/navigation/navigator.h"
#include "quillon/rendering/render_box.h"
#include "quillon/theme/captured_themes.h"
#include "quillon/transitions/slide_transition.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

ViewRef ModalBottomSheetRoute::buildPage(BuildContext& context, const AnimationRef<double>& animation,
                                         const AnimationRef<double>&) {
  ViewRef content = std::make_shared<quillon::Builder>(builder);
  if (wrap) content = wrap(std::move(content));
  if (drag == SheetDrag::enabled) {
    // The lambda needs its own copy, as content is reassigned to the builder that holds it.
    auto inner = content;
    // The extra builder supplies a context inside the sheet, from which the drag handler finds the
    // sheet's own height.
    content = std::make_shared<quillon::Builder>([this, inner](BuildContext& sheet) -> ViewRef {
      auto detector = std::make_shared<GestureDetector>(inner);
      detector->onVerticalDragUpdate = [this, &sheet](const DragUpdateDetails& d) {
        auto* box = dynamic_cast<RenderBox*>(sheet.findRenderObject());
        if (box && box->hasSize()) dragged(d.primaryDelta.value_or(d.delta.dy), box->size().height);
      };
      detector->onVerticalDragEnd = [this](const DragEndDetails& d) {
        dragEnded(d.primaryVelocity.value_or(d.velocity.pixelsPerSecond.dy));
      };
      return detector;
    });
  }
  const MediaQueryData* media = MediaQuery::maybeOf(context);
  if (!isScrollControlled && media)
    content = makeView<ConstrainedBox>(BoxConstraints{0, kInfinity, 0, media->size.height * 9.0 / 16.0}, content);
  // Sliding up from below its resting place, by its own height.
  auto position = mapAnimation<Offset>(animation, [](double t) { return Offset{0.0, 1.0 - t}; });
  return makeView<Align>(Alignment::bottomCenter(), std::make_shared<SlideTransition>(position, content));
}

void ModalBottomSheetRoute::dragged(double delta, double sheetHeight) {
  if (!isCurrent() || sheetHeight <= 0) return;
  // Dragging 100 down on a sheet 400 high lowers the progress by 0.25; dragging up has a negative
  // delta and raises it.
  controller()->setValue(controller()->value() - delta / sheetHeight);
}

void ModalBottomSheetRoute::dragEnded(double velocity) {
  if (!isCurrent()) return;
  // Either condition closes: a fast fling from any height, or a slow release below half. Progress
  // 0.6 at velocity 300 slides back up.
  if (velocity > kMinFlingVelocity || controller()->value() < kCloseProgressThreshold) {
    navigator()->pop();
    return;
  }
  controller()->forward();
}

base::Future<std::any> showModalBottomSheet(const Element& context, ModalBottomSheetRoute::Builder builder,
                                            SheetDrag drag, bool isScrollControlled) {
  NavigatorState& navigator = Navigator::of(context, Navigator::Which::root);
  auto route = std::make_unique<ModalBottomSheetRoute>(std::move(builder));
  route->drag = drag;
  route->isScrollControlled = isScrollControlled;
  // The sheet is built under the root navigator, not under the caller, so themes set between the
  // two must be carried over.
  CapturedThemes themes = CapturedThemes::capture(context, &navigator.context());
  route->wrap = [themes](ViewRef child) { return themes.wrap(std::move(child)); };
  return navigator.push(std::move(route));
}

}  // namespace quillon
