/*
 * Lays views out at a chosen design width and converts pointer input to the same coordinates.
 * Setting a width only records it and schedules a metrics re-read for the next frame;
 * createViewConfigurationFor then derives the view's scale and effective pixel ratio. Media data
 * is corrected with the stored scale, and pointer positions are divided by the stored ratio.
 * Pointer events pass through a queue that is emptied only while the binding is not locked.
 */
#include "render/scaling/scaled_widgets_quillon_binding.h"

#include <cstdio>
#include <exception>

namespace tovik::render {
namespace {

std::unique_ptr<ScaledWidgetsQuillonBinding>& processSlot() {
  static std::unique_ptr<ScaledWidgetsQuillonBinding> binding;
  return binding;
}

constexpr const char* kPacketErrorContext = "while handling a scaled pointer data packet";

}  // namespace

ScaledWidgetsQuillonBinding::ScaledWidgetsQuillonBinding(base::EventLoop* loop) : WidgetsQuillonBinding(loop) {}

ScaledWidgetsQuillonBinding::~ScaledWidgetsQuillonBinding() = default;

ScaledWidgetsQuillonBinding& ScaledWidgetsQuillonBinding::ensureInitialized(base::EventLoop* loop) {
  std::unique_ptr<ScaledWidgetsQuillonBinding>& slot = processSlot();
  // The loop counts only on the call that makes the binding; later calls ignore it.
  if (!slot) slot = std::make_unique<ScaledWidgetsQuillonBinding>(loop);
  return *slot;
}

ScaledWidgetsQuillonBinding* ScaledWidgetsQuillonBinding::instanceOrNull() {
  // Null also when the process's binding is of another class, so callers can fall back to unscaled
  // behaviour.
  return dynamic_cast<ScaledWidgetsQuillonBinding*>(WidgetsQuillonBinding::instance());
}

void ScaledWidgetsQuillonBinding::setViewDesignWidth(std::int64_t viewId, std::optional<double> designWidth) {
  if (designWidth && *designWidth > 0) {
    auto it = designWidths_.find(viewId);
    // Scopes apply their width again on each update; without this return every one of those would
    // schedule a re-read.
    if (it != designWidths_.end() && it->second == *designWidth) return;
    designWidths_[viewId] = *designWidth;
    scheduleMetricsReread();
    return;
  }
  if (designWidths_.erase(viewId) == 0) return;
  // createViewConfigurationFor writes scales_ only for views with a width, so a leftover entry
  // would keep scaling the media data.
  scales_.erase(viewId);
  scheduleMetricsReread();
}

std::optional<double> ScaledWidgetsQuillonBinding::viewDesignWidth(std::int64_t viewId) const {
  auto it = designWidths_.find(viewId);
  return it == designWidths_.end() ? std::nullopt : std::optional<double>(it->second);
}

void ScaledWidgetsQuillonBinding::resetAllViewScaling() {
  if (designWidths_.empty()) return;
  designWidths_.clear();
  scales_.clear();
  ratios_.clear();
  scheduleMetricsReread();
}

// Scopes set widths while they build; the views are re-configured at the start of the next
// frame, before it builds and lays out, so that no build runs inside another.
void ScaledWidgetsQuillonBinding::scheduleMetricsReread() {
  // Several scopes may change widths in one build; the flag folds them into one re-read.
  if (rereadScheduled_) return;
  rereadScheduled_ = true;
  scheduler().scheduleFrameCallback([this, alive = alive_.token()](quillon::FrameDuration) {
    // The callback may run after the binding is gone, so the token is checked before any member is
    // touched.
    if (alive.ended()) return;
    // Cleared first, so that a width set during the re-read or by a listener gets a re-read of its
    // own.
    rereadScheduled_ = false;
    ++metricsRereads_;
    handleMetricsChanged();
    // A listener may remove itself while it runs.
    auto listeners = scaleListeners_;
    for (auto& [owner, listener] : listeners) listener();
  });
  scheduler().scheduleFrame();
}

quillon::MediaQueryData ScaledWidgetsQuillonBinding::scaleViewMediaQueryData(std::int64_t viewId,
                                                                             const quillon::MediaQueryData& data) const {
  auto it = scales_.find(viewId);
  if (it == scales_.end()) return data;
  const double s = it->second;
  quillon::MediaQueryData scaled = data;
  // Lengths shrink by the factor the ratio grows by, so size times ratio stays the physical size:
  // with s = 2, a width of 600 at ratio 2 becomes 300 at ratio 4.
  scaled.size = data.size / s;
  scaled.devicePixelRatio = data.devicePixelRatio * s;
  scaled.viewInsets = data.viewInsets / s;
  scaled.viewPadding = data.viewPadding / s;
  scaled.padding = data.padding / s;
  return scaled;
}

std::optional<double> ScaledWidgetsQuillonBinding::viewScale(std::int64_t viewId) const {
  auto it = scales_.find(viewId);
  return it == scales_.end() ? std::nullopt : std::optional<double>(it->second);
}

quillon::ViewConfiguration ScaledWidgetsQuillonBinding::createViewConfigurationFor(
    const quillon::PlatformViewMetrics& metrics) {
  const double r = metrics.devicePixelRatio;
  auto it = designWidths_.find(metrics.viewId);
  if (it == designWidths_.end()) {
    // Views without a width record their plain ratio too, because pointer positions are divided by
    // it.
    ratios_[metrics.viewId] = r;
    return {metrics.physicalSize, r};
  }
  // A view 1200 physical pixels wide at ratio 2 is 600 logical pixels wide; with a design width of
  // 300, s is 2 and the effective ratio 4, and 1200 / 4 gives the 300 asked for.
  const double s = (metrics.physicalSize.width / r) / it->second;
  scales_[metrics.viewId] = s;
  ratios_[metrics.viewId] = r * s;
  return {metrics.physicalSize, r * s};
}

double ScaledWidgetsQuillonBinding::pixelRatioForPointer(std::int64_t viewId) const {
  auto it = ratios_.find(viewId);
  return it == ratios_.end() ? 1.0 : it->second;
}

void ScaledWidgetsQuillonBinding::handlePointerDataPacket(const quillon::PointerDataPacket& packet) {
  try {
    for (const quillon::PointerData& d : packet.data) {
      const double ratio = pixelRatioForPointer(d.viewId);
      quillon::PointerEvent e;
      e.viewId = d.viewId;
      e.timeStampMicros = d.timeStampMicros;
      e.change = d.change;
      e.kind = d.kind;
      e.device = d.device;
      const std::pair<int, int> source{d.device, d.pointerIdentifier};
      // A press draws a new number, and so does a source not seen before, such as a mouse that
      // hovers first; later moves and the release reuse the number.
      if (d.change == quillon::PointerChange::down || !activePointers_.count(source)) {
        activePointers_[source] = nextPointer_++;
      }
      e.pointer = activePointers_[source];
      e.position = {d.physicalX / ratio, d.physicalY / ratio};
      e.localPosition = e.position;
      e.buttons = d.buttons;
      e.scrollDelta = {d.scrollDeltaX / ratio, d.scrollDeltaY / ratio};
      auto last = lastPositions_.find(source);
      // Both positions are already divided by the ratio, so the delta is in design coordinates
      // too. The first event of a source has no earlier position to compare with.
      e.delta = last == lastPositions_.end() ? quillon::Offset() : e.position - last->second;
      lastPositions_[source] = e.position;
      pendingPointerEvents().push_back(e);
    }
  } catch (...) {
    // An exception ends the conversion of this packet, but the events queued before it are still
    // flushed below.
    reportPacketError(std::current_exception());
  }
  if (!locked()) flushPendingEvents();
}

void ScaledWidgetsQuillonBinding::flushPendingEvents() {
  auto& queue = pendingPointerEvents();
  // The lock is tested on each turn because a handler may take it; the remaining events then wait
  // for unlocked().
  while (!queue.empty() && !locked()) {
    quillon::PointerEvent e = queue.front();
    // Removed before dispatch, so an event whose handler throws is reported once and not delivered
    // again.
    queue.pop_front();
    try {
      dispatchEvent(e);
    } catch (...) {
      reportPacketError(std::current_exception());
    }
  }
}

void ScaledWidgetsQuillonBinding::cancelPointer(int pointer) {
  // Tested before the push, after which the queue is no longer empty, so several cancels in a row
  // share one microtask. When locked, unlocked() does the flush.
  if (pendingPointerEvents().empty() && !locked()) {
    scheduler().scheduleMicrotask([this, alive = alive_.token()] {
      if (alive.alive()) flushPendingEvents();
    });
  }
  quillon::PointerEvent cancel;
  cancel.change = quillon::PointerChange::cancel;
  cancel.pointer = pointer;
  cancel.timeStampMicros = 0;
  cancel.device = 0;
  cancel.buttons = 0;
  pendingPointerEvents().push_front(cancel);
}

// The standard unlock work is flushing the queue; this binding flushes it itself.
void ScaledWidgetsQuillonBinding::unlocked() { flushPendingEvents(); }

void ScaledWidgetsQuillonBinding::reportPacketError(std::exception_ptr error) {
  // The standard error stream is used only when no onError handler is set.
  if (onError) return onError(kPacketErrorContext, error);
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillon: %s: %s\n", kPacketErrorContext, e.what());
  } catch (...) {
    std::fprintf(stderr, "quillon: %s\n", kPacketErrorContext);
  }
}

void ScaledWidgetsQuillonBinding::addScaleListener(const void* owner, std::function<void()> listener) {
  // Keyed by owner: a second listener from the same owner replaces the first.
  scaleListeners_[owner] = std::move(listener);
}

void ScaledWidgetsQuillonBinding::removeScaleListener(const void* owner) { scaleListeners_.erase(owner); }

}  // namespace tovik::render
