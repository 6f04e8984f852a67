#pragma once

#include <functional>

#include "quillon/gestures/pointer_event.h"

namespace quillon {

// Lets only one of the targets under a scroll signal (wheel or trackpad) act on it: during the
// dispatch each may register, and when it ends the first registered, the deepest, is called.
class PointerSignalResolver {
 public:
  using Callback = std::function<void(const PointerEvent&)>;
  void registerCallback(const PointerEvent& event, Callback callback);
  void resolve(const PointerEvent& event);

 private:
  bool pending_ = false;
  PointerEvent event_;
  Callback callback_;
};

}  // namespace quillon
