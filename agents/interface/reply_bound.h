#pragma once

#include <cstddef>

namespace tovik::agents {

// The most one reply may hold, its text and its thinking together: a back end stops a reply that
// passes it, keeps what came and says so in the person's language. A stream sent fast and without
// end thus costs the studio a bounded memory and leaves it answering.
inline constexpr std::size_t kReplyBoundBytes = std::size_t{4} << 20;

}  // namespace tovik::agents
