#include <gtest/gtest.h>

#include <algorithm>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "product_ui/data/auth_form_data.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/data/workspaces_data.h"
#include "product_ui/auth/auth_form_controller.h"
#include "product_ui/tests/fake_account_controllers.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/tests/scoped_builders.h"

namespace tovik::product_ui {
namespace {

using language::TovikSubscribeVariable;
using language::TovikValue;

class AccountElementsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
    activeAuthForm().reset();
  }

  void show(const std::string& text) {
    root = language::TovikElementParser::fromString(text);
    host.setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::dark(),
                                                       quillon::makeView<render::TovikBuilder>(root)));
    settle();
  }

  void settle() {
    for (int i = 0; i < 3; ++i) {
      loop.runUntilIdle();
      host.pump();
    }
  }

  TovikSubscribeVariable& variable(const std::string& name) {
    return *root->children.at(0)->params.find(name)->objectPtr<TovikSubscribeVariable>();
  }
  TovikValue published(const std::string& name) { return variable(name).value(); }
  std::vector<std::string> idsIn(const std::string& name, const char* key) {
    std::vector<std::string> ids;
    for (const TovikValue& row : published(name).asList()->items)
      ids.push_back(row.asMap()->get(key).asText());
    return ids;
  }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::HeadlessHost host{{1000, 600}};
  language::TovikRootElementPtr root;
  fakes::FakeWorkspaces workspaces;
  fakes::FakeBilling billing;
};

TEST_F(AccountElementsTest, BillingDataPublishesQuietlyFirstThenFollowsTheControllerAndItsSlot) {
  const render::testing::ScopedBuilders builders(
      {std::make_shared<ProductDataBuilder>(billingDataDefinition(billing))});
  billing.isLoading = true;
  show(
      "Column @count: -1 @loaded: null\n"
      "  BillingData count: $count loaded: $loaded\n"
      "    Text id: loading \"Loading plans\"\n"
      "    Text id: error \"Plans failed\"\n"
      "    Text id: ready \"Plans here\"\n");
  int announced = 0;
  const language::TovikListener counting =
      std::make_shared<const std::function<void()>>([&] { ++announced; });
  variable("count").addListener(counting);
  EXPECT_EQ(published("count"), TovikValue(std::int64_t{0}));
  EXPECT_EQ(published("loaded"), TovikValue(false));

  billing.isLoading = false;
  billing.failure = std::make_exception_ptr(std::runtime_error("offline"));
  billing.notifyListeners();
  settle();
  EXPECT_EQ(published("loaded"), TovikValue(true));
  EXPECT_EQ(announced, 0) << "an unchanged count is not announced";

  billing.planList.resize(2);
  billing.planList[0].code = "free";
  billing.planList[1].code = "pro";
  billing.notifyListeners();
  settle();
  EXPECT_EQ(published("count"), TovikValue(std::int64_t{2}));
  EXPECT_EQ(announced, 1);
  variable("count").removeListener(counting);
}

TEST_F(AccountElementsTest, WorkspacesDataLoadsTheSelectedMembersAndDropsALateAnswer) {
  const render::testing::ScopedBuilders builders(
      {std::make_shared<WorkspacesDataBuilder>(workspaces)});
  workspaces.list = {{"w1", "One", "O", "one", "u-1"}, {"w2", "Two", "T", "two", "u-2"}};
  workspaces.membersOf["w2"] = {{"u-2", "two@example.com", platform::WorkspaceRole::owner},
                                {"u-3", "three@example.com", platform::WorkspaceRole::viewer}};
  workspaces.transfersOf["w2"] = {{"t-1", "u-3"}, {"t-2", "u-9"}};
  workspaces.holdMembers = true;
  show(
      "Column @items: 0 @members: 0 @membersState: \"\" @outgoingTransfers: 0 @billingOwnerId: \"\"\n"
      "  WorkspacesData items: $items members: $members membersState: $membersState "
      "outgoingTransfers: $outgoingTransfers billingOwnerId: $billingOwnerId\n"
      "    Text \"workspaces\"\n");
  EXPECT_EQ(idsIn("items", "id"), (std::vector<std::string>{"w1", "w2"}));
  EXPECT_EQ(published("membersState"), TovikValue("loading"));
  EXPECT_EQ(published("billingOwnerId"), TovikValue("u-1"));

  workspaces.select("w2");
  settle();
  EXPECT_EQ(published("membersState"), TovikValue("loading"));
  ASSERT_EQ(workspaces.heldMembers.size(), 2u);
  // The answer for the workspace no longer selected arrives last and changes nothing.
  workspaces.heldMembers[1].second.setValue(workspaces.membersOf["w2"]);
  settle();
  workspaces.heldMembers[0].second.setValue({{"u-1", "one@example.com", platform::WorkspaceRole::owner}});
  settle();
  EXPECT_EQ(published("membersState"), TovikValue("ready"));
  EXPECT_EQ(idsIn("members", "userId"), (std::vector<std::string>{"u-2", "u-3"}));
  const TovikValue viewer = published("members").asList()->items[1];
  EXPECT_EQ(viewer.asMap()->get("roleViewerAction"), TovikValue("member-role:u-3:viewer"));
  EXPECT_EQ(viewer.asMap()->get("transferAction"), TovikValue("start-transfer:u-3"));
  EXPECT_EQ(idsIn("outgoingTransfers", "email"), (std::vector<std::string>{"three@example.com", "u-9"}))
      << "a recipient who is not a member shows by id";

  // A successful member change raises the revision and loads the members again.
  workspaces.holdMembers = false;
  workspaces.calls.clear();
  ++workspaces.revision;
  workspaces.notifyListeners();
  settle();
  EXPECT_EQ(std::count(workspaces.calls.begin(), workspaces.calls.end(), "members w2"), 1);

  workspaces.list.clear();
  workspaces.notifyListeners();
  settle();
  EXPECT_TRUE(published("members").asList()->items.empty());
  EXPECT_EQ(published("membersState"), TovikValue("ready"));
  EXPECT_EQ(published("billingOwnerId"), TovikValue(""));
}

// An id with a colon would be split by the dispatcher and act on another workspace or member.
TEST_F(AccountElementsTest, AnIdHoldingAColonGetsNoActionThatAFieldFollows) {
  const render::testing::ScopedBuilders builders(
      {std::make_shared<WorkspacesDataBuilder>(workspaces)});
  std::vector<std::string> lines;
  const quillon::DebugPrintSink previous =
      quillon::setDebugPrintSink([&](const std::string& line) { lines.push_back(line); });
  workspaces.list = {{"w1", "One", "O", "one", "u-1"}, {"w2:x", "Two", "T", "two", "u-1"}};
  workspaces.membersOf["w1"] = {{"u-1", "one@example.com", platform::WorkspaceRole::owner},
                                {"u-2:admin", "two@example.com", platform::WorkspaceRole::viewer},
                                {":", "three@example.com", platform::WorkspaceRole::viewer}};
  show(
      "Column @items: 0 @members: 0\n"
      "  WorkspacesData items: $items members: $members\n"
      "    Text \"workspaces\"\n");
  workspaces.notifyListeners();
  settle();
  quillon::setDebugPrintSink(previous);

  struct Case {
    const char* variable;
    std::size_t row;
    const char* key;
    const char* action;
  };
  for (const Case& c : std::vector<Case>{{"items", 0, "renameAction", "rename-workspace:w1"},
                                         {"items", 1, "renameAction", ""},
                                         {"items", 1, "selectAction", "select-workspace:w2:x"},
                                         {"items", 1, "deleteAction", "delete-workspace:w2:x"},
                                         {"members", 0, "roleAdminAction", "member-role:u-1:admin"},
                                         {"members", 1, "roleOwnerAction", ""},
                                         {"members", 1, "roleAdminAction", ""},
                                         {"members", 1, "roleDeveloperAction", ""},
                                         {"members", 1, "roleViewerAction", ""},
                                         {"members", 1, "removeAction", "remove-member:u-2:admin"},
                                         {"members", 2, "roleViewerAction", ""}})
    EXPECT_EQ(published(c.variable).asList()->items.at(c.row).asMap()->get(c.key), TovikValue(c.action))
        << c.variable << " " << c.row << " " << c.key;
  const auto told = [&](const std::string& id) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find("\"" + id + "\"") != std::string::npos;
    });
  };
  EXPECT_EQ(told("w2:x"), 1) << "told once although published again";
  EXPECT_EQ(told("u-2:admin"), 1);
  EXPECT_EQ(told("w1") + told("u-1"), 0);
}

TEST_F(AccountElementsTest, TheCreateFormSuggestsAnAddressUntilOneIsTyped) {
  const render::testing::ScopedBuilders builders(
      {std::make_shared<WorkspacesDataBuilder>(workspaces)});
  struct Case {
    const char* name;
    const char* slug;
    bool touched;
    TovikValue suggestion;
    const char* issue;
  } cases[] = {
      {"Мой проект", "", false, TovikValue("moy-proekt"), ""}, {"A", "", false, TovikValue("a-space"), ""},
      {"Team", "ab", true, TovikValue("kept"), "tooShort"},    {"Team", "", true, TovikValue("kept"), ""},
      {"Team", "-team", true, TovikValue("kept"), "badEdges"},
  };
  for (const Case& c : cases) {
    show(std::string("Column @slugSuggestion: \"kept\" @slugIssue: \"\"\n") +
         "  WorkspacesData nameDraft: \"" + c.name + "\" slugDraft: \"" + c.slug +
         "\" slugTouched: " + (c.touched ? "true" : "false") +
         " slugSuggestion: $slugSuggestion slugIssue: $slugIssue\n" + "    Text \"form\"\n");
    EXPECT_EQ(published("slugSuggestion"), c.suggestion) << c.name << " " << c.slug;
    EXPECT_EQ(published("slugIssue"), TovikValue(c.issue)) << c.name << " " << c.slug;
  }
}

TEST_F(AccountElementsTest, AuthFormDataFollowsTheActiveFormAndItsCountdown) {
  const render::testing::ScopedBuilders builders(
      {std::make_shared<AuthFormDataBuilder>([] { return activeAuthForm(); })});
  show(
      "Column @form: null @email: \"typed\"\n"
      "  AuthFormData form: $form email: $email\n"
      "    Text \"sign in\"\n");
  TovikValue form = published("form");
  EXPECT_EQ(form.asMap()->get("mode"), TovikValue("signIn"));
  EXPECT_EQ(form.asMap()->get("canResend"), TovikValue(true));
  EXPECT_EQ(form.asMap()->get("wide"), TovikValue(true)) << "1000 logical pixels";
  EXPECT_EQ(published("email"), TovikValue("")) << "the first publication writes the e-mail";

  auto controller = std::make_shared<AuthFormController>(AuthFormMode::signUp, loop);
  controller->email = "me@example.com";
  activeAuthForm() = controller;
  show(
      "Column @form: null @email: \"\"\n"
      "  AuthFormData form: $form email: $email\n"
      "    Text \"sign in\"\n");
  controller->setError(platform::AccountError::emailTaken);
  controller->startCooldown(std::chrono::duration<double>(2.9));
  settle();
  form = published("form");
  EXPECT_EQ(form.asMap()->get("mode"), TovikValue("signUp"));
  EXPECT_EQ(form.asMap()->get("error"), TovikValue("emailTaken"));
  EXPECT_EQ(form.asMap()->get("cooldown"), TovikValue(std::int64_t{2}));
  EXPECT_EQ(form.asMap()->get("canResend"), TovikValue(false));
  EXPECT_EQ(published("email"), TovikValue("me@example.com"));

  variable("email").setValue(TovikValue("edited@example.com"));
  clock.advance(std::chrono::seconds(2));
  settle();
  form = published("form");
  EXPECT_EQ(form.asMap()->get("cooldown"), TovikValue(std::int64_t{0}));
  EXPECT_EQ(form.asMap()->get("canResend"), TovikValue(true)) << "on the tick that reaches zero";
  EXPECT_EQ(published("email"), TovikValue("edited@example.com")) << "the form's own e-mail did not change";

  controller->setMode(AuthFormMode::signUp);
  EXPECT_FALSE(controller->error()) << "the same mode still clears a shown error";
}

}  // namespace
}  // namespace tovik::product_ui
