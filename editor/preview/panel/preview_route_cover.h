#pragma once

#include <optional>
#include <vector>

#include "quillon/foundation/change_notifier.h"
#include "quillon/views/element.h"

namespace quillon {
class ModalRoute;
}

namespace tovik::editor {

// One modal route around the panel as the cover sees it.
struct PreviewRouteRecord {
  // How far a route above has come in (the route's secondary animation); 0 without one.
  double covering = 0;
  // The topmost present route of its navigator.
  bool current = false;
  // Its entrance or exit runs, or the one of a route above it.
  bool moving = false;
};

// The modal routes around `context`, innermost first, climbing through nested navigators.
std::vector<quillon::ModalRoute*> enclosingModalRoutes(const quillon::Element& context);

// Covered while a route leaves, or any route is not current, is partly covered, or moves.
bool previewCoveredByRoutes(const std::vector<PreviewRouteRecord>& records, bool leaving);

// True while a dialog, sheet or pushed screen lies over the panel or moves in or out: the guest
// may be a native window drawn above everything, so the panel then shows a still image instead.
class PreviewRouteCover : public quillon::ValueNotifier<bool> {
 public:
  PreviewRouteCover();
  ~PreviewRouteCover();
  PreviewRouteCover(const PreviewRouteCover&) = delete;
  PreviewRouteCover& operator=(const PreviewRouteCover&) = delete;

  // Follows the routes that now enclose the panel's `context`.
  void syncTo(const quillon::Element& context);
  void dispose();

 private:
  void recompute();
  void recheckNextFrame();
  void unwatchAnimations();

  std::optional<quillon::ListenerHandle> tick_;
  std::vector<quillon::ModalRoute*> routes_;
  std::vector<quillon::ListenerHandle> animations_;
  bool recheckScheduled_ = false;
  bool disposed_ = false;
  base::Lifetime life_;
};

}  // namespace tovik::editor
