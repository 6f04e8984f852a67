#pragma once

#include <optional>
#include <string>

namespace tovik::guesthost {

// The allocator settings a guest starts with, laid over `inherited` (the studio's own, if any).
// A large document's guest fills hundreds of megabytes of fresh heap while it builds; with huge
// pages where the system grants them on request, that costs a few hundred page faults instead of
// a great many. A setting of the studio's own for huge pages is kept as it is.
std::string guestMallocTunables(const std::optional<std::string>& inherited);

}  // namespace tovik::guesthost
