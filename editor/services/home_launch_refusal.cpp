#include "editor/services/home_launch_refusal.h"

namespace tovik::editor {

std::optional<agents::AgentBillingIssue> homeLaunchRefusal(bool spendsCredits, bool signedIn,
                                                           std::optional<agents::AgentBillingIssue> reported,
                                                           std::optional<double> balance) {
  if (!spendsCredits) return std::nullopt;
  if (!signedIn) return agents::AgentBillingIssue::signedOut;
  if (reported == agents::AgentBillingIssue::outOfCredits && balance && *balance > 0) return std::nullopt;
  if (!reported) {
    if (balance && *balance <= 0) return agents::AgentBillingIssue::outOfCredits;
    return std::nullopt;
  }
  return reported;
}

std::string billingIssueText(agents::AgentBillingIssue issue) {
  switch (issue) {
    case agents::AgentBillingIssue::outOfCredits:
      return "AgentBillingIssue.outOfCredits";
    case agents::AgentBillingIssue::signedOut:
      return "AgentBillingIssue.signedOut";
    case agents::AgentBillingIssue::unavailable:
      return "AgentBillingIssue.unavailable";
  }
  return "AgentBillingIssue.unavailable";
}

}  // namespace tovik::editor
