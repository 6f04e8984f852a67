/*
 * Runs a scroll view in a headless host and lets a test look at the result. A test makes a view
 * with `list`, mounts it with `show`, sends keys or wheel signals, then calls `frame` to move time
 * and draw. Debug lines, index changes and selections pile up in vectors until a test clears them.
 * The lookups walk the element tree afresh on each call, so a pointer they return is only as
 * current as the tree it came from.
 */
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateful_view.h"
#include "scroll/element/lazy_tovik_scroll_element.h"
#include "scroll/view/tovik_scroll_view.h"
#include "scroll/view/tovik_scroll_view_state.h"

namespace tovik::scroll::view_rig {

// A headless window on a fake clock, frames run by hand, trace lines and callbacks recorded.
struct ScrollViewRig {
  explicit ScrollViewRig(quillon::Size size = {200, 300}) : host(size) {
    // The sink holds this rig's address, so the rig has to stay where it was built until the
    // destructor puts the previous sink back.
    previousSink = quillon::setDebugPrintSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~ScrollViewRig() {
    // The root is cleared and pumped while the sink is still in place, so lines printed on the way
    // out still reach `lines`.
    host.setRootView(nullptr);
    host.pump();
    quillon::setDebugPrintSink(std::move(previousSink));
  }

  base::FakeClock clock;
  // Built from `clock`, so it has to be declared after it: members are initialised in declaration
  // order.
  base::EventLoop loop{clock};
  quillon::HeadlessHost host;
  std::vector<std::string> lines;
  std::vector<std::pair<int, bool>> indexChanges;
  std::vector<int> selects;
  // Sum of the steps given to `frame`, passed to the binding as the frame's timestamp.
  int nowMs = 0;
  quillon::DebugPrintSink previousSink;

  // A list view of `count` items of the given main size.
  std::shared_ptr<TovikScrollView> list(int count, double itemMain = 100, ScrollConfig config = {}) {
    auto v = std::make_shared<TovikScrollView>();
    v->itemCount = count;
    const bool vertical = config.direction == quillon::Axis::vertical;
    // Captures by value, as the builder runs long after `list` has returned. The cross size stays
    // open (nullopt).
    v->itemBuilder = std::make_shared<ScrollItemBuilder>([itemMain, vertical](quillon::BuildContext&, int, bool) {
      auto fill = quillon::makeView<quillon::ColoredBox>(quillon::Color(0xff336699));
      return vertical ? quillon::makeView<quillon::SizedBox>(std::nullopt, itemMain, fill)
                      : quillon::makeView<quillon::SizedBox>(itemMain, std::nullopt, fill);
    });
    v->config = std::make_shared<const ScrollConfig>(config);
    // Both callbacks write into this rig. A nested list made here would mix its events with the
    // root's unless its callbacks are reset.
    v->onIndexChanged = [this](int index, bool focused) { indexChanges.push_back({index, focused}); };
    v->onSelect = [this](int index) { selects.push_back(index); };
    return v;
  }

  void show(quillon::ViewRef root) {
    host.setRootView(std::move(root));
    // A zero step draws the first frame without moving the clock.
    frame(0);
  }
  void frame(int advanceMs = 16) {
    nowMs += advanceMs;
    // The clock and the timestamp move by the same step before drawing, so they stay in line; 30
    // default frames make 480 ms.
    clock.advance(std::chrono::milliseconds(advanceMs));
    host.binding().drawFrame(std::chrono::milliseconds(nowMs));
  }
  void frames(int count, int stepMs = 16) {
    for (int i = 0; i < count; ++i) frame(stepMs);
  }
  bool key(quillon::KeyEventKind kind, const quillon::LogicalKeyboardKey& k) { return host.sendKey(kind, k); }
  bool press(const quillon::LogicalKeyboardKey& k) {
    const bool handled = key(quillon::KeyEventKind::down, k);
    // The release always follows, but the result is that of the key down alone.
    key(quillon::KeyEventKind::up, k);
    return handled;
  }
  void scrollSignal(quillon::Offset at, quillon::Offset delta,
                    quillon::PointerDeviceKind kind = quillon::PointerDeviceKind::mouse) {
    quillon::PointerData d;
    d.change = quillon::PointerChange::scroll;
    d.kind = kind;
    d.physicalX = at.dx;
    d.physicalY = at.dy;
    d.scrollDeltaX = delta.dx;
    d.scrollDeltaY = delta.dy;
    // Delivered at once, with no frame drawn; call `frame` to see its effect on the build.
    host.binding().handlePointerDataPacket({{d}});
  }

  // The states and elements below the root, in tree order.
  std::vector<TovikScrollViewState*> states() const {
    std::vector<TovikScrollViewState*> out;
    walk([&](quillon::Element& e) {
      if (auto* s = dynamic_cast<TovikScrollViewState*>(e.stateOrNull())) out.push_back(s);
    });
    return out;
  }
  // Needs a mounted scroll view, as front() on an empty vector is undefined. Parents come first,
  // so this is the outermost view.
  TovikScrollViewState& state() const { return *states().front(); }
  // The nested view registered for item `parent` of the root.
  TovikScrollViewState* nestedAt(int parent) const {
    for (TovikScrollViewState* s : states())
      if (s->registration() && s->registration()->parentIndex == parent) return s;
    return nullptr;
  }
  LazyTovikScrollElement* lazyElement() const {
    LazyTovikScrollElement* found = nullptr;
    walk([&](quillon::Element& e) {
      // The walk can't stop early, so this check keeps the first match.
      if (!found) found = dynamic_cast<LazyTovikScrollElement*>(&e);
    });
    return found;
  }
  void walk(const std::function<void(quillon::Element&)>& visit) const {
    // Visits an element before its children, which gives the tree order the lookups rely on.
    std::function<void(quillon::Element&)> rec = [&](quillon::Element& e) {
      visit(e);
      e.visitChildren(rec);
    };
    if (quillon::Element* root = const_cast<quillon::HeadlessHost&>(host).binding().rootElement(host.viewId()))
      rec(*root);
  }
  int layoutCount() { return host.binding().pipelineOwner(host.viewId())->layoutCount; }
  bool traced(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  bool tracedStarting(const std::string& head) const {
    for (const auto& l : lines)
      if (l.rfind(head, 0) == 0) return true;
    return false;
  }
};

}  // namespace tovik::scroll::view_rig
