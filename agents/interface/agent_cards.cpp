#include "agents/interface/agent_cards.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "agents/interface/time_base36_id.h"

namespace tovik::agents {

std::string AgentProjectConsent::newId() {
  return timeBase36Id("pc_");
}

AgentProjectConsent AgentProjectConsent::copyWith(std::string decision) const {
  AgentProjectConsent copy = *this;
  copy.decision = std::move(decision);
  return copy;
}

}  // namespace tovik::agents
