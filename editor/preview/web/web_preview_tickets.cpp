#include "editor/preview/web/web_preview_tickets.h"

#include <openssl/crypto.h>

#include <algorithm>

#include "editor/preview/web/web_preview_access.h"

namespace tovik::editor {

std::string WebPreviewTickets::issue() {
  std::string ticket = makeWebPreviewToken();
  outstanding_.push_back(ticket);
  if (outstanding_.size() > kMaxOutstanding) outstanding_.pop_front();
  return ticket;
}

bool WebPreviewTickets::redeem(const std::string& ticket) {
  const auto found = std::find_if(outstanding_.begin(), outstanding_.end(), [&](const std::string& issued) {
    return issued.size() == ticket.size() && CRYPTO_memcmp(issued.data(), ticket.data(), ticket.size()) == 0;
  });
  if (ticket.empty() || found == outstanding_.end()) return false;
  outstanding_.erase(found);
  return true;
}

}  // namespace tovik::editor
