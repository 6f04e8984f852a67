#pragma once

// One-use tickets into the preview server. An address handed to another program (the app
// window's browser, the desktop's opener) carries a ticket rather than the run's token, since
// other users can read a command line: the server trades a ticket once for its cookie, and a
// ticket read later from a process list or a history is worth nothing.

#include <cstddef>
#include <deque>
#include <string>

namespace tovik::editor {

class WebPreviewTickets {
 public:
  // Tickets not yet used; the oldest is forgotten past this many.
  static constexpr std::size_t kMaxOutstanding = 16;

  // A fresh ticket: 128 random bits as 32 lower-case hex digits.
  std::string issue();
  // True once for a ticket that `issue` gave and that was not redeemed yet.
  [[nodiscard]] bool redeem(const std::string& ticket);
  [[nodiscard]] std::size_t outstanding() const { return outstanding_.size(); }

 private:
  std::deque<std::string> outstanding_;
};

}  // namespace tovik::editor
