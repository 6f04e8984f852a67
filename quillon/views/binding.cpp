#include "quillon/views/binding.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "base/loop/event_loop.h"
#include "quillon/rendering/render_pan_zoom_listener.h"
#include "quillon/views/binding_instance.h"
#include "quillon/views/element.h"
#include "quillon/views/global_key.h"
#include "quillon/views/root_view.h"

namespace quillon {
namespace {

WidgetsQuillonBinding*& slot() {
  static WidgetsQuillonBinding* binding = nullptr;
  return binding;
}

}  // namespace

WidgetsQuillonBinding::WidgetsQuillonBinding(base::EventLoop* loop) : scheduler_(loop) {
  slot() = this;
  buildOwner_.onBuildScheduled = [this] { scheduler_.scheduleFrame(); };
  buildOwner_.onError = [this](const std::string& context, std::exception_ptr error) {
    reportError(context, std::move(error));
  };
  scheduler_.addPersistentFrameCallback([this](FrameDuration) { buildAndPaint(); });
}

WidgetsQuillonBinding::~WidgetsQuillonBinding() {
  for (auto& [id, view] : views_) {
    if (view.pipeline) view.pipeline->setRootNode(nullptr);
    view.root.reset();
  }
  try {
    buildOwner_.finalizeTree();
  } catch (const DuplicateGlobalKeyError&) {
    // The tree is going away; a duplicate key in it no longer matters.
  }
  if (slot() == this) slot() = nullptr;
}

WidgetsQuillonBinding* WidgetsQuillonBinding::instance() { return slot(); }

WidgetsQuillonBinding* exchangeBindingInstance(WidgetsQuillonBinding* binding) {
  WidgetsQuillonBinding* previous = slot();
  slot() = binding;
  return previous;
}

PipelineOwner* WidgetsQuillonBinding::pipelineOwner(int64_t viewId) const {
  auto it = views_.find(viewId);
  return it == views_.end() ? nullptr : it->second.pipeline.get();
}

void WidgetsQuillonBinding::addView(const PlatformViewMetrics& metrics) {
  ViewSlot& view = views_[metrics.viewId];
  view.metrics = metrics;
  if (!view.pipeline) {
    view.pipeline = std::make_unique<PipelineOwner>();
    view.pipeline->onNeedVisualUpdate = [this] { scheduler_.scheduleFrame(); };
    // With a loop, the pictures of subtrees a frame painted for the first time are kept once the
    // frame is shown and the loop has nothing before them.
    if (base::EventLoop* loop = scheduler_.loop()) {
      const int64_t viewId = metrics.viewId;
      view.pipeline->onPicturesDeferred = [this, loop, viewId] {
        loop->post([this, viewId, alive = alive_.token()] {
          if (alive.ended()) return;
          if (PipelineOwner* pipeline = pipelineOwner(viewId)) pipeline->keepDeferredPictures();
        });
      };
    }
  }
  scheduler_.scheduleFrame();
}

void WidgetsQuillonBinding::removeView(int64_t viewId) {
  auto it = views_.find(viewId);
  if (it == views_.end()) return;
  it->second.pipeline->setRootNode(nullptr);
  it->second.root.reset();
  views_.erase(it);
}

void WidgetsQuillonBinding::updateViewMetrics(const PlatformViewMetrics& metrics) {
  auto it = views_.find(metrics.viewId);
  if (it == views_.end()) return addView(metrics);
  if (it->second.metrics == metrics) return;
  it->second.metrics = metrics;
  handleMetricsChanged();
}

const PlatformViewMetrics* WidgetsQuillonBinding::viewMetrics(int64_t viewId) const {
  auto it = views_.find(viewId);
  return it == views_.end() ? nullptr : &it->second.metrics;
}

ViewConfiguration WidgetsQuillonBinding::createViewConfigurationFor(const PlatformViewMetrics& m) {
  return {m.physicalSize, m.devicePixelRatio};
}

MediaQueryData WidgetsQuillonBinding::mediaQueryDataFor(const PlatformViewMetrics& m) {
  MediaQueryData d;
  d.size = m.physicalSize / m.devicePixelRatio;
  d.devicePixelRatio = m.devicePixelRatio;
  d.textScaleFactor = m.textScaleFactor;
  d.platformBrightness = m.platformBrightness;
  d.padding = m.padding / m.devicePixelRatio;
  d.viewInsets = m.viewInsets / m.devicePixelRatio;
  d.viewPadding = m.viewPadding / m.devicePixelRatio;
  return d;
}

ViewRef WidgetsQuillonBinding::wrapContent(const ViewSlot& view) {
  // Every view gets its own media data.
  ViewRef withMedia = makeView<ViewScope>(
      view.metrics.viewId, makeView<MediaQuery>(mediaQueryDataFor(view.metrics), view.content));
  return makeView<RootView>(createViewConfigurationFor(view.metrics), withMedia);
}

void WidgetsQuillonBinding::attachRootView(int64_t viewId, ViewRef root) {
  auto it = views_.find(viewId);
  if (it == views_.end()) {
    PlatformViewMetrics metrics;
    metrics.viewId = viewId;
    addView(metrics);
    it = views_.find(viewId);
  }
  ViewSlot& view = it->second;
  view.content = std::move(root);
  ViewRef wrapped = wrapContent(view);
  // The first build is guarded like every later frame: a failing element shows its error view,
  // and a failure of the root itself is reported and leaves the view empty, never the host.
  try {
    buildOwner_.buildScope(nullptr, [&] {
      if (view.root && View::canUpdate(view.root->view(), *wrapped)) {
        view.root->update(wrapped);
      } else {
        if (view.root) {
          view.pipeline->setRootNode(nullptr);
          view.root.reset();
        }
        std::unique_ptr<Element> root = wrapped->createElement();
        root->setOwner(&buildOwner_);
        try {
          root->mount(nullptr, 0);
        } catch (...) {
          root->unmountSubtree();
          throw;
        }
        view.root = std::move(root);
        auto& rootElement = static_cast<RootElement&>(*view.root);
        view.pipeline->setRootNode(&rootElement.renderView());
      }
    });
  } catch (const DuplicateGlobalKeyError&) {
    throw;
  } catch (...) {
    reportError("while attaching the root view", std::current_exception());
  }
  scheduler_.scheduleFrame();
}

RenderView* WidgetsQuillonBinding::renderView(int64_t viewId) const {
  auto it = views_.find(viewId);
  if (it == views_.end() || !it->second.root) return nullptr;
  return &static_cast<RootElement&>(*it->second.root).renderView();
}

Element* WidgetsQuillonBinding::rootElement(int64_t viewId) const {
  auto it = views_.find(viewId);
  return it == views_.end() ? nullptr : it->second.root.get();
}

std::vector<int64_t> WidgetsQuillonBinding::viewIds() const {
  std::vector<int64_t> ids;
  ids.reserve(views_.size());
  for (const auto& [id, view] : views_) ids.push_back(id);
  return ids;
}

void WidgetsQuillonBinding::handleMetricsChanged() {
  for (auto& [id, view] : views_) {
    if (!view.root) continue;
    ViewRef wrapped = wrapContent(view);
    buildOwner_.buildScope(nullptr, [&] { view.root->update(wrapped); });
  }
  scheduler_.scheduleFrame();
}

double WidgetsQuillonBinding::pixelRatioForPointer(int64_t viewId) const {
  const PlatformViewMetrics* m = viewMetrics(viewId);
  return m ? m->devicePixelRatio : 1.0;
}

std::shared_ptr<void> WidgetsQuillonBinding::holdInput() {
  ++inputHolds_;
  return std::shared_ptr<void>(nullptr, [this](void*) {
    // A binding gone first has no window left to hold.
    if (instance() != this) return;
    --inputHolds_;
    scheduler_.scheduleFrame();
  });
}

void WidgetsQuillonBinding::lockEvents(const std::function<void()>& work) {
  ++lockCount_;
  try {
    work();
  } catch (...) {
    if (--lockCount_ == 0) unlocked();
    throw;
  }
  if (--lockCount_ == 0) unlocked();
}

void WidgetsQuillonBinding::unlocked() { flushPointerEventQueue(); }

void WidgetsQuillonBinding::flushPointerEventQueue() {
  while (!pendingPointerEvents_.empty() && !locked()) {
    PointerEvent e = pendingPointerEvents_.front();
    pendingPointerEvents_.pop_front();
    try {
      dispatchEvent(e);
    } catch (...) {
      reportError("while dispatching a pointer event", std::current_exception());
    }
  }
}

void WidgetsQuillonBinding::handlePointerDataPacket(const PointerDataPacket& packet) {
  for (const PointerData& d : packet.data) {
    try {
      const double ratio = pixelRatioForPointer(d.viewId);
      PointerEvent e;
      e.viewId = d.viewId;
      e.timeStampMicros = d.timeStampMicros;
      e.change = d.change;
      e.kind = d.kind;
      e.device = d.device;
      // Each press gets a fresh pointer number, so that the arena of one press never meets the next.
      const std::pair<int, int> source{d.device, d.pointerIdentifier};
      if (d.change == PointerChange::down || !activePointers_.count(source))
        activePointers_[source] = nextPointer_++;
      e.pointer = activePointers_[source];
      e.position = {d.physicalX / ratio, d.physicalY / ratio};
      e.localPosition = e.position;
      e.buttons = d.buttons;
      e.scrollDelta = {d.scrollDeltaX / ratio, d.scrollDeltaY / ratio};
      auto last = lastPositions_.find(source);
      e.delta = last == lastPositions_.end() ? Offset() : e.position - last->second;
      lastPositions_[source] = e.position;
      pendingPointerEvents_.push_back(e);
    } catch (...) {
      reportError("while handling a pointer data packet", std::current_exception());
    }
  }
  // While events are locked (a frame or an async hand-over in progress) they wait in the queue.
  if (!locked()) flushPointerEventQueue();
}

GestureContext WidgetsQuillonBinding::gestureContext() {
  base::EventLoop* loop = scheduler_.loop() ? scheduler_.loop() : base::EventLoop::currentOrNull();
  return {&pointerRouter_, &gestureArena_, loop};
}

void WidgetsQuillonBinding::dispatchEvent(const PointerEvent& event) {
  std::vector<HitTestEntry> path;
  const bool fresh = event.change == PointerChange::down || event.change == PointerChange::hover ||
                     event.change == PointerChange::scroll || event.change == PointerChange::add;
  if (fresh) {
    if (RenderView* view = renderView(event.viewId)) {
      // Layout must be current before hit testing.
      if (PipelineOwner* p = pipelineOwner(event.viewId)) p->flushLayout();
      HitTestResult result;
      view->hitTest(result, event.position);
      path = result.path();
    }
    if (event.change == PointerChange::down) pointerPaths_[event.pointer] = path;
  } else {
    auto it = pointerPaths_.find(event.pointer);
    if (it != pointerPaths_.end()) path = it->second;
    if (event.change == PointerChange::up || event.change == PointerChange::cancel)
      pointerPaths_.erase(event.pointer);
  }
  for (const HitTestEntry& entry : path) {
    // A target that went while the pointer was down hears nothing more of it.
    if (!entry.alive.expired()) entry.target->handleEvent(event, entry);
  }
  if (event.kind == PointerDeviceKind::mouse && event.change != PointerChange::scroll &&
      event.change != PointerChange::cancel) {
    // The mouse is over what is under it now, not what was under it when a button went down.
    std::vector<HitTestEntry> under;
    if (fresh || event.change == PointerChange::remove) {
      under = path;
    } else if (RenderView* view = renderView(event.viewId)) {
      HitTestResult result;
      view->hitTest(result, event.position);
      under = result.path();
    }
    mouseTracker_.update(event, under);
  }
  // Recognizers that took the pointer hear of it after the hit targets; then its arena closes
  // (on down) or is swept (on up).
  pointerRouter_.route(event);
  if (event.change == PointerChange::down)
    gestureArena_.close(event.pointer);
  else if (event.change == PointerChange::up)
    gestureArena_.sweep(event.pointer);
  else if (event.change == PointerChange::scroll)
    pointerSignalResolver_.resolve(event);
}

void WidgetsQuillonBinding::dispatchPanZoomEvent(const PointerPanZoomEvent& event) {
  // Pointer numbers start at 1, so a gesture's device gets a key of its own below zero.
  const int key = -1 - event.device;
  try {
    if (event.phase == PointerPanZoomPhase::start) {
      std::vector<HitTestEntry> path;
      if (RenderView* view = renderView(event.viewId)) {
        if (PipelineOwner* p = pipelineOwner(event.viewId)) p->flushLayout();
        HitTestResult result;
        view->hitTest(result, event.position);
        path = result.path();
      }
      pointerPaths_[key] = std::move(path);
    }
    const auto it = pointerPaths_.find(key);
    if (it == pointerPaths_.end()) return;
    // A handler may rebuild the tree; the gesture keeps the path it started with.
    const std::vector<HitTestEntry> path = it->second;
    if (event.phase == PointerPanZoomPhase::end) pointerPaths_.erase(it);
    for (const HitTestEntry& entry : path) {
      if (entry.alive.expired()) continue;
      if (auto* listener = dynamic_cast<RenderPanZoomListener*>(entry.target))
        listener->handlePanZoomEvent(event, entry);
    }
  } catch (...) {
    reportError("while dispatching a pan-zoom event", std::current_exception());
  }
}

void WidgetsQuillonBinding::reportError(const std::string& context, std::exception_ptr error) {
  if (onError) return onError(context, error);
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillon: %s: %s\n", context.c_str(), e.what());
  } catch (...) {
    std::fprintf(stderr, "quillon: %s\n", context.c_str());
  }
}

// A failure in one phase of a frame is reported and the frame goes on, so that the views keep
// showing and the next frame is tried; a document must not take the host down.
void WidgetsQuillonBinding::buildAndPaint() {
  inFrameBuild_ = true;
  try {
    buildOwner_.buildScope(nullptr);
  } catch (...) {
    reportError("while building a frame", std::current_exception());
  }
  inFrameBuild_ = false;
  for (auto& [id, view] : views_) {
    if (!view.root) continue;
    try {
      view.pipeline->flushLayout();
    } catch (...) {
      reportError("while laying out a frame", std::current_exception());
    }
    try {
      RenderView& rv = static_cast<RootElement&>(*view.root).renderView();
      const ViewConfiguration& c = rv.configuration();
      const bool resized = view.frame.width() != int(c.physicalSize.width) ||
                           view.frame.height() != int(c.physicalSize.height);
      if (resized) view.frame = Image::create(int(c.physicalSize.width), int(c.physicalSize.height));
      const bool holdsLastFrame = !resized && view.framePainted;
      // A frame that failed half-way holds what it had painted by then, not the last frame.
      view.framePainted = false;
      rv.paintInto(view.frame, holdsLastFrame);
      view.framePainted = true;
      const Rect& painted = rv.lastPaintedArea();
      view.paintedArea = painted;
      repaintedPixels_ += std::uint64_t(std::max(0.0, painted.width()) * std::max(0.0, painted.height()));
    } catch (...) {
      reportError("while painting a frame", std::current_exception());
    }
  }
  if (onFramePainted) {
    try {
      onFramePainted();
    } catch (...) {
      reportError("while showing a frame", std::current_exception());
    }
  }
  // A duplicate global key is a fault of the program itself and still ends the frame.
  buildOwner_.finalizeTree();
}

void WidgetsQuillonBinding::drawFrame(std::optional<FrameDuration> timeStamp) {
  frameStartedAt_ = std::chrono::steady_clock::now();
  scheduler_.pumpFrame(timeStamp);
}

std::optional<Rect> WidgetsQuillonBinding::lastPaintedArea(int64_t viewId) const {
  auto it = views_.find(viewId);
  if (it == views_.end() || !it->second.framePainted) return std::nullopt;
  return it->second.paintedArea;
}

const Image& WidgetsQuillonBinding::lastFrame(int64_t viewId) const {
  auto it = views_.find(viewId);
  return it == views_.end() ? empty_ : it->second.frame;
}

}  // namespace quillon
