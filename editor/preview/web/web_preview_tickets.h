#pragma once

// One-use tickets into the preview server. An address handed to another program (the app
// window's browser, the desktop's opener) carries a ticket rather than the run's token, since
// other users can read a command line: the server trades a ticket once for its cookie, and a
// ticket read later from a process list or a history is worth nothing. A ticket is good for a
// few seconds only: one that waits in an opener's command line is soon worth nothing as well. A
// ticket written into a hand-off page, which a browser reads when it has started, lives longer.

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "base/loop/clock.h"

namespace tovik::editor {

class WebPreviewTickets {
 public:
  // Tickets not yet used; the oldest is forgotten past this many.
  static constexpr std::size_t kMaxOutstanding = 16;
  // How long after it was issued a ticket is good, on the loop's clock.
  static constexpr std::chrono::seconds kLifetime{10};
  // How long a hand-off page's ticket waits for a browser that starts slowly.
  static constexpr std::chrono::seconds kHandoffLifetime{60};

  // A fresh ticket, good for `lifetime`: 128 random bits as 32 lower-case hex digits.
  std::string issue(std::chrono::seconds lifetime = kLifetime);
  // True once for a ticket that `issue` gave less than its lifetime ago and that was not redeemed yet.
  [[nodiscard]] bool redeem(const std::string& ticket);
  // Told each ticket that `redeem` took.
  void setOnRedeemed(std::function<void(const std::string& ticket)> onRedeemed) { onRedeemed_ = std::move(onRedeemed); }
  [[nodiscard]] std::size_t outstanding() const { return outstanding_.size(); }

 private:
  struct Issued {
    std::string ticket;
    base::TimePoint until;
  };
  std::deque<Issued> outstanding_;
  std::function<void(const std::string& ticket)> onRedeemed_;
};

}  // namespace tovik::editor
