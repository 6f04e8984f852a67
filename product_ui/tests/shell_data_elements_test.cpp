#include <gtest/gtest.h>

#include "agents/tests/scripted_backend.h"
#include "app/plugins/plugin_manager.h"
#include "base/loop/event_loop.h"
#include "editor/core/keymap/keymap_controller.h"
#include "platform/client/account_model/auth_cubit.h"
#include "platform/client/account_model/workspace_controller.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/auth_state_notifier.h"
#include "product_ui/shell/nav_destinations.h"
#include "product_ui/shell/notifications_controller.h"
#include "product_ui/tests/fake_account_controllers.h"
#include "product_ui/tests/product_fakes.h"
#include "render/components/storage/tovik_session_storage.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;

using testing_fakes::FakeAuth;

class DataElementsTest : public ::testing::Test {
 protected:
  std::vector<editor::RecentProjectInfo> recents;
  AiShellController controller{std::make_shared<editor::KeymapController>(), nullptr,
                               [this] { return recents; }, std::make_shared<render::TovikSessionStorage>(),
                               [] { return false; }};
  FakeAuth auth;
  AuthStateNotifier states{auth};
  NotificationsController notifications;
  fakes::FakeWorkspaces workspaces;

  static std::vector<TovikValue> valuesOf(const ProductDataDefinition& definition,
                                          std::map<std::string, std::string> texts = {}) {
    ProductDataInputs inputs{std::move(texts), nullptr};
    return definition.values(inputs);
  }
  static TovikValue field(const TovikValue& map, const char* key) { return map.asMap()->get(key); }
  // What an element's own session publishes.
  static std::vector<TovikValue> sessionValuesOf(const ProductDataDefinition& definition) {
    return definition.session()->values(ProductDataInputs{{}, nullptr});
  }
};

TEST_F(DataElementsTest, NavigationListsFiveDestinationsAndMarksTheRouteShown) {
  recents = {{"/a", "a", std::nullopt}, {"/b", "b", std::nullopt}, {"/c", "c", std::nullopt}};
  const std::vector<TovikValue> nav = valuesOf(navDataDefinition(controller), {{"route", "/projects/abc"}});
  const auto& rows = nav[0].asList()->items;
  ASSERT_EQ(nav[1], TovikValue(std::int64_t{5}));
  std::vector<std::string> routes;
  for (const TovikValue& row : rows) routes.push_back(field(row, "route").asText());
  EXPECT_EQ(routes,
            (std::vector<std::string>{"/home", "/projects", "/templates", "/brand-kits", "/publications"}));
  EXPECT_EQ(field(rows[1], "active"), TovikValue(true));
  EXPECT_EQ(field(rows[1], "badge"), TovikValue(std::int64_t{3}));
  EXPECT_EQ(field(rows[1], "action"), TovikValue("navigate:/projects"));
  EXPECT_EQ(field(rows[0], "active"), TovikValue(false));

  struct Case {
    const char* location;
    const char* route;
    bool active;
  } cases[] = {{"/projects", "/projects", true},
               {"/projectsx", "/projects", false},
               {"/settings/keys", "/settings", true},
               {"/", "/home", false}};
  for (const Case& c : cases) EXPECT_EQ(navRouteActive(c.location, c.route), c.active) << c.location;
}

TEST_F(DataElementsTest, HostPlatformNamesLinuxWithItsModifiers) {
  const std::vector<TovikValue> host = valuesOf(hostPlatformDataDefinition());
  EXPECT_EQ(host, (std::vector<TovikValue>{TovikValue("linux"), TovikValue("Ctrl"), TovikValue("Alt"),
                                           TovikValue("Shift")}));
}

TEST_F(DataElementsTest, KeymapRowsCarryCaptureAndResetActions) {
  std::shared_ptr<editor::KeymapController> keymap = controller.keymapShared();
  ASSERT_FALSE(keymap->assign("search", "mod+shift+k"));
  keymap->startCapture("palette");
  const std::vector<TovikValue> data = valuesOf(keymapDataDefinition([keymap] { return keymap; }));
  const auto& rows = data[0].asList()->items;
  ASSERT_EQ(data[1], TovikValue(std::int64_t{15}));
  EXPECT_EQ(field(rows[1], "keys"), TovikValue("mod+shift+k"));
  EXPECT_EQ(field(rows[1], "label"), TovikValue("Ctrl+Shift+K"));
  EXPECT_EQ(field(rows[1], "resetAction"), TovikValue("keymap:reset:search"));
  EXPECT_EQ(field(rows[0], "resetAction"), TovikValue(""));
  EXPECT_EQ(field(rows[0], "captureAction"), TovikValue("keymap:capture:palette"));
  EXPECT_EQ(field(rows[7], "captureAction"), TovikValue(""));
  EXPECT_EQ(data[2], TovikValue("palette"));
}

TEST_F(DataElementsTest, TopbarPublishesTheAccountNotificationsAndThemes) {
  auth.current = platform::AccountState::needsReauth(std::string("ivan.petrov@example.com"));
  auth.stored = {"ivan.petrov@example.com", "other@example.com"};
  notifications.post("n1", "Done", "body", "");
  const std::vector<TovikValue> top =
      sessionValuesOf(topbarDataDefinition(controller, auth, states, notifications));
  EXPECT_EQ(field(top[0], "status"), TovikValue("expired"));
  EXPECT_EQ(field(top[0], "initials"), TovikValue("IV"));
  EXPECT_EQ(field(top[0], "signedIn"), TovikValue(true));
  ASSERT_EQ(top[1].asList()->items.size(), 1u);
  EXPECT_EQ(field(top[1].asList()->items[0], "action"), TovikValue("switch:other@example.com"));
  EXPECT_EQ(top[2], TovikValue("offline"));
  EXPECT_EQ(top[3], TovikValue(std::int64_t{1}));
  EXPECT_EQ(top[6], TovikValue("dark"));
  EXPECT_EQ(field(top[7].asList()->items[1], "current"), TovikValue(true));
  EXPECT_EQ(field(top[8].asList()->items[0], "action"), TovikValue("notification:n1"));
  EXPECT_EQ(field(top[8].asList()->items[0], "minutesAgo"), TovikValue(std::int64_t{0}));

  auth.current = platform::AccountState::signedOut();
  const std::vector<TovikValue> guest =
      sessionValuesOf(topbarDataDefinition(controller, auth, states, notifications));
  EXPECT_EQ(field(guest[0], "status"), TovikValue("guest"));
  EXPECT_EQ(field(guest[0], "initials"), TovikValue("?"));
  EXPECT_EQ(field(guest[0], "name"), TovikValue(""));
}

TEST_F(DataElementsTest, TopbarKeepsTheModelStatusOfTheFirstBackEndAndFollowsItsStream) {
  base::EventLoop loop;
  std::vector<std::string> journal;
  auto backend = std::make_shared<agents::testing::ScriptedBackend>("scripted", journal);
  app::PluginManager::instance().registerPlugin(backend);
  const ProductDataDefinition definition = topbarDataDefinition(controller, auth, states, notifications);
  std::shared_ptr<ProductDataSession> session = definition.session();
  auto status = [&session] { return session->values(ProductDataInputs{{}, nullptr})[2]; };
  EXPECT_EQ(status(), TovikValue("loading")) << "a model not loaded yet";
  int changes = 0;
  session->start([&changes] { ++changes; });
  for (const auto& [next, shown] : {std::pair{agents::AgentModelStatus::ready, "ready"},
                                    std::pair{agents::AgentModelStatus::error, "error"}}) {
    backend->setStatus(next);
    loop.runUntilIdle();
    EXPECT_EQ(status(), TovikValue(shown));
  }
  EXPECT_EQ(changes, 2) << "each new status republishes";
  app::PluginManager::instance().registry().unregister(*backend);
  session.reset();
  EXPECT_EQ(sessionValuesOf(definition)[2], TovikValue("offline")) << "a new element without a back end";
}

TEST_F(DataElementsTest, SidebarShowsItsLoadingSlotWhileTheWorkspacesLoad) {
  const ProductDataDefinition definition = sidebarDataDefinition(workspaces, auth, states);
  workspaces.isLoading = true;
  EXPECT_EQ(definition.slot(), render::TovikAsyncState::loading);
  workspaces.isLoading = false;
  EXPECT_EQ(definition.slot(), render::TovikAsyncState::ready);
}

TEST_F(DataElementsTest, SidebarOffersSignInCreateOrTheSwitcher) {
  auto mode = [this] { return valuesOf(sidebarDataDefinition(workspaces, auth, states)); };
  EXPECT_EQ(mode()[0], TovikValue("signin"));
  EXPECT_EQ(mode()[1], TovikValue("sign-in"));
  auth.current = platform::AccountState::needsReauth(std::string("a@b.c"));
  EXPECT_EQ(mode()[0], TovikValue("signin"));
  auth.current = platform::AccountState::signedIn("a@b.c");
  EXPECT_EQ(mode()[0], TovikValue("create"));
  EXPECT_EQ(mode()[1], TovikValue("navigate:/settings?section=workspaces&dialog=create"));
  workspaces.list = {{"w1", "One", "O", "one", std::nullopt}, {"w2", "Two", "T", "two", std::nullopt}};
  workspaces.selected = "missing";
  const std::vector<TovikValue> switcher = mode();
  EXPECT_EQ(switcher[0], TovikValue("switcher"));
  EXPECT_EQ(switcher[1], TovikValue(""));
  EXPECT_EQ(field(switcher[2], "id"), TovikValue("w1"));
  EXPECT_EQ(field(switcher[3].asList()->items[1], "action"), TovikValue("workspace:w2"));
  EXPECT_EQ(switcher[4], TovikValue(std::int64_t{2}));
}

TEST(AccountInitialsTest, LettersOfTheLocalPart) {
  struct Case {
    const char* email;
    const char* initials;
  } cases[] = {{"ivan.petrov@x.ru", "IV"}, {"a@x.ru", "A"}, {"1234@x.ru", "?"},
               {"ёжик@x.ru", "ЖИ"},        {"noat", "NO"},  {"", "?"}};
  for (const Case& c : cases) EXPECT_EQ(accountInitials(c.email), c.initials) << c.email;
}

}  // namespace
}  // namespace tovik::product_ui
