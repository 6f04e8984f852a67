#pragma once

#include <functional>
#include <memory>

#include "quillon/scrolling/scroll_metrics.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

class ScrollPosition;

enum class ScrollNotificationKind { start, update, overscroll, end };

// What a scrollable tells the views around it as it moves. Depth counts the scrollables between
// the one that moved and the listener: 0 for the nearest.
struct ScrollNotification {
  ScrollNotificationKind kind = ScrollNotificationKind::update;
  ScrollMetrics metrics;
  int depth = 0;
  // How far it moved (update) or how much an edge refused (overscroll; negative past the start).
  double delta = 0;
  // Whether the user is dragging it now.
  bool dragging = false;
  std::weak_ptr<ScrollPosition> position;
};

// Hears the notifications of the scrollables below it; answering true stops them going further up.
class ScrollNotificationListener : public StatelessView {
 public:
  using Handler = std::function<bool(const ScrollNotification&)>;
  ScrollNotificationListener(ViewRef child, Handler onNotification, KeyRef key = nullptr)
      : StatelessView(std::move(key)), child(std::move(child)), onNotification(std::move(onNotification)) {}
  ViewRef child;
  Handler onNotification;
  ViewRef build(BuildContext&) const override { return child; }
};

// Sends the notification up from `origin` (the scrollable's own element) to the listeners above it.
void dispatchScrollNotification(const Element& origin, ScrollNotification notification);

}  // namespace quillon
