/*
 * Turns pointer downs over a child into gesture callbacks. The state builds a Listener that hands
 * each down to the recognizers it owns; a recognizer that fires calls back into the state, which
 * looks up the matching callback on the current view and, for details with a position, first
 * converts that to local coordinates. The set of recognizers is made at initState and checked
 * again after each view update, but replaced only when the kinds of callback in use change.
 */
#include "quillon/views/gesture_detector.h"

#include <vector>

#include "quillon/rendering/render_box.h"
#include "quillon/views/binding.h"
#include "quillon/views/listener.h"

namespace quillon {
namespace {

class GestureDetectorState : public StateOf<GestureDetector> {
 public:
  void initState() override { makeRecognizers(); }
  void didUpdateView(const View&) override { makeRecognizers(); }
  void dispose() override { recognizers_.clear(); }

  ViewRef build(BuildContext&) override {
    auto listener = std::make_shared<Listener>(view().child);
    listener->behavior = view().behavior;
    // Only the down goes through the listener; every recognizer is offered it, in the order
    // makeRecognizers added them.
    listener->onPointerDown = [this](const PointerEvent& e) {
      for (auto& r : recognizers_) r->addPointer(e);
    };
    return listener;
  }

 private:
  // Which recognizers are needed depends on which callbacks are set; the callbacks themselves
  // are read from the current view when they fire, so a rebuild keeps gestures in progress.
  void makeRecognizers() {
    const GestureDetector& v = view();
    // One flag per recognizer, and a single callback of a group is enough: with only onTapUp set
    // the flags are {1,0,0,0,0,0}, and one tap recognizer is made.
    const std::vector<bool> wanted = {
        bool(v.onTap || v.onTapDown || v.onTapUp || v.onTapCancel), bool(v.onDoubleTap),
        bool(v.onLongPress || v.onLongPressStart || v.onLongPressEnd), bool(v.onPanStart || v.onPanUpdate || v.onPanEnd),
        bool(v.onHorizontalDragStart || v.onHorizontalDragUpdate || v.onHorizontalDragEnd),
        bool(v.onVerticalDragStart || v.onVerticalDragUpdate || v.onVerticalDragEnd)};
    // Swapping one onTap for another leaves the flags equal and keeps the recognizers. Adding
    // onDoubleTap changes them from {1,0,0,0,0,0} to {1,1,0,0,0,0}, so all are made anew and what
    // the old ones were following is lost.
    if (wanted == wanted_ && !recognizers_.empty()) return;
    wanted_ = wanted;
    recognizers_.clear();
    GestureContext c = v.context ? *v.context : WidgetsQuillonBinding::instance()->gestureContext();
    if (wanted[0]) {
      auto t = std::make_unique<TapGestureRecognizer>(c);
      // All four tap callbacks are wired whichever of them is set, so each checks the current view
      // before calling: a rebuild may have set or cleared it since.
      t->onTapDown = [this](const TapDetails& d) {
        if (view().onTapDown) view().onTapDown(localized(d));
      };
      t->onTapUp = [this](const TapDetails& d) {
        if (view().onTapUp) view().onTapUp(localized(d));
      };
      t->onTap = [this] { if (view().onTap) view().onTap(); };
      t->onTapCancel = [this] { if (view().onTapCancel) view().onTapCancel(); };
      recognizers_.push_back(std::move(t));
    }
    if (wanted[1]) {
      auto t = std::make_unique<DoubleTapGestureRecognizer>(c);
      t->onDoubleTap = [this] { if (view().onDoubleTap) view().onDoubleTap(); };
      recognizers_.push_back(std::move(t));
    }
    if (wanted[2]) {
      auto t = std::make_unique<LongPressGestureRecognizer>(c);
      t->onLongPress = [this] { if (view().onLongPress) view().onLongPress(); };
      t->onLongPressStart = [this](const LongPressDetails& d) {
        if (view().onLongPressStart) view().onLongPressStart(localized(d));
      };
      t->onLongPressEnd = [this](const LongPressDetails& d) {
        if (view().onLongPressEnd) view().onLongPressEnd(localized(d));
      };
      recognizers_.push_back(std::move(t));
    }
    addDrag(wanted[3], DragAxis::free, &GestureDetector::onPanStart, &GestureDetector::onPanUpdate, &GestureDetector::onPanEnd, c);
    addDrag(wanted[4], DragAxis::horizontal, &GestureDetector::onHorizontalDragStart,
            &GestureDetector::onHorizontalDragUpdate, &GestureDetector::onHorizontalDragEnd, c);
    addDrag(wanted[5], DragAxis::vertical, &GestureDetector::onVerticalDragStart, &GestureDetector::onVerticalDragUpdate,
            &GestureDetector::onVerticalDragEnd, c);
  }

  // Takes pointers to members rather than the functions themselves: the lambdas apply them to
  // view() when they fire, and so reach the callbacks of the latest view, not those of the view
  // that made the recognizer.
  template <class S, class U, class E>
  void addDrag(bool wanted, DragAxis axis, S GestureDetector::*start, U GestureDetector::*update, E GestureDetector::*end,
               GestureContext c) {
    if (!wanted) return;
    auto d = std::make_unique<DragGestureRecognizer>(c, axis);
    d->onStart = [this, start](const DragStartDetails& x) {
      if (view().*start) (view().*start)(localized(x));
    };
    d->onUpdate = [this, update](const DragUpdateDetails& x) {
      if (view().*update) (view().*update)(localized(x));
    };
    // End details are passed on as they came, without going through localized().
    d->onEnd = [this, end](const DragEndDetails& x) { if (view().*end) (view().*end)(x); };
    recognizers_.push_back(std::move(d));
  }

  // Events routed after the down carry only window positions: the callbacks' local positions are
  // taken through this view's transforms, so they hold under a zoomed or moved ancestor too.
  template <class Details>
  Details localized(Details details) const {
    // The cast gives null when there is no render object or it is not a box; the local position
    // then stays as the recognizer reported it.
    auto* box = dynamic_cast<RenderBox*>(context().findRenderObject());
    if (box && box->attached()) details.localPosition = box->globalToLocal(details.globalPosition);
    return details;
  }

  // The flags `recognizers_` was made for; empty at first, so they differ from the six wanted ones
  // and the first call builds.
  std::vector<bool> wanted_;
  std::vector<std::unique_ptr<GestureRecognizer>> recognizers_;
};

}  // namespace

std::unique_ptr<State> GestureDetector::createState() const { return std::make_unique<GestureDetectorState>(); }

}  // namespace quillon
