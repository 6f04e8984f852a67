#include "product_ui/screens/home_screen.h"

#include <gtest/gtest.h>

#include "editor/core/keymap/keymap_controller.h"
#include "editor/core/project/home_session_entry.h"
#include "platform/client/account_model/saved_files.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/data/product_data_element.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/home_conversation_controller.h"
#include "render/tests/document_ambient.h"
#include "product_ui/tests/product_screen_fixture.h"
#include "product_ui/widgets/home_page.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/material/text_field.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "render/components/storage/tovik_session_storage.h"
#include "render/register/tovik_register.h"
#include "render/tests/picture_compare.h"
#include "render/tests/scoped_builders.h"

namespace tovik::product_ui {
namespace home_screen_test {

using platform::AccountState;
using platform::AccountStatus;
using screen_fixture::ScreenHost;
using Log = std::vector<std::string>;

TEST(HomeScreen, GreetingByHourAndName) {
  struct Case {
    std::optional<std::string> email;
    int hour;
    bool russian;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"ann@example.com", 11, false, "Good morning, ann"},
      {"ann@example.com", 12, false, "Good afternoon, ann"},
      {"ann@example.com", 17, false, "Good afternoon, ann"},
      {"ann@example.com", 18, false, "Good evening, ann"},
      {"ann@example.com", 11, true, "Добрый день, ann"},
      {"ann@example.com", 12, true, "Добрый день, ann"},
      {"ann@example.com", 18, true, "Добрый вечер, ann"},
      {"ann", 9, false, "Good morning, ann"},
      {std::nullopt, 9, false, "Welcome"},
      {"@example.com", 9, true, "Добро пожаловать"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(homeGreetingLine(c.email, c.hour,
                               *editor_ui::lookupEditorLocalizationsByName(c.russian ? "ru" : "en")),
              c.line)
        << c.line;
}

class HomeActions : public ::testing::Test {
 protected:
  HomeActions() {
    inputs.conversation = conversation;
    inputs.openProject = [this](const std::string& path) { log.push_back("open " + path); };
    inputs.removeProject = [this](const std::string& path) { log.push_back("remove " + path); };
    inputs.selectAgentBackend = [this](const std::string& id) { log.push_back("backend " + id); };
    inputs.startHomeGeneration = [this](const std::string& prompt) -> std::optional<std::string> {
      log.push_back("start " + prompt);
      return refuse ? std::nullopt : std::optional<std::string>("h_1");
    };
    inputs.resumeHomeSession = [this](const std::string& id) -> std::optional<std::string> {
      log.push_back("resume " + id);
      if (id == "h_known") return "the first prompt";
      return std::nullopt;
    };
    inputs.removeHomeSession = [this](const std::string& id) { log.push_back("delete " + id); };
    inputs.chooseProjectsFolder = [this] { log.push_back("folder"); };
  }
  bool act(const std::string& action) {
    return handleHomeAction(action, inputs, [this] { log.push_back("rebuild"); });
  }
  std::string open() const { return conversation->id().value_or("-") + "|" + conversation->prompt(); }

  std::shared_ptr<HomeConversationController> conversation = std::make_shared<HomeConversationController>();
  HomeScreenInputs inputs;
  Log log;
  bool refuse = false;
};

TEST_F(HomeActions, TheTableInOrderWithItsAnswers) {
  struct Case {
    std::string action;
    bool handled;
    Log log;
  };
  const std::vector<Case> cases = {
      {"submit-prompt:   ", true, {}},
      {"open-project:/p/a", true, {"open /p/a"}},
      {"agent-backend:local", true, {"backend local"}},
      {"remove-project:/p/a", true, {"remove /p/a", "rebuild"}},
      {"home-session:h_unknown", true, {"resume h_unknown"}},
      {"home-session-new", true, {}},
      {"home-session-new:x", false, {}},
      {"storage-access-pick", true, {"folder"}},
      {"storage-access-pick:x", false, {}},
      {"navigate:/projects", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    log.clear();
    EXPECT_EQ(act(c.action), c.handled);
    EXPECT_EQ(log, c.log);
  }
  EXPECT_EQ(open(), "-|") << "no conversation was opened";
}

TEST_F(HomeActions, PromptsOpenTheConversationEvenWhenRefused) {
  EXPECT_TRUE(act("submit-prompt:  build a shop  "));
  EXPECT_EQ(log, (Log{"start build a shop"}));
  EXPECT_EQ(open(), "h_1|build a shop");
  refuse = true;
  EXPECT_TRUE(act("submit-prompt:ask"));
  EXPECT_EQ(open(), "home|ask") << "a refused launch opens under \"home\"";
}

TEST_F(HomeActions, SessionsResumeAndRemoveOnlyTheOpenOne) {
  EXPECT_TRUE(act("home-session:h_known"));
  EXPECT_EQ(open(), "h_known|the first prompt");
  log.clear();
  EXPECT_TRUE(act("home-session-remove:h_other"));
  EXPECT_EQ(log, (Log{"delete h_other", "rebuild"}));
  EXPECT_EQ(open(), "h_known|the first prompt") << "another session's removal leaves the open one";
  EXPECT_TRUE(act("home-session-remove:h_known"));
  EXPECT_EQ(open(), "-|");
  act("home-session:h_known");
  EXPECT_TRUE(act("home-session-new"));
  EXPECT_EQ(open(), "-|");
}

// The native view, shown when the document is not there.
class HomeView : public ::testing::Test {
 protected:
  void show(const std::string& locale = "en", bool dark = true, quillon::Size size = {1100, 1000}) {
    HomeScreenInputs inputs;
    inputs.account = [this] { return account; };
    inputs.accountChanges = &accountChanges;
    inputs.signIn = [this] { log.push_back("sign in"); };
    inputs.conversation = conversation;
    inputs.recentProjects = [this] { return recents; };
    inputs.openProject = [this](const std::string& path) { log.push_back("open " + path); };
    inputs.removeProject = [this](const std::string& path) {
      log.push_back("remove " + path);
      std::erase_if(recents, [&path](const auto& each) { return each.path == path; });
    };
    inputs.loadBrandKits = [] {
      BrandKitSummary sea;
      sea.id = "bk_sea";
      sea.name = "Sea";
      sea.colours = {{"primary", 0xFF2563EB}};
      return base::makeReadyFuture(std::vector<BrandKitSummary>{sea});
    };
    inputs.startHomeGeneration = [this](const std::string& prompt) -> std::optional<std::string> {
      log.push_back("start " + prompt);
      return "h_2";
    };
    inputs.navigate = [this](const std::string& route) { log.push_back("go " + route); };
    inputs.hour = [] { return 10; };
    quillon::ViewRef screen = homeScreen(inputs);
    host = std::make_unique<ScreenHost>(size);
    // The brand kit menu opens on the navigator's overlay.
    host->show(std::make_shared<quillon::Navigator>([screen](const quillon::RouteSettings&) {
                 return std::make_unique<quillon::MaterialPageRoute>(
                     [screen](quillon::BuildContext&) { return screen; });
               }),
               locale, dark);
  }
  void tapKey(const std::string& key) {
    quillon::Element* element = host->keyed(key);
    ASSERT_TRUE(element) << key;
    auto* box = dynamic_cast<quillon::RenderBox*>(element->findRenderObject());
    ASSERT_TRUE(box) << key;
    host->host.tap(box->localToGlobal({box->size().width / 2, box->size().height / 2}));
    host->settle();
  }

  AccountState account;
  quillon::ChangeNotifier accountChanges;
  std::shared_ptr<HomeConversationController> conversation = std::make_shared<HomeConversationController>();
  std::vector<editor::RecentProjectInfo> recents = {{"/p/one", "One", std::nullopt},
                                                    {"/p/two", "Two", std::nullopt},
                                                    {"/p/three", "Three", std::nullopt},
                                                    {"/p/four", "Four", std::nullopt}};
  Log log;
  std::unique_ptr<ScreenHost> host;
};

TEST_F(HomeView, ShowsTheFirstThreeRecentsAndMarksTheHomeVisible) {
  show();
  EXPECT_TRUE(conversation->homeVisible());
  EXPECT_EQ(host->lines.size(), 1u) << "one line tells why the document is not shown";
  EXPECT_TRUE(host->shows("Welcome"));
  EXPECT_TRUE(host->shows("Three"));
  EXPECT_FALSE(host->shows("Four"));
  host->tap("Two");
  tapKey("homeRecentRemove-/p/one");
  EXPECT_TRUE(host->shows("Four")) << "the removal rebuilt the list";
  host->tap("See all projects");
  EXPECT_EQ(log, (Log{"open /p/two", "remove /p/one", "go /projects"}));
  host.reset();
  EXPECT_FALSE(conversation->homeVisible());
}

TEST_F(HomeView, TheBannerFollowsTheAccount) {
  struct Case {
    AccountState state;
    std::optional<std::string> text;
    std::optional<std::string> button;
  };
  AccountState offline = AccountState::signedIn("ann@example.com");
  offline.offline = true;
  AccountState expired;
  expired.status = AccountStatus::needsReauth;
  const std::vector<Case> cases = {
      {AccountState::signedOut(),
       "Sign in to sync projects and build apps — without an account they stay only on this device.",
       "Sign in"},
      {AccountState::signingIn(),
       "Sign in to sync projects and build apps — without an account they stay only on this device.",
       "Sign in"},
      {expired, "Your session expired — sign in again to sync and build. Your work is saved locally.",
       "Sign in again"},
      {offline, "You're offline — TOVIK can't sync right now. Your work is saved locally.", std::nullopt},
      {AccountState::signedIn("ann@example.com"), std::nullopt, std::nullopt},
  };
  show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or("no banner"));
    account = c.state;
    accountChanges.notifyListeners();
    host->settle();
    EXPECT_EQ(bool(host->keyed("homeBanner")), c.text.has_value());
    if (c.text) {
      EXPECT_TRUE(host->shows(*c.text));
    }
    EXPECT_EQ(bool(host->keyed("homeBannerSignIn")), c.button.has_value());
    if (c.button) {
      EXPECT_TRUE(host->shows(*c.button));
    }
  }
  EXPECT_TRUE(host->shows("Good morning, ann"));
  account = AccountState::signedOut();
  accountChanges.notifyListeners();
  host->settle();
  host->tap("Sign in");
  EXPECT_EQ(log, (Log{"sign in"}));
}

TEST_F(HomeView, GenerateWaitsForAPromptAndSubmitsItTrimmed) {
  show();
  tapKey("homeGenerate");
  EXPECT_TRUE(log.empty()) << "disabled for an empty prompt";
  tapKey("homePrompt");
  host->host.typeText("   ");
  host->settle();
  tapKey("homeGenerate");
  EXPECT_TRUE(log.empty()) << "disabled for blanks";
  host->host.typeText(" shop ");
  host->settle();
  tapKey("homeGenerate");
  EXPECT_EQ(log, (Log{"start shop"}));
  EXPECT_EQ(conversation->id(), "h_2");
  const auto* field = dynamic_cast<const quillon::TextField*>(&host->keyed("homePrompt")->view());
  ASSERT_TRUE(field);
  EXPECT_EQ(field->controller->text(), "    shop ") << "the prompt is kept";
}

TEST_F(HomeView, TheBrandKitMenuAndTheAttachPopover) {
  show();
  EXPECT_TRUE(host->shows("No brand kit"));
  tapKey("homeKitPill");
  host->tap("Sea");
  EXPECT_TRUE(host->shows("Sea"));
  EXPECT_FALSE(host->shows("No brand kit"));
  tapKey("homeKitPill");
  host->tap("No brand kit");
  EXPECT_TRUE(host->shows("No brand kit"));

  tapKey("homeAttach");
  EXPECT_TRUE(host->shows("Upload a file or paste a link — AI will use it during generation."));
  tapKey("homeAttachLink");
  EXPECT_TRUE(host->shows("Drop a file here")) << "a tap inside keeps it open";
  host->tap("Where shall we start?");
  EXPECT_FALSE(host->shows("Drop a file here")) << "a tap on text closes it";
  tapKey("homeAttach");
  tapKey("homeAttachAdd");
  EXPECT_FALSE(host->shows("Drop a file here"));
  EXPECT_TRUE(log.empty()) << "nothing was sent";
}

TEST_F(HomeView, ReviewedPicturesDarkLightAndRussian) {
  account = AccountState::signedOut();
  struct Case {
    const char* locale;
    bool dark;
    const char* picture;
  };
  for (const Case& c : {Case{"en", true, "pictures/home_native_dark_en.png"},
                        Case{"en", false, "pictures/home_native_light_en.png"},
                        Case{"ru", true, "pictures/home_native_dark_ru.png"}}) {
    SCOPED_TRACE(c.picture);
    host.reset();
    show(c.locale, c.dark);
    host->settleAnimations();
    EXPECT_TRUE(render::testing::matchesReviewedPicture(host->host.frame(), c.picture));
  }
}

// A fixed local time, so the greeting never follows the clock.
std::chrono::system_clock::time_point tenInTheMorning() {
  std::tm parts{};
  parts.tm_year = 126;
  parts.tm_mon = 5;
  parts.tm_mday = 1;
  parts.tm_hour = 10;
  parts.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

// The document over the home data element, as the studio shows it.
class HomeDocument : public ::testing::Test {
  // First, so that it puts the names back after everything the builders hold is gone.
  render::testing::ScopedBuilders scopedBuilders_;
 protected:
  void show(const std::string& locale = "en", bool dark = true) {
    // After the host: the texts load on its loop.
    ambient = std::make_unique<render::testing::DocumentAmbient>(locale, dark ? "dark" : "light");
    scopedBuilders_.add(
        {std::make_shared<ProductDataBuilder>(homeDataDefinition(
            {shell, *conversation, [] { return std::vector<editor::HomeSessionEntry>{}; }, sessionStore,
             access, nullptr, [] { return std::string("ann"); }, tenInTheMorning, nullptr}))});
    HomeScreenInputs inputs;
    inputs.loadMarkup = [](const std::string& name) {
      return base::makeReadyFuture(screen_fixture::sealedDocument(name));
    };
    inputs.conversation = conversation;
    inputs.openProject = [this](const std::string& path) { log.push_back("open " + path); };
    inputs.startHomeGeneration = [this](const std::string& prompt) -> std::optional<std::string> {
      log.push_back("start " + prompt);
      return std::nullopt;
    };
    host.show(homeScreen(inputs), locale, dark);
    host.settleAnimations();
  }

  ScreenHost host{{1100, 900}};
  std::unique_ptr<render::testing::DocumentAmbient> ambient;
  std::vector<editor::RecentProjectInfo> recents = {{"/p/one", "One", std::nullopt}};
  AiShellController shell{std::make_shared<editor::KeymapController>(), nullptr, [this] { return recents; },
                          std::make_shared<render::TovikSessionStorage>(), [] { return true; }};
  std::shared_ptr<HomeConversationController> conversation = std::make_shared<HomeConversationController>();
  quillon::ChangeNotifier sessionStore;
  platform::StorageAccess access;
  Log log;
};

TEST_F(HomeDocument, BindsTheHomeDataAndSendsItsActions) {
  show();
  ASSERT_EQ(host.surfaces().at(0)->shownKind(), "markup");
  EXPECT_TRUE(host.lines.empty()) << host.lines.at(0);
  EXPECT_TRUE(host.shows("Where shall we start?"));
  EXPECT_TRUE(
      render::testing::matchesReviewedPicture(host.host.frame(), "pictures/home_document_dark_en.png"));
  host.tap("One");
  EXPECT_EQ(log, (Log{"open /p/one"}));
}

TEST_F(HomeDocument, TheReviewedPictureInTheLightThemeAndRussian) {
  show("ru", false);
  ASSERT_EQ(host.surfaces().at(0)->shownKind(), "markup");
  EXPECT_TRUE(host.lines.empty()) << host.lines.at(0);
  EXPECT_TRUE(
      render::testing::matchesReviewedPicture(host.host.frame(), "pictures/home_document_light_ru.png"));
}

}  // namespace home_screen_test
}  // namespace tovik::product_ui
