#include "editor/preview/web/web_preview_tickets.h"

#include <openssl/crypto.h>

#include <algorithm>

#include "base/loop/event_loop.h"
#include "editor/preview/web/web_preview_access.h"

namespace tovik::editor {

std::string WebPreviewTickets::issue(std::chrono::seconds lifetime) {
  std::string ticket = makeWebPreviewToken();
  outstanding_.push_back({ticket, base::EventLoop::current().now() + lifetime});
  if (outstanding_.size() > kMaxOutstanding) outstanding_.pop_front();
  return ticket;
}

bool WebPreviewTickets::redeem(const std::string& ticket) {
  const base::TimePoint now = base::EventLoop::current().now();
  std::erase_if(outstanding_, [&](const Issued& issued) { return now >= issued.until; });
  const auto found = std::find_if(outstanding_.begin(), outstanding_.end(), [&](const Issued& issued) {
    return issued.ticket.size() == ticket.size() &&
           CRYPTO_memcmp(issued.ticket.data(), ticket.data(), ticket.size()) == 0;
  });
  if (ticket.empty() || found == outstanding_.end()) return false;
  outstanding_.erase(found);
  if (onRedeemed_) onRedeemed_(ticket);
  return true;
}

}  // namespace tovik::editor
