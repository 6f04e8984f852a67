/*
 * Makes changed copies of the limits and billing records, and gives billing a readable form and
 * sub-agent status a hash to go with its field-by-field equality.
 */
#include "agents/interface/agent_state_records.h"

#include <functional>

#include "base/json/json.h"
#include "project/manifest/hash_combine.h"

namespace tovik::agents {

AgentLimitsSnapshot AgentLimitsSnapshot::copyWith(std::int64_t turns,
                                                  std::optional<std::int64_t> contextTokens) const {
  AgentLimitsSnapshot copy = *this;
  copy.costUsd = 0.0;
  copy.turns = turns;
  // Absent keeps the old count; a given 0 does replace it.
  if (contextTokens) copy.contextTokens = *contextTokens;
  return copy;
}

AgentBillingSnapshot AgentBillingSnapshot::copyWith(Changes changes) const {
  AgentBillingSnapshot copy = *this;
  // An absent balance means no change, so this call can't clear a known balance.
  if (changes.balance) copy.balance = changes.balance;
  if (changes.clearIssue) {
    copy.issue.reset();
  } else if (changes.issue) {
    copy.issue = changes.issue;
  }
  return copy;
}

namespace {

const char* issueName(AgentBillingIssue issue) {
  switch (issue) {
    case AgentBillingIssue::outOfCredits:
      return "outOfCredits";
    case AgentBillingIssue::signedOut:
      return "signedOut";
    case AgentBillingIssue::unavailable:
      return "unavailable";
  }
  return "unavailable";
}

}  // namespace

std::string AgentBillingSnapshot::toString() const {
  const std::string balanceText = balance ? base::formatJsonReal(*balance) : std::string("null");
  const std::string issueText =
      issue ? std::string("AgentBillingIssue.") + issueName(*issue) : std::string("null");
  // No balance and a signedOut issue give "AgentBillingSnapshot(balance: null, issue:
  // AgentBillingIssue.signedOut)".
  return "AgentBillingSnapshot(balance: " + balanceText + ", issue: " + issueText + ")";
}

std::size_t AgentSubagentStatus::hash() const {
  std::size_t seed = 0;
  project::hashCombine(seed, key);
  project::hashCombine(seed, agentType);
  // Absent is fed in as a marker text, so it is not mixed up with an empty string. A field left
  // out of equality must be left out here too, or equal values could hash differently.
  project::hashCombine(seed, toolUseId.value_or(std::string("\x01none")));
  project::hashCombine(seed, description);
  // Absent is fed in as -1, distinct from the epoch's 0.
  project::hashCombine(seed, startedAt ? startedAt->time_since_epoch().count() : std::int64_t{-1});
  project::hashCombine(seed, lastTool.value_or(std::string("\x01none")));
  project::hashCombine(seed, outputTokens);
  return seed;
}

}  // namespace tovik::agents
