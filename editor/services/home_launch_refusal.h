#pragma once

#include <optional>
#include <string>

#include "agents/interface/agent_state_records.h"

namespace tovik::editor {

// Why a home prompt may not start a generation on a back end, or none when it may: only a back
// end that spends the platform's credits is ever refused. A known positive balance outweighs a
// stale out-of-credits report.
std::optional<agents::AgentBillingIssue> homeLaunchRefusal(bool spendsCredits, bool signedIn,
                                                           std::optional<agents::AgentBillingIssue> reported,
                                                           std::optional<double> balance);

// "AgentBillingIssue." and the value's name, as the refusal is logged.
std::string billingIssueText(agents::AgentBillingIssue issue);

}  // namespace tovik::editor
