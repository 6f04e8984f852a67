#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/http/curl_http_client.h"
#include "editor/core/keymap/keymap_controller.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "platform/tests/platform_fakes.h"
#include "product_ui/data/command_palette_data.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/data/product_data_element.h"
#include "product_ui/palette/command_palette.h"
#include "product_ui/palette/command_palette_controller.h"
#include "product_ui/palette/palette_catalogue.h"
#include "product_ui/shell/account_menu.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/auth_state_notifier.h"
#include "product_ui/shell/model_status_pill.h"
#include "product_ui/shell/nav_destinations.h"
#include "product_ui/shell/notifications_controller.h"
#include "product_ui/shell/product_frame.h"
#include "product_ui/tests/fake_account_controllers.h"
#include "product_ui/tests/product_screen_fixture.h"
#include "product_ui/widgets/brand_kit_texts.h"
#include "product_ui/widgets/help_texts.h"
#include "quillon/keys/key_event.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/flex_views.h"
#include "render/components/storage/tovik_session_storage.h"
#include "render/register/tovik_register.h"
#include "render/runtime/scopes/route_path_scope.h"
#include "render/tests/document_ambient.h"
#include "render/tests/picture_compare.h"
#include "render/tests/scoped_builders.h"

namespace tovik::product_ui {
namespace {

using platform::AccountState;

const editor_ui::EditorLocalizations& shellNativeTexts(bool russian) {
  static const auto en = editor_ui::lookupEditorLocalizationsByName("en");
  static const auto ru = editor_ui::lookupEditorLocalizationsByName("ru");
  return russian ? *ru : *en;
}

TEST(AccountMenuTest, SummariesAndEntriesFollowTheAccountState) {
  struct Case {
    AccountState state;
    std::vector<std::string> stored;
    bool russian;
    const char* status;
    const char* initials;
    const char* name;
    std::vector<std::string> entries;
  } cases[] = {
      {AccountState::signedOut(), {}, false, "Not signed in", "?", "Guest", {"signin", "signup", "settings"}},
      {AccountState::signedOut(), {}, true, "Вход не выполнен", "?", "Гость", {"signin", "signup", "settings"}},
      {AccountState::needsReauth(std::string("ivan.petrov@example.com")),
       {"ivan.petrov@example.com", "other@example.com"},
       false,
       "Session expired",
       "IV",
       "ivan.petrov@example.com",
       {"reauth", "switch:other@example.com", "add", "profile", "settings", "signout"}},
      {AccountState::offlineFor("a@b.c", std::nullopt, std::nullopt), {"a@b.c"}, false, "Working offline", "A", "a@b.c",
       {"add", "profile", "settings", "signout"}},
      {AccountState::signedIn("42@b.c"), {"42@b.c"}, true, "В сети", "?", "42@b.c",
       {"add", "profile", "settings", "signout"}},
  };
  for (const Case& c : cases) {
    const AccountMenuSummary summary = accountMenuSummary(c.state, c.stored, shellNativeTexts(c.russian));
    EXPECT_EQ(summary.status, c.status);
    EXPECT_EQ(summary.initials, c.initials);
    EXPECT_EQ(summary.displayName, c.name);
    std::vector<std::string> values;
    for (const AccountMenuEntry& entry : accountMenuEntries(summary, shellNativeTexts(c.russian)))
      values.push_back(entry.value);
    EXPECT_EQ(values, c.entries) << c.status;
  }
  EXPECT_EQ(accountMenuEntries(accountMenuSummary(AccountState::signedOut(), {}, shellNativeTexts(true)),
                               shellNativeTexts(true))[1]
                .label,
            "Зарегистрироваться");
}

TEST(ScreenTextsTest, KeyedTextsFollowTheLanguageAndAnUnknownKeyShowsItself) {
  struct Case {
    std::string (*text)(const std::string&, const editor_ui::EditorLocalizations&);
    const char* key;
    const char* english;
    const char* russian;
  } cases[] = {
      {navLabelText, "navHome", "Home", "Главная"},
      {navLabelText, "navSettings", "Settings", "Настройки"},
      {navLabelText, "navNowhere", "navNowhere", "navNowhere"},
      {brandKitText, "deleteTitle", "Delete Brand Kit?", "Удалить Brand Kit?"},
      {brandKitText, "saveFailed", "The kit could not be saved: ", "Не удалось сохранить кит: "},
      {brandKitText, "figma", "Figma", "Figma"},
      {brandKitText, "noSuchKey", "noSuchKey", "noSuchKey"},
      {helpText, "heading", "How can we help?", "Чем можем помочь?"},
      {helpText, "art3", "Inviting team members to your workspace", "Приглашение участников в воркспейс"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.text(c.key, shellNativeTexts(false)), c.english) << c.key;
    EXPECT_EQ(c.text(c.key, shellNativeTexts(true)), c.russian) << c.key;
  }
  EXPECT_EQ(shellNativeTexts(true).helpContactNote("help@example.com"),
            "Отправка обращений скоро появится — пока пишите на help@example.com.");
  EXPECT_EQ(shellNativeTexts(false).helpContactNote("help@example.com"),
            "Ticket submission is coming soon — email help@example.com in the meantime.");
}

TEST(AccountMenuTest, PlanLineNamesThePlanAndAFailedPayment) {
  fakes::FakeBilling billing;
  EXPECT_FALSE(accountPlanLine(billing, shellNativeTexts(false)));
  billing.subscribed = platform::BillingSubscription{"free", platform::BillingStatus::active};
  EXPECT_EQ(accountPlanLine(billing, shellNativeTexts(true))->text, "Бесплатный");
  billing.subscribed = platform::BillingSubscription{"team-x", platform::BillingStatus::pastDue};
  const std::optional<PlanLine> line = accountPlanLine(billing, shellNativeTexts(false));
  EXPECT_EQ(line->text, "team-x · payment failed");
  EXPECT_TRUE(line->pastDue);
}

TEST(ModelStatusPillTest, LabelsOfEachState) {
  EXPECT_EQ(modelStatusLabel(ShownAgentState::offline, shellNativeTexts(false)), "AI offline");
  EXPECT_EQ(modelStatusLabel(ShownAgentState::offline, shellNativeTexts(true)), "AI офлайн");
  EXPECT_EQ(modelStatusLabel(ShownAgentState::loading, shellNativeTexts(false)), "Loading model…");
  EXPECT_EQ(modelStatusLabel(ShownAgentState::ready, shellNativeTexts(true)), "Все модели онлайн");
  EXPECT_EQ(modelStatusLabel(ShownAgentState::notSetUp, shellNativeTexts(false)), "AI not set up");
  EXPECT_EQ(modelStatusLabel(ShownAgentState::notSetUp, shellNativeTexts(true)), "AI не настроен");
}

TEST(ModelStatusPillTest, AnAgentOnTheAccountsCreditsIsNotSetUpForAGuest) {
  using agents::AgentModelStatus;
  platform::AccountState guest, member, expired;
  member.status = platform::AccountStatus::signedIn;
  expired.status = platform::AccountStatus::needsReauth;
  struct Case {
    std::optional<AgentModelStatus> status;
    bool spends;
    const platform::AccountState& account;
    ShownAgentState shown;
  };
  const Case cases[] = {{std::nullopt, false, member, ShownAgentState::offline},
                        {AgentModelStatus::ready, false, guest, ShownAgentState::ready},
                        {AgentModelStatus::ready, true, guest, ShownAgentState::notSetUp},
                        {AgentModelStatus::ready, true, member, ShownAgentState::ready},
                        {AgentModelStatus::ready, true, expired, ShownAgentState::ready},
                        {AgentModelStatus::error, false, member, ShownAgentState::notSetUp},
                        {AgentModelStatus::notLoaded, true, guest, ShownAgentState::loading}};
  for (const Case& c : cases)
    EXPECT_EQ(shownAgentState(c.status, c.spends, c.account), c.shown)
        << (c.status ? int(*c.status) : -1) << " " << c.spends << " " << int(c.account.status);
}

// The product window's frame with the native sidebar and top bar, as when their documents are
// missing from the installed interface project.
class NativeShellTest : public ::testing::Test {
 protected:
  NativeShellTest() {
    client = std::make_shared<platform::TovikPlatformClient>(platform::PlatformConfig{"http://127.0.0.1:9"}, [] {},
                                                             tokens.store, std::make_shared<base::CurlHttpClient>());
    auth = std::make_unique<platform::PlatformAuthCubit>(client, tokens.store);
    services.controller = std::make_shared<AiShellController>(
        std::make_shared<editor::KeymapController>(), nullptr,
        [this] { return std::vector<editor::RecentProjectInfo>(recents, {"/p", "p", std::nullopt}); },
        std::make_shared<render::TovikSessionStorage>(), [] { return false; });
    services.notifications = std::make_shared<NotificationsController>();
    services.workspaces = &workspaces;
    services.auth = auth.get();
    services.logoBytes = [] {
      std::ifstream in(std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui/assets/logo_tovik.svg",
                       std::ios::binary);
      std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>(std::move(bytes)));
    };
    services.markupLoader = [](const std::string&) {
      return base::makeReadyFuture(std::optional<std::string>());
    };
  }
  ~NativeShellTest() override { auth->close(); }

  // Inside a navigator, which the menus open over.
  quillon::ViewRef frame(const std::string& location) {
    quillon::ViewRef shown = quillon::makeView<render::RoutePathScope>(location, std::nullopt, bareFrame(location));
    // Keyed by the location, so that showing another one makes a new navigator and route.
    return std::make_shared<quillon::Navigator>(
        [shown](const quillon::RouteSettings&) {
          return std::make_unique<quillon::MaterialPageRoute>([shown](quillon::BuildContext&) { return shown; });
        },
        quillon::makeValueKey(location));
  }

  quillon::ViewRef bareFrame(const std::string& location) {
    auto sidebar = productSidebar(services, location, [](const std::string&) { return false; });
    auto topbar = productTopbar(services, [this] { ++paletteOpened; }, [](const std::string&) { return false; });
    return quillon::makeView<quillon::Row>(quillon::ViewList{
        quillon::makeView<quillon::SizedBox>(kProductSidebarWidth, std::nullopt, sidebar),
        quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(quillon::ViewList{
            quillon::makeView<quillon::SizedBox>(std::nullopt, kProductTopbarHeight, topbar),
            quillon::makeView<quillon::Expanded>(quillon::SizedBox::shrink())}))});
  }

  // First: the loop the account holder needs.
  screen_fixture::ScreenHost host{{1280, 720}};
  platform::testing::MemoryTokenStore tokens;
  std::shared_ptr<platform::TovikPlatformClient> client;
  std::unique_ptr<platform::PlatformAuthCubit> auth;
  fakes::FakeWorkspaces workspaces;
  ProductShellServices services;
  std::size_t recents = 3;
  int paletteOpened = 0;
};

TEST_F(NativeShellTest, TheNativeFrameShowsItsDestinationsSwitcherAndBar) {
  host.show(frame("/projects/abc"));
  for (const char* shown : {"New project", "Home", "Projects", "Templates", "Brand Kits", "Publications", "Help",
                            "Settings", "Sign in", "Search…", "⌘K", "AI offline", "AI"})
    EXPECT_TRUE(host.shows(shown)) << shown;
  EXPECT_FALSE(host.shows("Version history"));
  EXPECT_TRUE(host.shows("3")) << "the Projects tile counts the recent projects";
  host.tap("Search…");
  EXPECT_EQ(paletteOpened, 1);
  ASSERT_FALSE(host.surfaces().empty());
  for (const editor::ChromeSurfaceFacts* surface : host.surfaces())
    EXPECT_EQ(surface->shownKind(), "fallback") << surface->shownDocumentPath();
  host.settleAnimations();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.host.frame(), "pictures/shell_native_dark_en.png"));

  host.show(frame("/home"), "ru", false);
  EXPECT_TRUE(host.shows("Главная"));
  EXPECT_TRUE(host.shows("Новый проект"));
  host.settleAnimations();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.host.frame(), "pictures/shell_native_light_ru.png"));
}

TEST_F(NativeShellTest, TheSwitcherListsTheWorkspacesAndCreatesOne) {
  workspaces.list = {{"w1", "Design team", "D", "design", std::nullopt}, {"w2", "Marketing", "M", "mkt", std::nullopt}};
  workspaces.selected = "w1";
  host.show(frame("/home"));
  EXPECT_TRUE(host.shows("Design team"));
  host.tap("Design team");
  host.settleAnimations();
  EXPECT_TRUE(host.shows("WORKSPACES"));
  EXPECT_TRUE(host.shows("Marketing"));
  EXPECT_TRUE(host.shows("Create workspace"));
  host.tap("Marketing");
  host.settleAnimations();
  EXPECT_EQ(workspaces.selected, std::optional<std::string>("w2"));
}

TEST_F(NativeShellTest, TheAccountMenuOffersAGuestSignInRegisterAndSettings) {
  host.show(frame("/home"));
  quillon::Element* avatar = host.keyed("topbar-native-account");
  ASSERT_TRUE(avatar);
  auto* box = dynamic_cast<quillon::RenderBox*>(avatar->findRenderObject());
  host.host.tap(box->localToGlobal({box->size().width / 2, box->size().height / 2}));
  host.settleAnimations();
  for (const char* shown : {"Guest", "Not signed in", "Register", "Settings"}) EXPECT_TRUE(host.shows(shown)) << shown;
  EXPECT_FALSE(host.shows("Sign out"));
}

TEST_F(NativeShellTest, TheShellDocumentsShowTheDestinationsAndTheBar) {
  AuthStateNotifier states(*auth);
  services.authStates = &states;
  services.markupLoader = [](const std::string& name) {
    return base::makeReadyFuture(screen_fixture::sealedDocument(name));
  };
  const render::testing::ScopedBuilders builders(
      {std::make_shared<ProductDataBuilder>(navDataDefinition(*services.controller)),
       std::make_shared<ProductDataBuilder>(hostPlatformDataDefinition()),
       std::make_shared<ProductDataBuilder>(sidebarDataDefinition(workspaces, *auth, states)),
       std::make_shared<ProductDataBuilder>(
           topbarDataDefinition(*services.controller, *auth, states, *services.notifications))});
  render::testing::DocumentAmbient ambient;
  host.show(frame("/templates"));
  for (const editor::ChromeSurfaceFacts* surface : host.surfaces())
    EXPECT_EQ(surface->shownKind(), "markup") << surface->shownDocumentPath();
  EXPECT_TRUE(host.shows("Templates"));
  host.settleAnimations();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.host.frame(), "pictures/shell_documents_dark_en.png"));
}

TEST_F(NativeShellTest, ThePaletteNarrowsItsRowsAsTheQueryIsTyped) {
  const render::testing::ScopedBuilders builders({std::make_shared<CommandPaletteDataBuilder>()});
  render::testing::DocumentAmbient ambient;
  host.show(frame("/home"));
  quillon::Element* page = host.keyed("topbar-native-search");
  ASSERT_TRUE(page);
  PaletteCatalogueInputs inputs;
  inputs.knownProjects = [] {
    return std::vector<editor::RecentProjectInfo>{{"/p/shop", "Shop", std::nullopt}, {"/p/notes", "Notes", std::nullopt}};
  };
  inputs.recentProjects = [] { return std::vector<editor::RecentProjectInfo>{}; };
  inputs.navigate = [](const std::string&) {};
  inputs.openProject = [](const std::string&) {};
  (void)showCommandPalette(*page, inputs, [](const std::string& name) {
    return base::makeReadyFuture(screen_fixture::sealedDocument(name));
  });
  host.settle();
  host.host.typeText("set");
  host.settle();
  host.settleAnimations();
  ASSERT_TRUE(shownCommandPalette());
  std::vector<std::string> titles;
  for (const PaletteRow* row : shownCommandPalette()->visible()) titles.push_back(row->title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Settings"}));
  EXPECT_TRUE(host.shows("Settings"));
  EXPECT_FALSE(host.shows("Shop"));
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.host.frame(), "pictures/palette_filtered_dark_en.png"));
  host.host.pressKey(quillon::keys::escape);
  host.settle();
}

}  // namespace
}  // namespace tovik::product_ui
