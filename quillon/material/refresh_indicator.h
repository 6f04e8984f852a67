#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/async/lifetime.h"
#include "quillon/foundation/color.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Material-style pull to refresh: pulling the scrollable below it past its start by a quarter of
// its extent arms the indicator; releasing then shows a spinner `displacement` below the top and
// calls `onRefresh`, which calls `done` when the refresh is over.
class RefreshIndicator : public StatefulView {
 public:
  using RefreshFunction = std::function<void(BuildContext& context, std::function<void()> done)>;
  RefreshIndicator(ViewRef child, RefreshFunction onRefresh, KeyRef key = nullptr)
      : StatefulView(std::move(key)), child(std::move(child)), onRefresh(std::move(onRefresh)) {}
  ViewRef child;
  RefreshFunction onRefresh;
  std::optional<Color> color;
  std::optional<Color> backgroundColor;
  double displacement = 40.0;
  double edgeOffset = 0.0;
  double strokeWidth = 2.5;
  std::unique_ptr<State> createState() const override;
  // Negative or not-a-number lengths count as the defaults.
  static double sanitize(double value, double fallback);
};

enum class RefreshIndicatorMode { idle, drag, armed, refresh };

// The state, open to tests: what the indicator does now.
class RefreshIndicatorState : public StateOf<RefreshIndicator> {
 public:
  RefreshIndicatorMode mode() const { return mode_; }
  double dragOffset() const { return dragOffset_; }
  ViewRef build(BuildContext& context) override;

 private:
  bool handle(const struct ScrollNotification& n);
  void finish();
  RefreshIndicatorMode mode_ = RefreshIndicatorMode::idle;
  double dragOffset_ = 0;
  double extent_ = 0;
  base::Lifetime alive_;
};

}  // namespace quillon
