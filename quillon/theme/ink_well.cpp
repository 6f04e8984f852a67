/*
 * Wraps the child in a gesture detector and a mouse region and turns their events into ink on the
 * layer found from the context. A tap down starts a splash and the pressed highlight; a tap,
 * cancel or long press then settles the splash. Features are handed to the layer by unique_ptr,
 * while the state keeps raw pointers to them. Their onRemoved callbacks drop those pointers, so
 * the callbacks and the state's own lists must stay in step.
 */
#include "quillon/theme/ink_well.h"

#include <algorithm>
#include <vector>

#include "quillon/theme/ink_highlight.h"
#include "quillon/theme/theme.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/mouse_region.h"

namespace quillon {
namespace {

enum class HighlightKind { pressed, hover };

class InkWellState : public StateOf<InkWell> {
 public:
  // Callbacks are detached before each feature is disposed: they capture this, and the splash
  // callback erases from splashes_, which would upset the loop running over it.
  void dispose() override {
    for (InkSplash* s : splashes_) release(s);
    splashes_.clear();
    for (InkHighlight*& h : highlights_)
      if (h) {
        h->onRemoved = nullptr;
        h->dispose();
        h = nullptr;
      }
  }

  ViewRef build(BuildContext&) override {
    const InkWell& v = view();
    // onTapDown, onTapCancel and onHover do not count here, so a view with just those gets no tap
    // handlers. A view with onLongPress alone still gets the tap handlers and thus its splash.
    const bool enabled = bool(v.onTap || v.onDoubleTap || v.onLongPress);
    auto detector = std::make_shared<GestureDetector>(v.child);
    detector->behavior = HitTestBehavior::opaque;
    if (enabled) {
      detector->onTapDown = [this](const TapDetails& d) { tapDown(d.localPosition); };
      detector->onTap = [this] { tapped(); };
      detector->onTapCancel = [this] { cancelled(); };
      if (v.onDoubleTap) detector->onDoubleTap = [this] { doubleTapped(); };
      if (v.onLongPress) detector->onLongPress = [this] { longPressed(); };
    }
    auto region = std::make_shared<MouseRegion>(detector);
    region->opaque = false;
    region->behavior = HitTestBehavior::deferToChild;
    // The flag is captured by value and holds until the next build, while onHover is read from the
    // view when the event arrives.
    region->onEnter = [this, enabled](const PointerEvent&) { hover(true, enabled); };
    region->onExit = [this, enabled](const PointerEvent&) { hover(false, enabled); };
    return region;
  }

 private:
  RenderBox* referenceBox() const { return dynamic_cast<RenderBox*>(context().findRenderObject()); }

  void tapDown(Offset local) {
    // Runs before the lookup, so the view hears of the touch even when there is no ink layer to
    // draw on.
    if (view().onTapDown) view().onTapDown(local);
    RenderInkFeatures* ink = RenderInkFeatures::of(context());
    RenderBox* box = referenceBox();
    if (!ink || !box) return;
    const ThemeData& theme = Theme::of(context());
    auto splash = std::make_unique<InkSplash>(*ink, *box, local, view().splashColor.value_or(theme.splashColor),
                                              view().containment, view().radius, view().borderRadius);
    auto* raw = static_cast<InkSplash*>(ink->addInkFeature(std::move(splash)));
    raw->onRemoved = [this, raw] { splashes_.erase(std::remove(splashes_.begin(), splashes_.end(), raw), splashes_.end()); };
    splashes_.push_back(raw);
    current_ = raw;
    setHighlight(HighlightKind::pressed, true);
  }

  void tapped() {
    if (current_) current_->confirm();
    current_ = nullptr;
    setHighlight(HighlightKind::pressed, false);
    if (view().onTap) view().onTap();
  }

  void cancelled() {
    if (current_) current_->cancel();
    current_ = nullptr;
    setHighlight(HighlightKind::pressed, false);
    if (view().onTapCancel) view().onTapCancel();
  }

  void doubleTapped() {
    if (view().onDoubleTap) view().onDoubleTap();
  }

  // Leaves the pressed highlight alone; tapped() or cancelled() switches it off.
  void longPressed() {
    if (current_) current_->confirm();
    current_ = nullptr;
    if (view().onLongPress) view().onLongPress();
  }

  void hover(bool entering, bool enabled) {
    if (view().onHover) view().onHover(entering);
    // An exit passes even when disabled, so a highlight lit before the callbacks were taken away
    // still fades.
    if (enabled || !entering) setHighlight(HighlightKind::hover, entering);
  }

  void setHighlight(HighlightKind kind, bool on) {
    InkHighlight*& h = highlights_[size_t(kind)];
    if (on) {
      // A highlight that is still fading out is woken again instead of stacking a second one on
      // it.
      if (h && !h->disposed()) {
        h->activate();
      } else {
        RenderInkFeatures* ink = RenderInkFeatures::of(context());
        RenderBox* box = referenceBox();
        if (!ink || !box) return;
        const ThemeData& theme = Theme::of(context());
        const Color color = kind == HighlightKind::pressed ? view().highlightColor.value_or(theme.highlightColor)
                                                           : view().hoverColor.value_or(theme.hoverColor);
        auto highlight = std::make_unique<InkHighlight>(*ink, *box, color, view().highlightShape, view().borderRadius);
        h = static_cast<InkHighlight*>(ink->addInkFeature(std::move(highlight)));
        InkHighlight* raw = h;
        h->onRemoved = [this, kind, raw] {
          // The slot may already hold a successor, made after this highlight was disposed, and
          // that one must not be cleared.
          if (highlights_[size_t(kind)] == raw) highlights_[size_t(kind)] = nullptr;
        };
      }
    } else if (h) {
      h->deactivate();
    }
    if (kind == HighlightKind::pressed && view().onHighlightChanged) view().onHighlightChanged(on);
  }

  void release(InkSplash* s) {
    s->onRemoved = nullptr;
    s->dispose();
  }

  std::vector<InkSplash*> splashes_;
  InkSplash* current_ = nullptr;
  std::array<InkHighlight*, 2> highlights_{};
};

}  // namespace

std::unique_ptr<State> InkWell::createState() const { return std::make_unique<InkWellState>(); }

}  // namespace quillon
