#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/async/lifetime.h"
#include "quillon/focus/focus_node.h"
#include "quillon/gestures/gesture_arena.h"
#include "quillon/gestures/gesture_recognizer.h"
#include "quillon/gestures/mouse_tracker.h"
#include "quillon/gestures/pointer_event.h"
#include "quillon/gestures/pointer_router.h"
#include "quillon/gestures/pointer_signal_resolver.h"
#include "quillon/painting/image.h"
#include "quillon/rendering/render_object.h"
#include "quillon/rendering/render_view.h"
#include "quillon/scheduler/scheduler.h"
#include "quillon/views/build_owner.h"
#include "quillon/views/media_query.h"
#include "quillon/views/view.h"

namespace base {
class EventLoop;
}

namespace quillon {

class Element;
struct PointerPanZoomEvent;

// What the platform reports about one view (a window or an offscreen surface).
struct PlatformViewMetrics {
  int64_t viewId = 0;
  Size physicalSize;
  double devicePixelRatio = 1;
  EdgeInsets padding;      // physical pixels
  EdgeInsets viewInsets;   // physical pixels
  EdgeInsets viewPadding;  // physical pixels
  double textScaleFactor = 1;
  Brightness platformBrightness = Brightness::light;
  bool operator==(const PlatformViewMetrics&) const = default;
};

// Ties the layers together: frames from the scheduler build the views, lay out and paint the
// render tree of each view, and pointer data from the platform is routed by hit testing.
// One binding serves the process; hosts attach views to it.
class WidgetsQuillonBinding {
 public:
  explicit WidgetsQuillonBinding(base::EventLoop* loop = nullptr);
  virtual ~WidgetsQuillonBinding();
  WidgetsQuillonBinding(const WidgetsQuillonBinding&) = delete;
  WidgetsQuillonBinding& operator=(const WidgetsQuillonBinding&) = delete;

  // The binding of the process, or null before one is made.
  static WidgetsQuillonBinding* instance();

  Scheduler& scheduler() { return scheduler_; }
  BuildOwner& buildOwner() { return buildOwner_; }
  // The render pipeline of one view (null for an unknown view).
  PipelineOwner* pipelineOwner(int64_t viewId = 0) const;

  // Views: metrics from the platform, and the root view shown in each.
  void addView(const PlatformViewMetrics& metrics);
  void removeView(int64_t viewId);
  void updateViewMetrics(const PlatformViewMetrics& metrics);
  const PlatformViewMetrics* viewMetrics(int64_t viewId) const;
  void attachRootView(int64_t viewId, ViewRef root);
  RenderView* renderView(int64_t viewId) const;
  Element* rootElement(int64_t viewId) const;
  // The views attached, in order.
  std::vector<int64_t> viewIds() const;
  // Re-reads every view's configuration and media data (after metrics or scaling changed).
  void handleMetricsChanged();

  // What the toolkit asks for each view; subclasses may scale it.
  virtual ViewConfiguration createViewConfigurationFor(const PlatformViewMetrics& metrics);
  virtual MediaQueryData mediaQueryDataFor(const PlatformViewMetrics& metrics);

  // Pointer intake: the platform's packets become events in logical coordinates of the view.
  virtual void handlePointerDataPacket(const PointerDataPacket& packet);
  virtual double pixelRatioForPointer(int64_t viewId) const;
  void dispatchEvent(const PointerEvent& event);
  // Trackpad gestures: a start hit-tests at its position and reaches the pointer listeners
  // there; the updates and the end of the same device go to those listeners. Their paths are
  // kept with the pointers', under keys below zero.
  void dispatchPanZoomEvent(const PointerPanZoomEvent& event);
  PointerRouter& pointerRouter() { return pointerRouter_; }
  GestureArenaManager& gestureArena() { return gestureArena_; }
  MouseTracker& mouseTracker() { return mouseTracker_; }
  PointerSignalResolver& pointerSignalResolver() { return pointerSignalResolver_; }
  // Keyboard focus and key routing of the process's views.
  FocusManager& focusManager() { return focusManager_; }
  // What recognizers of this binding's views are made with.
  GestureContext gestureContext();
  // Runs `work` with event dispatch locked; queued pointer events are flushed when the last lock ends.
  void lockEvents(const std::function<void()>& work);
  bool locked() const { return lockCount_ > 0; }
  std::deque<PointerEvent>& pendingPointerEvents() { return pendingPointerEvents_; }
  void flushPointerEventQueue();
  // Called for an error while handling input; the default prints to standard error.
  std::function<void(const std::string& context, std::exception_ptr)> onError;

  // Runs one frame now: transient callbacks, build, layout, paint, post-frame callbacks.
  void drawFrame(std::optional<FrameDuration> timeStamp = std::nullopt);
  // Called once a frame has painted its views, before it unmounts the elements it took out of the
  // tree and runs its post-frame callbacks: a window shows the frame from here, so that what is
  // shown does not wait for work that changes nothing in it.
  std::function<void()> onFramePainted;
  // The last painted picture of a view (physical pixels).
  const Image& lastFrame(int64_t viewId) const;
  // The part of that picture its last paint drew (physical pixels); none before a paint.
  std::optional<Rect> lastPaintedArea(int64_t viewId) const;
  // How many pixels the frames painted so far have drawn, all views together: an idle program
  // whose caret blinks paints a few hundred per frame, not the whole window.
  std::uint64_t repaintedPixels() const { return repaintedPixels_; }
  // Whether a frame is rebuilding its dirty elements, before it lays out: an element marked now
  // is built in the same pass.
  bool inFrameBuild() const { return inFrameBuild_; }

  // When the window took its latest key press in, and when it first put a frame on screen after
  // it and after the text it typed (none while that frame is still to come): a key's answer
  // through the window is timed by them. The platform notes them.
  // Where the time between went: when the frame that showed it began, and when that frame had run
  // the loop's ready work and began to build.
  struct KeyAnswer {
    std::optional<std::chrono::steady_clock::time_point> pressedAt;
    std::optional<std::chrono::steady_clock::time_point> shownAt;
    std::optional<std::chrono::steady_clock::time_point> frameStartedAt;
    std::optional<std::chrono::steady_clock::time_point> frameBuildStartedAt;
  };
  void noteKeyPressed() { keyAnswer_ = {std::chrono::steady_clock::now(), std::nullopt, std::nullopt, std::nullopt}; }
  // A frame shown before the key's text came in does not show it.
  void noteKeyText() { keyAnswer_.shownAt.reset(); }
  void noteFrameShown() {
    if (!keyAnswer_.pressedAt || keyAnswer_.shownAt) return;
    keyAnswer_.shownAt = std::chrono::steady_clock::now();
    keyAnswer_.frameStartedAt = frameStartedAt_;
    keyAnswer_.frameBuildStartedAt = scheduler_.readyWorkDoneAt();
  }
  const KeyAnswer& keyAnswer() const { return keyAnswer_; }
  // A key was taken in and no frame has shown it yet.
  bool keyAwaitsFrame() const { return keyAnswer_.pressedAt && !keyAnswer_.shownAt; }

  // The window's events (keys, the pointer) wait while the answer is kept, in order: a panel that
  // takes the keyboard only once it is built takes the keys typed ahead of it too. Letting it go
  // asks for a frame, after which the window handles them.
  std::shared_ptr<void> holdInput();
  bool inputHeld() const { return inputHolds_ > 0; }

 protected:
  // Called when the last event lock ends; the default flushes the pointer event queue.
  virtual void unlocked();

 private:
  struct ViewSlot {
    PlatformViewMetrics metrics;
    ViewRef content;
    std::unique_ptr<Element> root;
    Image frame;
    // Whether `frame` holds a whole painted frame, and what its last paint drew.
    bool framePainted = false;
    Rect paintedArea;
    std::unique_ptr<PipelineOwner> pipeline;
  };
  ViewRef wrapContent(const ViewSlot& slot);
  void buildAndPaint();
  void reportError(const std::string& context, std::exception_ptr error);

  Scheduler scheduler_;
  BuildOwner buildOwner_;
  std::map<int64_t, ViewSlot> views_;
  std::map<int, std::vector<HitTestEntry>> pointerPaths_;
  std::map<std::pair<int, int>, Offset> lastPositions_;
  std::map<std::pair<int, int>, int> activePointers_;
  int nextPointer_ = 1;
  PointerRouter pointerRouter_;
  GestureArenaManager gestureArena_;
  MouseTracker mouseTracker_;
  PointerSignalResolver pointerSignalResolver_;
  FocusManager focusManager_;
  Image empty_;
  std::deque<PointerEvent> pendingPointerEvents_;
  int lockCount_ = 0;
  int inputHolds_ = 0;
  std::uint64_t repaintedPixels_ = 0;
  bool inFrameBuild_ = false;
  KeyAnswer keyAnswer_;
  std::chrono::steady_clock::time_point frameStartedAt_;
  base::Lifetime alive_;
};

}  // namespace quillon
