#include "product_ui/screens/account_actions.h"

#include <gtest/gtest.h>

#include "base/loop/event_loop.h"
#include "platform/client/controllers/billing_actions.h"
#include "platform/client/controllers/referral_actions.h"
#include "product_ui/workspaces/workspace_actions.h"
#include "product_ui/workspaces/workspace_texts.h"
#include "product_ui/tests/fake_account_controllers.h"

namespace tovik::product_ui {
namespace {

using Calls = std::vector<std::string>;

TEST(AccountActionsTest, BillingAnswersEveryActionOfItsAreaAndCallsOnlyWhatItNames) {
  struct Case {
    const char* action;
    bool handled;
    Calls calls;
  } cases[] = {
      {"billing:preview:pro", true, {"preview pro"}},
      {"billing:preview", true, {}},
      {"billing:preview:", true, {}},
      {"billing:credits", true, {}},
      {"billing:credits:c100:extra", true, {"credits c100"}},
      {"billing:confirm", true, {"confirm"}},
      {"billing:dismiss-quote", true, {"dismiss-quote"}},
      {"billing:attach-card", true, {"attach-card"}},
      {"billing:reopen-attach", true, {"reopen-attach"}},
      {"billing:dismiss-attach", true, {"dismiss-attach"}},
      {"billing:cancel-downgrade", true, {"cancel-downgrade"}},
      {"billing:cancel", true, {"cancel"}},
      {"billing:resume", true, {"resume"}},
      {"billing:detach", true, {"detach"}},
      {"billing:reopen", true, {"reopen"}},
      {"billing:dismiss", true, {"dismiss"}},
      {"billing:refresh", true, {"load"}},
      {"billing:", true, {}},
      {"billing:teleport", true, {}},
      {"billing", false, {}},
      {"referral.reload", false, {}},
  };
  for (const Case& c : cases) {
    fakes::FakeBilling billing;
    EXPECT_EQ(platform::handleBillingAction(billing, c.action), c.handled) << c.action;
    EXPECT_EQ(billing.calls, c.calls) << c.action;
  }
}

TEST(AccountActionsTest, ReferralTakesPositivePayoutsPacksFiveRequisitesAndReload) {
  struct Case {
    const char* action;
    bool handled;
    Calls calls;
  } cases[] = {
      {"referral.payout:150000", true, {"payout 150000"}},
      {"referral.payout:0", true, {}},
      {"referral.payout:-5", true, {}},
      {"referral.payout:12.5", true, {}},
      {"referral.payout:lots", true, {}},
      {"referral.credits:c100", true, {"credits c100"}},
      {"referral.credits:", true, {"credits "}},
      {R"(referral.requisites:["SELF_EMPLOYED","7707","Ivan: the payee","40702","0445","extra"])",
       true,
       {"requisites SELF_EMPLOYED|7707|Ivan: the payee|40702|0445"}},
      {"referral.requisites:[1,2,3,4,5]", true, {"requisites 1|2|3|4|5"}},
      {R"(referral.requisites:["a","b","c","d"])", true, {}},
      {R"(referral.requisites:{"inn":"7707"})", true, {}},
      {"referral.requisites:not json", true, {}},
      {"referral.reload", true, {"load"}},
      {"referral.reload:now", false, {}},
      {"billing:refresh", false, {}},
  };
  for (const Case& c : cases) {
    fakes::FakeReferrals referrals;
    EXPECT_EQ(platform::handleReferralAction(referrals, c.action), c.handled) << c.action;
    EXPECT_EQ(referrals.calls, c.calls) << c.action;
  }
}

class WorkspaceActionsTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  fakes::FakeWorkspaces workspaces;
  void SetUp() override {
    workspaces.list = {{"w1", "One", "O", "one", "u-1"}, {"w2", "Two", "T", "two", "u-2"}};
  }
  bool run(const std::string& action) {
    const bool handled = handleWorkspaceAction({}, workspaces, action);
    loop.runUntilIdle();
    return handled;
  }
};

TEST_F(WorkspaceActionsTest, ActionsOfTheAreaReachTheControllerWithTheCurrentWorkspace) {
  struct Case {
    const char* action;
    Calls calls;
  } cases[] = {
      {"select-workspace:w2", {"select w2"}},
      {"rename-workspace:w1:  New name ", {"rename w1 New name"}},
      {"rename-workspace:w1", {}},
      {"rename-workspace::name", {}},
      {"rename-workspace:w1:   ", {}},
      {"delete-workspace:w1", {"delete w1"}},
      {"invite-member:admin: ann@example.com ", {"invite w1 ann@example.com admin"}},
      {"invite-member:boss:ann@example.com", {"invite w1 ann@example.com developer"}},
      {"invite-member::ann@example.com", {}},
      {"invite-member:admin:  ", {}},
      {"remove-member:u-9", {"remove w1 u-9"}},
      {"member-role:u-9:viewer", {"role w1 u-9 viewer"}},
      {"member-role:u-9:chief", {"role w1 u-9 developer"}},
      {"member-role:u-9:viewer:more", {}},
      {"revoke-invitation:i-1", {"revoke-invitation i-1"}},
      {"accept-invitation:i-1", {"accept-invitation i-1"}},
      {"decline-invitation:i-1", {"decline-invitation i-1"}},
      {"accept-transfer:t-1", {"accept-transfer t-1"}},
      {"decline-transfer:t-1", {"decline-transfer t-1"}},
      {"start-transfer:u-2", {"start-transfer w1 u-2"}},
      {"revoke-transfer:t-1", {"revoke-transfer w1 t-1"}},
      {R"(create-workspace:["  Team  ","team-one"])", {"create Team team-one"}},
      {R"(create-workspace:["Team","ab"])", {}},
      {R"(create-workspace:["","team-one"])", {}},
      {R"(create-workspace:{"name":"Team"})", {}},
      {"create-workspace:not json", {}},
      {"create-workspace-open", {"clearError"}},
  };
  for (const Case& c : cases) {
    workspaces.calls.clear();
    workspaces.selected.reset();
    EXPECT_TRUE(run(c.action)) << c.action;
    EXPECT_EQ(workspaces.calls, c.calls) << c.action;
  }
}

TEST_F(WorkspaceActionsTest, WithoutWorkspacesMemberActionsDoNothingAndOtherAreasAreNotTaken) {
  workspaces.list.clear();
  for (const char* action : {"invite-member:admin:ann@example.com", "remove-member:u-1",
                             "member-role:u-1:admin", "start-transfer:u-1", "revoke-transfer:t-1"}) {
    EXPECT_TRUE(run(action)) << action;
    EXPECT_TRUE(workspaces.calls.empty()) << action;
  }
  for (const char* action : {"select-workspace", "create-workspaces", "billing:refresh", "workspace:w1"})
    EXPECT_FALSE(run(action)) << action;
}

TEST_F(WorkspaceActionsTest, TheAccountScreenOffersBillingThenWorkspacesThenReferral) {
  fakes::FakeBilling billing;
  fakes::FakeReferrals referrals;
  const AccountDispatchers all{&billing, &workspaces, &referrals};
  EXPECT_TRUE(dispatchAccountAction(all, {}, "billing:teleport"));
  EXPECT_TRUE(dispatchAccountAction(all, {}, "select-workspace:w2"));
  EXPECT_TRUE(dispatchAccountAction(all, {}, "referral.payout:5"));
  EXPECT_FALSE(dispatchAccountAction(all, {}, "navigate:/home"));
  EXPECT_TRUE(billing.calls.empty());
  EXPECT_EQ(workspaces.calls, Calls{"select w2"});
  EXPECT_EQ(referrals.calls, Calls{"payout 5"});
  EXPECT_FALSE(dispatchAccountAction({}, {}, "billing:refresh")) << "nothing to offer it to";
}

TEST(WorkspaceTextsTest, EveryErrorAndAddressProblemHasBothTexts) {
  using platform::WorkspaceError;
  const auto en = editor_ui::lookupEditorLocalizationsByName("en");
  const auto ru = editor_ui::lookupEditorLocalizationsByName("ru");
  for (int i = 0; i <= static_cast<int>(WorkspaceError::unknown); ++i) {
    const auto error = static_cast<WorkspaceError>(i);
    EXPECT_FALSE(workspaceErrorText(*en, error).empty()) << i;
    EXPECT_NE(workspaceErrorText(*en, error), workspaceErrorText(*ru, error)) << i;
  }
  EXPECT_EQ(workspaceErrorText(*en, WorkspaceError::transferAnswered),
            "This offer has already been answered. Refresh the list.");
  EXPECT_EQ(workspaceErrorText(*ru, WorkspaceError::platformUnreachable),
            "Платформа недоступна — проверьте соединение");
  EXPECT_EQ(workspaceSlugIssueText(*en, platform::WorkspaceSlugIssue::badEdges),
            "The address cannot start or end with a dash");
  EXPECT_EQ(workspaceSlugIssueText(*ru, platform::WorkspaceSlugIssue::tooShort),
            "Адрес короче трёх символов");
}

}  // namespace
}  // namespace tovik::product_ui
