#pragma once

#include <memory>

#include "base/async/stream_subscription.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::agents {
class AgentInterface;
}

namespace tovik::product_ui {

// Tells of every model status the first registered agent reports (a back end set up, a switch).
class AgentStatusChanges : public quillon::ChangeNotifier {
 public:
  // Starts following the first agent once one is registered; later calls change nothing.
  void follow();

 private:
  std::shared_ptr<agents::AgentInterface> agent_;
  base::StreamSubscription changes_;
};

}  // namespace tovik::product_ui
