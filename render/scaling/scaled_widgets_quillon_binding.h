#pragma once

// The process's toolkit binding when views may have a design width: such a view is laid out at
// exactly that many logical pixels and its picture scaled to the real width, and pointer input
// is mapped back into design coordinates.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "base/async/lifetime.h"
#include "quillon/views/binding.h"

namespace tovik::render {

class ScaledWidgetsQuillonBinding : public quillon::WidgetsQuillonBinding {
 public:
  explicit ScaledWidgetsQuillonBinding(base::EventLoop* loop = nullptr);
  ~ScaledWidgetsQuillonBinding() override;

  // The binding of the process, made on the first call and kept for the process.
  static ScaledWidgetsQuillonBinding& ensureInitialized(base::EventLoop* loop = nullptr);
  // The binding when it has been made and is the process's binding, else null.
  static ScaledWidgetsQuillonBinding* instanceOrNull();

  // Sets (width > 0) or clears (none, 0 or negative) the design width of a view. A real change
  // makes the binding re-read the metrics of every view before the next frame lays out.
  void setViewDesignWidth(std::int64_t viewId, std::optional<double> designWidth);
  std::optional<double> viewDesignWidth(std::int64_t viewId) const;
  // Drops every design width.
  void resetAllViewScaling();
  // The media data as the views below a design-width root see them.
  quillon::MediaQueryData scaleViewMediaQueryData(std::int64_t viewId, const quillon::MediaQueryData& data) const;
  // The scale factor of a view (logical width / design width), when it has a design width.
  std::optional<double> viewScale(std::int64_t viewId) const;
  // How many times the metrics of all views were re-read for scaling.
  int metricsRereadCount() const { return metricsRereads_; }

  quillon::ViewConfiguration createViewConfigurationFor(const quillon::PlatformViewMetrics& metrics) override;
  void handlePointerDataPacket(const quillon::PointerDataPacket& packet) override;
  double pixelRatioForPointer(std::int64_t viewId) const override;
  // Queues a cancel for the pointer ahead of everything else.
  void cancelPointer(int pointer);

  // Called after every re-read of the metrics, so that views that correct media data for the
  // scale rebuild with the new scale.
  void addScaleListener(const void* owner, std::function<void()> listener);
  void removeScaleListener(const void* owner);

 protected:
  void unlocked() override;

 private:
  void scheduleMetricsReread();
  void flushPendingEvents();
  void reportPacketError(std::exception_ptr error);

  std::map<std::int64_t, double> designWidths_;
  std::map<std::int64_t, double> scales_;
  std::map<std::int64_t, double> ratios_;
  bool rereadScheduled_ = false;
  int metricsRereads_ = 0;
  std::map<const void*, std::function<void()>> scaleListeners_;
  base::Lifetime alive_;
  // Each press gets a fresh pointer number so that one press's gesture arena never meets the next.
  std::map<std::pair<int, int>, int> activePointers_;
  std::map<std::pair<int, int>, quillon::Offset> lastPositions_;
  int nextPointer_ = 1;
};

}  // namespace tovik::render
