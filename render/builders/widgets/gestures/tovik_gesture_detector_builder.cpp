/*
 * Turns a document's gesture parameters into a toolkit gesture detector around one child. The
 * parameters are read once, when the element is built, and captured by value in a builder view
 * whose function makes the detector whenever it runs. Plain callbacks are bound inside that
 * function, since binding takes the build context, while callbacks with details are adapted
 * beforehand by pairing a parameter name with a function that turns the toolkit's details into
 * named numbers. The table and the reads use the same names, so a change to one needs the same
 * change in the other.
 */
#include "render/builders/widgets/gestures/tovik_gesture_detector_builder.h"

#include "quillon/views/gesture_detector.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/gestures/gesture_reads.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

// The table is a function-local static, built on the first call and kept for the rest of the
// program, so callers may hold the pointer.
const TovikParamTable* TovikGestureDetectorBuilder::paramTable() const {
  static const TovikParamTable table{
      "Calls back on taps, double taps, long presses and pans over its child.",
      {tovikParamSpec("onTap", "Function?", std::nullopt, "A tap: a callback or an action text."),
       tovikParamSpec("onDoubleTap", "Function?", std::nullopt, "A double tap: a callback or an action text."),
       tovikParamSpec("onLongPress", "Function?", std::nullopt, "A long press: a callback or an action text."),
       tovikParamSpec("onTapDown", "Function?", std::nullopt, "Pointer down of a tap; gets localX, localY, globalX, globalY."),
       tovikParamSpec("onTapUp", "Function?", std::nullopt, "Pointer up of a tap; gets localX, localY, globalX, globalY."),
       tovikParamSpec("onLongPressStart", "Function?", std::nullopt,
                        "Start of a long press; gets localX, localY, globalX, globalY."),
       tovikParamSpec("onPanUpdate", "Function?", std::nullopt, "A pan moved; gets dx, dy, localX, localY."),
       tovikParamSpec("onPanEnd", "Function?", std::nullopt, "A pan ended; gets velocityX, velocityY."),
       tovikParamSpec("behavior", "String?", std::nullopt, "How it takes part in hit testing.",
                        tovikHitTestBehaviorWords())},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikGestureDetectorBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  using quillon::TapDetails;
  const TovikVoidCallback onTap = params->getVoidCallback("onTap");
  const TovikVoidCallback onDoubleTap = params->getVoidCallback("onDoubleTap");
  const TovikVoidCallback onLongPress = params->getVoidCallback("onLongPress");
  // Shared by onTapDown and onTapUp so that both report the same four keys. A tap at local (3, 4)
  // and global (103, 204) gives localX 3, localY 4, globalX 103 and globalY 204.
  auto tapArgs = [](const TapDetails& d) {
    return tovikGestureArgs({{"localX", d.localPosition.dx},
                             {"localY", d.localPosition.dy},
                             {"globalX", d.globalPosition.dx},
                             {"globalY", d.globalPosition.dy}});
  };
  auto onTapDown = tovikDetailCallback<TapDetails>(*params, "onTapDown", tapArgs);
  auto onTapUp = tovikDetailCallback<TapDetails>(*params, "onTapUp", tapArgs);
  // A long press has its own details type, so tapArgs can't serve it although the keys are the
  // same.
  auto onLongPressStart = tovikDetailCallback<quillon::LongPressDetails>(
      *params, "onLongPressStart", [](const quillon::LongPressDetails& d) {
        return tovikGestureArgs({{"localX", d.localPosition.dx},
                                 {"localY", d.localPosition.dy},
                                 {"globalX", d.globalPosition.dx},
                                 {"globalY", d.globalPosition.dy}});
      });
  auto onPanUpdate = tovikDetailCallback<quillon::DragUpdateDetails>(
      *params, "onPanUpdate", [](const quillon::DragUpdateDetails& d) {
        return tovikGestureArgs(
            {{"dx", d.delta.dx}, {"dy", d.delta.dy}, {"localX", d.localPosition.dx}, {"localY", d.localPosition.dy}});
      });
  auto onPanEnd = tovikDetailCallback<quillon::DragEndDetails>(*params, "onPanEnd", [](const quillon::DragEndDetails& d) {
    return tovikGestureArgs({{"velocityX", d.velocity.pixelsPerSecond.dx}, {"velocityY", d.velocity.pixelsPerSecond.dy}});
  });
  // Stays none when the document names no behaviour, and the detector then keeps the value it was
  // constructed with.
  const std::optional<std::string> behavior = params->get<std::optional<std::string>>("behavior");
  const quillon::KeyRef key = params->getWidgetKey();

  // The function runs after build has returned, so it must capture by value; a reference to these
  // locals would dangle.
  return quillon::makeView<quillon::Builder>([=](quillon::BuildContext& context) -> quillon::ViewRef {
    // The widget's key goes to the detector itself, not to the builder view around it.
    auto detector = std::make_shared<quillon::GestureDetector>(child, key);
    if (behavior) detector->behavior = TovikValueParser::parseHitTestBehavior(*behavior);
    detector->onTap = tovikBindVoidCallback(onTap, context);
    detector->onDoubleTap = tovikBindVoidCallback(onDoubleTap, context);
    detector->onLongPress = tovikBindVoidCallback(onLongPress, context);
    detector->onTapDown = onTapDown;
    detector->onTapUp = onTapUp;
    detector->onLongPressStart = onLongPressStart;
    detector->onPanUpdate = onPanUpdate;
    detector->onPanEnd = onPanEnd;
    return detector;
  });
}

}  // namespace tovik::render
