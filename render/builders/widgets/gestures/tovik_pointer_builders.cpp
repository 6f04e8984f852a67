/*
 * Builds the elements that hear, absorb or ignore pointer events around one child. Unlike elements
 * whose callbacks are bound to a build context, these create their toolkit view directly. Event
 * callbacks are looked up by parameter name and paired with a function that picks the numbers the
 * document receives, while the other settings are read through each element's table, which
 * supplies the defaults. The meaning of x and y differs here: the listener reports them relative
 * to its child, and the mouse region reports them globally.
 */
#include "render/builders/widgets/gestures/tovik_pointer_builders.h"

#include "quillon/views/ignore_pointer.h"
#include "quillon/views/listener.h"
#include "quillon/views/mouse_region.h"
#include "render/builders/widgets/gestures/gesture_reads.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

using quillon::PointerEvent;

const TovikParamTable* TovikListenerBuilder::paramTable() const {
  // The argument names in the summaries have to match the keys that build puts into each event's
  // map.
  static const TovikParamTable table{
      "Calls back with the raw pointer events that reach its child.",
      {tovikParamSpec("onPointerDown", "Function?", std::nullopt, "Pointer down; gets x, y, globalX, globalY."),
       tovikParamSpec("onPointerUp", "Function?", std::nullopt, "Pointer up; gets x, y."),
       tovikParamSpec("onPointerMove", "Function?", std::nullopt, "Pointer moved while down; gets x, y, dx, dy."),
       tovikParamSpec("onPointerCancel", "Function?", std::nullopt, "Pointer cancelled; gets no arguments."),
       tovikParamSpec("behavior", "String?", "deferToChild", "How it takes part in hit testing.",
                        tovikHitTestBehaviorWords())},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikListenerBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  auto view = std::make_shared<quillon::Listener>(child, params->getWidgetKey());
  // Here x and y are local and the global position has its own keys: an event at local (5, 6) and
  // global (105, 206) gives x 5, y 6, globalX 105 and globalY 206.
  view->onPointerDown = tovikDetailCallback<PointerEvent>(*params, "onPointerDown", [](const PointerEvent& e) {
    return tovikGestureArgs(
        {{"x", e.localPosition.dx}, {"y", e.localPosition.dy}, {"globalX", e.position.dx}, {"globalY", e.position.dy}});
  });
  view->onPointerUp = tovikDetailCallback<PointerEvent>(*params, "onPointerUp", [](const PointerEvent& e) {
    return tovikGestureArgs({{"x", e.localPosition.dx}, {"y", e.localPosition.dy}});
  });
  // Adds the event's delta as dx and dy, and leaves out the global position that pointer down
  // reports.
  view->onPointerMove = tovikDetailCallback<PointerEvent>(*params, "onPointerMove", [](const PointerEvent& e) {
    return tovikGestureArgs(
        {{"x", e.localPosition.dx}, {"y", e.localPosition.dy}, {"dx", e.delta.dx}, {"dy", e.delta.dy}});
  });
  // The event is dropped and an empty argument list is built, as the table promises no arguments
  // for a cancel.
  view->onPointerCancel = tovikDetailCallback<PointerEvent>(
      *params, "onPointerCancel", [](const PointerEvent&) { return tovikGestureArgs({}); });
  // The table's default, deferToChild, gives the parser a word even if the document writes none.
  view->behavior = TovikValueParser::parseHitTestBehavior(tovikTableGet<std::string>(*params, *paramTable(), "behavior"));
  return view;
}

// Static, so that its address can serve as the adapter for enter, exit and hover alike. An event
// at global (105, 206) and local (5, 6) gives x 105, y 206, localX 5 and localY 6, so x here is
// not the x a listener reports.
language::TovikMapPtr TovikMouseRegionBuilder::pointerEventArgs(const PointerEvent& event) {
  return tovikGestureArgs({{"x", event.position.dx},
                           {"y", event.position.dy},
                           {"localX", event.localPosition.dx},
                           {"localY", event.localPosition.dy}});
}

const TovikParamTable* TovikMouseRegionBuilder::paramTable() const {
  static const TovikParamTable table{
      "Hears the mouse enter, hover over and leave its child, and sets the cursor over it.",
      {tovikParamSpec("onEnter", "Function?", std::nullopt, "The mouse entered; gets x, y, localX, localY."),
       tovikParamSpec("onExit", "Function?", std::nullopt, "The mouse left; gets x, y, localX, localY."),
       tovikParamSpec("onHover", "Function?", std::nullopt, "The mouse moved over it; gets x, y, localX, localY."),
       tovikParamSpec("cursor", "String?", "defer", "The mouse cursor over the region.", tovikMouseCursorWords()),
       tovikParamSpec("opaque", "bool", "true", "Whether regions behind it stop hearing the mouse."),
       tovikParamSpec("hitTestBehavior", "String?", std::nullopt, "How it takes part in hit testing.",
                        tovikHitTestBehaviorWords())},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikMouseRegionBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  // The table is a static object, so this reference stays valid for the reads below.
  const TovikParamTable& table = *paramTable();
  auto view = std::make_shared<quillon::MouseRegion>(child, params->getWidgetKey());
  // Each adapted callback is forwarded the toolkit's event by a wrapper that exists only with it.
  auto forward = [&](const char* key) -> quillon::MouseRegion::Handler {
    auto adapted = tovikDetailCallback<PointerEvent>(*params, key, &TovikMouseRegionBuilder::pointerEventArgs);
    // An absent callback must become a null handler; wrapping it would give the view a handler
    // that looks set but has nothing to call.
    if (!adapted) return nullptr;
    // Holds its own copy of the adapted callback, since the handler is called after build has
    // returned.
    return [adapted](const PointerEvent& event) { adapted(event); };
  };
  view->onEnter = forward("onEnter");
  view->onExit = forward("onExit");
  view->onHover = forward("onHover");
  // The result is cast to the toolkit's enum by number, so a cursor added to one enum must take
  // the same position in the other, or the words after it would select the wrong cursor.
  const TovikMouseCursor cursor = TovikValueParser::parseMouseCursor(tovikTableGet<std::string>(*params, table, "cursor"));
  // The word lists of both sides are in the same order.
  view->cursor = static_cast<quillon::SystemMouseCursor>(static_cast<int>(cursor));
  view->opaque = tovikTableGet<bool>(*params, table, "opaque");
  // This parameter has no default in the table, unlike the listener's behavior, so without it the
  // view keeps its own setting.
  if (auto behavior = tovikTableGet<std::optional<std::string>>(*params, table, "hitTestBehavior")) {
    view->behavior = TovikValueParser::parseHitTestBehavior(*behavior);
  }
  return view;
}

const TovikParamTable* TovikAbsorbPointerBuilder::paramTable() const {
  static const TovikParamTable table{
      "Keeps pointer events from its child and from what lies behind it.",
      {tovikParamSpec("absorbing", "bool", "true", "Whether pointer events are absorbed.")},
      {{std::nullopt, false}}};
  return &table;
}

// The flag defaults to true in the table, so merely wrapping a child absorbs its events; a
// document writes false to switch that off while keeping the element in place.
quillon::ViewRef TovikAbsorbPointerBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  return std::make_shared<quillon::AbsorbPointer>(child, tovikTableGet<bool>(*params, *paramTable(), "absorbing"),
                                                  params->getWidgetKey());
}

const TovikParamTable* TovikIgnorePointerBuilder::paramTable() const {
  static const TovikParamTable table{
      "Lets pointer events pass through its child to what lies behind it.",
      {tovikParamSpec("ignoring", "bool", "true", "Whether pointer events are ignored.")},
      {{std::nullopt, false}}};
  return &table;
}

// Reads its flag as the absorbing element does, also true by default, but makes the view that lets
// events through to what lies behind.
quillon::ViewRef TovikIgnorePointerBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  return std::make_shared<quillon::IgnorePointer>(child, tovikTableGet<bool>(*params, *paramTable(), "ignoring"),
                                                  params->getWidgetKey());
}

}  // namespace tovik::render
