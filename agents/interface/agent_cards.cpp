#include "agents/interface/agent_cards.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace tovik::agents {

std::string AgentProjectConsent::newId() {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  std::uint64_t rest = static_cast<std::uint64_t>(std::max<std::int64_t>(micros, 0));
  std::string digits;
  do {
    digits += "0123456789abcdefghijklmnopqrstuvwxyz"[rest % 36];
    rest /= 36;
  } while (rest > 0);
  std::reverse(digits.begin(), digits.end());
  return "pc_" + digits;
}

AgentProjectConsent AgentProjectConsent::copyWith(std::string decision) const {
  AgentProjectConsent copy = *this;
  copy.decision = std::move(decision);
  return copy;
}

}  // namespace tovik::agents
