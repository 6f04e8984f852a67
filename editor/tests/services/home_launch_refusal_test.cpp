/*
 * Runs one table of launch cases through homeLaunchRefusal and compares each answer with the
 * refusal its row expects, then checks the text given for one billing issue.
 */
#include "editor/services/home_launch_refusal.h"

#include <gtest/gtest.h>

#include <optional>

namespace tovik::editor {
namespace {

using agents::AgentBillingIssue;

TEST(HomeLaunchRefusal, OnlyACreditSpendingBackEndIsRefusedAndAFresherBalanceWins) {
  // An empty reported or balance means nothing is known there, and an empty refusal means the
  // launch goes ahead. A balance of 12.0 overrides a reported outOfCredits but leaves unavailable
  // standing.
  struct Case {
    bool spends;
    bool signedIn;
    std::optional<AgentBillingIssue> reported;
    std::optional<double> balance;
    std::optional<AgentBillingIssue> refusal;
  };
  const Case cases[] = {
      // The coding agent and the local model never spend credits, whatever the account says.
      {false, false, AgentBillingIssue::outOfCredits, 0.0, std::nullopt},
      {true, false, std::nullopt, 50.0, AgentBillingIssue::signedOut},
      {true, true, std::nullopt, 0.0, AgentBillingIssue::outOfCredits},
      {true, true, std::nullopt, -3.0, AgentBillingIssue::outOfCredits},
      {true, true, std::nullopt, std::nullopt, std::nullopt},
      {true, true, std::nullopt, 0.5, std::nullopt},
      {true, true, AgentBillingIssue::outOfCredits, 12.0, std::nullopt},
      {true, true, AgentBillingIssue::outOfCredits, std::nullopt, AgentBillingIssue::outOfCredits},
      {true, true, AgentBillingIssue::unavailable, 12.0, AgentBillingIssue::unavailable},
  };
  // A failing row prints -99 for a missing balance, a number no row uses, so it can't be taken for
  // the -3.0 case.
  for (const Case& row : cases)
    EXPECT_EQ(homeLaunchRefusal(row.spends, row.signedIn, row.reported, row.balance), row.refusal)
        << row.spends << " " << row.signedIn << " " << row.balance.value_or(-99);
  EXPECT_EQ(billingIssueText(AgentBillingIssue::signedOut), "AgentBillingIssue.signedOut");
}

}  // namespace
}  // namespace tovik::editor
