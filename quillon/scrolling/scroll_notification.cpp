/*
 * Walks up from the origin's parent, offering the notification to each listener until one returns
 * true. The origin itself is not counted, so its nearest listener sees depth unchanged.
 */
#include "quillon/scrolling/scroll_notification.h"

#include "quillon/scrolling/scrollable.h"

namespace quillon {

void dispatchScrollNotification(const Element& origin, ScrollNotification notification) {
  for (Element* e = origin.parent(); e; e = e->parent()) {
    if (auto* listener = dynamic_cast<const ScrollNotificationListener*>(&e->view())) {
      if (listener->onNotification && listener->onNotification(notification)) return;
    } else if (dynamic_cast<ScrollableState*>(e->stateOrNull())) {
      ++notification.depth;
    }
  }
}

}  // namespace quillon
