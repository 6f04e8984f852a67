#pragma once

#include <functional>

#include "quillon/views/stateful_view.h"

namespace quillon {

// Lets the page it stands in refuse pops from the system and the barrier while `canPop` is
// false, and hear of every pop it is asked for.
class PopScope : public StatefulView {
 public:
  PopScope(bool canPop, ViewRef child, KeyRef key = nullptr)
      : StatefulView(std::move(key)), canPop(canPop), child(std::move(child)) {}
  bool canPop;
  ViewRef child;
  std::function<void(bool didPop)> onPopInvoked;
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
