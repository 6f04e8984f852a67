#pragma once

namespace tovik::agents {

// Set once by whoever may stop a turn; the running completion reads it between awaits.
class CancelToken {
 public:
  bool cancelled() const { return cancelled_; }
  void cancel() { cancelled_ = true; }

 private:
  bool cancelled_ = false;
};

}  // namespace tovik::agents
