#include "product_ui/screens/settings_screen.h"

#include <gtest/gtest.h>

#include "app/shell/route_data_scope.h"
#include "base/json/json.h"
#include "editor/core/debug/debug_keyed_views.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/data/workspaces_data.h"
#include "render/register/tovik_register.h"
#include "product_ui/tests/fake_account_controllers.h"
#include "product_ui/tests/product_fakes.h"
#include "product_ui/tests/product_screen_fixture.h"
#include "product_ui/widgets/settings_panels.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "render/tests/document_ambient.h"
#include "render/tests/picture_compare.h"
#include "render/tests/scoped_builders.h"

namespace tovik::product_ui {
namespace settings_screen_test {

using screen_fixture::ScreenHost;
using Query = std::map<std::string, std::string>;

class SettingsScreenTest : public ::testing::Test {
  // First, so that it puts the names back after everything the builders hold is gone.
  render::testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override { auth.current = platform::AccountState::signedIn("owner@example.com"); }
  // The screen under a route whose query the test sets; `document` shows the sealed settings document.
  void show(Query query, bool document, const std::string& locale = "en", bool dark = true) {
    if (!host) host = std::make_unique<ScreenHost>(quillon::Size{1200, 900});
    // After the host: the texts load on its loop.
    if (document && !ambient)
      ambient = std::make_unique<render::testing::DocumentAmbient>(locale, dark ? "dark" : "light");
    // The document's account sections over this fixture's controllers, whichever test runs first.
    if (document)
      scopedBuilders_.add(
          {std::make_shared<ProductDataBuilder>(billingDataDefinition(billing)),
           std::make_shared<WorkspacesDataBuilder>(workspaces),
           std::make_shared<ProductDataBuilder>(referralDataDefinition(referrals)),
           std::make_shared<ProductDataBuilder>(
               editorSettingsDataDefinition({auth, authStates, [] { return false; }, [] { return std::nullopt; }}))});
    SettingsScreenInputs inputs;
    inputs.account.workspaces = &workspaces;
    inputs.account.billing = &billing;
    inputs.account.referrals = &referrals;
    inputs.platformName = "platform.tovik.example";
    if (document)
      inputs.loadMarkup = [this](const std::string& name) {
        ++loads;
        return base::makeReadyFuture(screen_fixture::sealedDocument(name));
      };
    quillon::ViewRef screen = quillon::makeView<app::RouteDataScope>(
        std::map<std::string, std::string>{}, std::any(), std::move(query), settingsScreen(inputs));
    // One screen element across routes, as the router keeps it.
    holder->child = screen;
    if (!shown) {
      host->show(std::make_shared<quillon::Navigator>([holder = holder](const quillon::RouteSettings&) {
                   return std::make_unique<quillon::MaterialPageRoute>(
                       [holder](quillon::BuildContext&) { return quillon::makeView<Holder>(holder); });
                 }),
                 locale, dark);
      shown = true;
    } else {
      holder->notifyListeners();
      host->settle();
    }
  }
  void tapKey(const std::string& key) {
    quillon::Element* element = host->keyed(key);
    ASSERT_TRUE(element) << key;
    auto* box = dynamic_cast<quillon::RenderBox*>(element->findRenderObject());
    ASSERT_TRUE(box) << key;
    host->host.tap(box->localToGlobal({box->size().width / 2, box->size().height / 2}));
    host->settle();
  }
  bool saveBar() { return host->keyed("settingsSaveBar") != nullptr; }

  // What the route shows, replaced by the test.
  struct Slot : quillon::ChangeNotifier {
    quillon::ViewRef child;
  };
  class Holder : public quillon::StatefulView {
   public:
    explicit Holder(std::shared_ptr<Slot> slot) : slot(std::move(slot)) {}
    std::shared_ptr<Slot> slot;
    std::unique_ptr<quillon::State> createState() const override { return std::make_unique<HolderState>(); }
  };
  class HolderState : public quillon::StateOf<Holder> {
   public:
    void initState() override {
      listening_ = view().slot->addListener([this] { setState([] {}); });
    }
    quillon::ViewRef build(quillon::BuildContext&) override { return view().slot->child; }

   private:
    quillon::ListenerHandle listening_;
  };

  std::shared_ptr<Slot> holder = std::make_shared<Slot>();
  bool shown = false;
  fakes::FakeWorkspaces workspaces;
  fakes::FakeBilling billing;
  fakes::FakeReferrals referrals;
  // The account sections need an account.
  testing_fakes::FakeAuth auth;
  quillon::ChangeNotifier authStates;
  int loads = 0;
  std::unique_ptr<ScreenHost> host;
  std::unique_ptr<render::testing::DocumentAmbient> ambient;
};

TEST_F(SettingsScreenTest, TheRouteChoosesTheNativeSectionAndUnknownNamesKeepIt) {
  show({{"section", "models"}}, false);
  EXPECT_TRUE(host->shows("Enable models, set defaults, configure auto-routing and limits."));
  show({{"section", "bogus"}}, false);
  EXPECT_TRUE(host->shows("Enable models, set defaults, configure auto-routing and limits."));
  show({{"section", "notifications"}, {"dialog", "create"}}, false);
  EXPECT_TRUE(host->shows("Choose what to be notified about and where."));
  EXPECT_EQ(workspaces.calls, (std::vector<std::string>{"clearError"}));
  EXPECT_FALSE(host->keyed("createWorkspaceDialog")) << "the native page declares no dialog";
}

TEST_F(SettingsScreenTest, TheNativeWorkspacesBrandKitsAndApiPanelsSayWhatTheyAreInBothLanguages) {
  struct Case {
    const char* section;
    const char* locale;
    std::vector<std::string> shown;
  } cases[] = {
      {"workspaces", "en", {"Workspaces", "Manage teams, members and roles."}},
      {"workspaces", "ru", {"Воркспейсы", "Управление командами, участниками и ролями."}},
      {"brandKits",
       "en",
       {"Palettes, fonts and logos for generations.", "Section in development",
        "Brand Kit management is in the Brand Kits section of the app.", "Go to Brand Kits"}},
      {"brandKits",
       "ru",
       {"Палитры, шрифты и логотипы для генераций.", "Раздел в разработке",
        "Управление Brand Kit'ами вынесено в отдельный раздел приложения.", "Перейти в Brand Kits"}},
      {"api",
       "en",
       {"Access keys and webhooks for integrations.",
        "API key generation and webhook configuration will appear here."}},
      {"api",
       "ru",
       {"Ключи доступа и вебхуки для интеграций.",
        "Генерация API-ключей и настройка вебхуков появится здесь."}},
  };
  for (const Case& c : cases) {
    host.reset();
    shown = false;
    show({{"section", c.section}}, false, c.locale);
    for (const std::string& text : c.shown)
      EXPECT_TRUE(host->shows(text)) << c.section << " " << c.locale << ": " << text;
  }
}

TEST_F(SettingsScreenTest, TheDestructiveSignOutKeepsItsColourAndTheApiItemAloneIsSelected) {
  show({{"section", "api"}}, false);
  const auto& colors = project::TovikEditorTheme::dark().colors;
  auto colourOf = [this](const std::string& label) {
    auto found = host->text(label);
    return found ? found->style.color : std::nullopt;
  };
  EXPECT_EQ(colourOf("Sign out"), quillon::Color(colors.error));
  EXPECT_EQ(colourOf("API"), quillon::Color(colors.primary));
  for (const char* other : {"Account", "Workspaces", "Billing", "Models", "Notifications"})
    EXPECT_EQ(colourOf(other), quillon::Color(colors.textSecondary)) << other;
}

// Where the document's keyed view is laid out, as the end-to-end scripts find it; none when absent.
std::optional<quillon::Offset> documentKeyCentre(ScreenHost& host, const std::string& key) {
  const base::Json views =
      base::parseJson(editor::keyedViewsOf(*host.host.binding().rootElement(host.host.viewId())));
  for (const base::Json& view : views)
    if (view["key"] == key && view["w"].get<double>() > 0)
      return quillon::Offset{view["x"].get<double>() + view["w"].get<double>() / 2,
                             view["y"].get<double>() + view["h"].get<double>() / 2};
  return std::nullopt;
}

TEST_F(SettingsScreenTest, TheDocumentsSectionsSitOverTheirDataAndSendTheirActions) {
  billing.planList = {{"free", "Free"}, {"pro", "Pro", 99000, "RUB"}};
  billing.subscribed = platform::BillingSubscription{};
  billing.subscribed->plan = "free";
  workspaces.list = {{"w1", "Studio team", "S", "studio-team", "u-1"}, {"w2", "Night shift", "N", "night", "u-1"}};
  workspaces.selected = "w1";
  workspaces.membersOf["w1"] = {{"u-1", "owner@example.com", platform::WorkspaceRole::owner},
                                {"u-2", "dev@example.com", platform::WorkspaceRole::developer}};
  referrals.standingValue = platform::ReferralStanding{"me-code"};
  struct Case {
    const char* section;
    std::vector<std::string> shown;
    const char* tapped;
  } cases[] = {
      {"billing", {"plan-pro", "subscriptionBadge-none", "billingCard"}, "plan-pro"},
      {"workspaces",
       {"settingsWorkspace-w1", "settingsWorkspaceSelect-w2", "settingsMember-dev@example.com-developer",
        "settingsInviteSend"},
       "settingsMemberViewer-dev@example.com"},
      {"referral", {"referralCode-me-code", "payouts-0"}, nullptr},
      // Signed out: signing in is offered, signing out is not.
      {"account", {"settingsSignIn", "themeLight"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    if (std::string(c.section) == "account") auth.current = platform::AccountState{};
    show({{"section", c.section}}, true);
    host->settleAnimations();
    ASSERT_EQ(host->surfaces().at(0)->shownKind(), "markup") << (host->lines.empty() ? "" : host->lines.at(0));
    for (const std::string& key : c.shown) EXPECT_TRUE(documentKeyCentre(*host, key)) << key;
    if (std::string(c.section) == "account") {
      EXPECT_FALSE(documentKeyCentre(*host, "settingsSignOut"));
    }
    for (const char* other : {"plan-pro", "referralCode-me-code", "settingsInviteSend"})
      if (std::find(c.shown.begin(), c.shown.end(), other) == c.shown.end()) {
        EXPECT_FALSE(documentKeyCentre(*host, other)) << other << " belongs to another section";
      }
    if (!c.tapped) continue;
    const std::optional<quillon::Offset> at = documentKeyCentre(*host, c.tapped);
    ASSERT_TRUE(at) << c.tapped;
    host->host.tap(*at);
    host->settle();
  }
  // Signed out, a section that needs an account offers signing in in its place.
  for (const char* section : {"billing", "referral"}) {
    SCOPED_TRACE(section);
    show({{"section", section}}, true);
    EXPECT_TRUE(documentKeyCentre(*host, "settingsSectionSignIn"));
    EXPECT_TRUE(documentKeyCentre(*host, std::string("settingsNeedsAccount-") + section));
    for (const char* other : {"plan-pro", "referralCode-me-code"}) EXPECT_FALSE(documentKeyCentre(*host, other)) << other;
  }
  EXPECT_NE(std::find(billing.calls.begin(), billing.calls.end(), "preview pro"), billing.calls.end());
  EXPECT_NE(std::find(workspaces.calls.begin(), workspaces.calls.end(), "role w1 u-2 viewer"), workspaces.calls.end());
  EXPECT_TRUE(host->lines.empty()) << host->lines.at(0);
}

TEST_F(SettingsScreenTest, PanelsMarkChangesAndOnlyTheSaveBarOrASectionClearsThem) {
  show({{"section", "models"}}, false);
  EXPECT_TRUE(host->shows("claude-sonnet"));
  EXPECT_TRUE(host->shows("gpt-4o"));
  tapKey("settingsModels-google");
  EXPECT_FALSE(saveBar()) << "a provider tab changes nothing stored";
  tapKey("settingsAutoRouter");
  EXPECT_TRUE(saveBar());
  host->tap("Notifications");
  EXPECT_FALSE(saveBar()) << "a section change clears the mark";
  tapKey("settingsEmailChannel");
  tapKey("settingsEmailChannel");
  EXPECT_TRUE(saveBar()) << "flipping back still leaves the mark";
  tapKey("settingsSaveBarSave");
  EXPECT_FALSE(saveBar());
  tapKey("settingsPushChannel");
  tapKey("settingsSaveBarCancel");
  EXPECT_FALSE(saveBar());
}

// The fallback's text looks: spaced capitals for the group headers, a 36 high semibold Cancel in
// the save bar, and the missing-section notice in the middle of its panel.
TEST_F(SettingsScreenTest, TheFallbacksHeadersCancelAndMissingNoticeHaveTheirLooks) {
  show({{"section", "models"}}, false);
  tapKey("settingsAutoRouter");
  ASSERT_TRUE(saveBar());
  std::vector<const quillon::Text*> headers;
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
    if (auto* text = dynamic_cast<const quillon::Text*>(&element.view());
        text && (text->data == "SETTINGS" || text->data == "ACCOUNT ACTIONS"))
      headers.push_back(text);
    element.visitChildren(walk);
  };
  walk(*host->host.binding().rootElement(host->host.viewId()));
  ASSERT_EQ(headers.size(), 2u);
  for (const quillon::Text* header : headers) {
    EXPECT_GT(header->style.letterSpacing.value_or(0), 0) << header->data;
    EXPECT_GE(header->style.fontWeight.value_or(quillon::FontWeight{400}).value, 700) << header->data;
  }
  quillon::Element* cancel = host->keyed("settingsSaveBarCancel");
  ASSERT_TRUE(cancel);
  auto* box = dynamic_cast<quillon::RenderBox*>(cancel->findRenderObject());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->size().height, 36);
  bool semibold = false;
  std::function<void(quillon::Element&)> label = [&](quillon::Element& element) {
    if (auto* text = dynamic_cast<const quillon::Text*>(&element.view()))
      semibold = text->style.fontWeight && text->style.fontWeight->value == 600;
    element.visitChildren(label);
  };
  label(*cancel);
  EXPECT_TRUE(semibold);

  host->tap("Billing");
  quillon::Element* notice = host->keyed("settingsMissingSection");
  ASSERT_TRUE(notice);
  auto* noticeBox = dynamic_cast<quillon::RenderBox*>(notice->findRenderObject());
  ASSERT_TRUE(noticeBox);
  quillon::Element* panel = host->keyed("settingsPanel-billing");
  ASSERT_TRUE(panel);
  auto* panelBox = dynamic_cast<quillon::RenderBox*>(panel->findRenderObject());
  ASSERT_TRUE(panelBox);
  const double noticeMiddle = noticeBox->localToGlobal({noticeBox->size().width / 2, 0}).dx;
  const double panelMiddle = panelBox->localToGlobal({panelBox->size().width / 2, 0}).dx;
  EXPECT_NEAR(noticeMiddle, panelMiddle, 1.0) << "centred in its panel";
}

// The colours of the native fallback's controls, read off the drawn frame just inside each
// control's left edge (and at the save bar dot's centre).
TEST_F(SettingsScreenTest, TheFallbacksControlsAreDrawnInTheirColours) {
  show({{"section", "models"}}, false);
  tapKey("settingsAutoRouter");
  ASSERT_TRUE(saveBar());
  const auto& colors = project::TovikEditorTheme::dark().colors;
  const auto colourAt = [&](const std::string& key, bool centre) -> std::uint32_t {
    quillon::Element* element = host->keyed(key);
    if (!element) return 0;
    auto* box = dynamic_cast<quillon::RenderBox*>(element->findRenderObject());
    if (!box) return 0;
    const quillon::Offset at =
        box->localToGlobal({centre ? box->size().width / 2 : 4, box->size().height / 2});
    return host->host.frame().pixelAt(int(at.dx), int(at.dy)).value;
  };
  EXPECT_EQ(colourAt("settingsSaveBarSave", false), colors.primaryPressed | 0xFF000000u);
  EXPECT_EQ(colourAt("settingsSaveBarDot", true), colors.warning | 0xFF000000u);
  // The tabs' fills are translucent: each is what its colour makes of the card beneath.
  quillon::Element* all = host->keyed("settingsModels-all");
  ASSERT_TRUE(all);
  auto* tab = dynamic_cast<quillon::RenderBox*>(all->findRenderObject());
  ASSERT_TRUE(tab);
  const quillon::Offset beside = tab->localToGlobal({-3, tab->size().height / 2});
  const quillon::Color under = host->host.frame().pixelAt(int(beside.dx), int(beside.dy));
  const auto over = [&](std::uint32_t fill) {
    const quillon::Color top(fill);
    const double a = top.alpha() / 255.0;
    const auto mix = [&](int fg, int bg) { return int(std::lround(fg * a + bg * (1 - a))); };
    return quillon::Color::fromARGB(255, mix(top.red(), under.red()), mix(top.green(), under.green()),
                                    mix(top.blue(), under.blue()));
  };
  const auto near = [](std::uint32_t actual, quillon::Color expected) {
    const quillon::Color got(actual);
    return std::abs(got.red() - expected.red()) <= 2 && std::abs(got.green() - expected.green()) <= 2 &&
           std::abs(got.blue() - expected.blue()) <= 2;
  };
  EXPECT_TRUE(near(colourAt("settingsModels-all", false), over(colors.backgroundActive)))
      << std::hex << colourAt("settingsModels-all", false);
  EXPECT_TRUE(near(colourAt("settingsModels-google", false), over(colors.backgroundPage)))
      << std::hex << colourAt("settingsModels-google", false);
}

TEST_F(SettingsScreenTest, TheDocumentStartsOnTheSectionAndOpensTheDialogOnce) {
  show({{"dialog", "create"}}, true);
  EXPECT_TRUE(host->shows("Account"));
  EXPECT_FALSE(host->shows("Workspace name")) << "no section, no dialog";
  EXPECT_TRUE(workspaces.calls.empty());
  show({{"section", "workspaces"}, {"dialog", "create"}}, true);
  ASSERT_EQ(host->surfaces().at(0)->shownKind(), "markup") << (host->lines.empty() ? "" : host->lines.at(0));
  EXPECT_TRUE(host->shows("Workspaces"));
  EXPECT_TRUE(host->shows("Workspace name")) << "opened once the document was ready";
  host->settleAnimations();
  EXPECT_TRUE(
      render::testing::matchesReviewedPicture(host->host.frame(), "pictures/settings_document_dark_en.png"));
  holder->notifyListeners();
  host->settle();
  EXPECT_EQ(workspaces.calls, (std::vector<std::string>{"clearError"}));
  const int before = loads;
  show({{"section", "account"}}, true);
  EXPECT_GT(loads, before) << "a new section loads the document again";
  EXPECT_TRUE(host->shows("Account"));
}

TEST_F(SettingsScreenTest, TheDocumentsReviewedPictureInTheLightThemeAndRussian) {
  show({{"section", "workspaces"}}, true, "ru", false);
  ASSERT_EQ(host->surfaces().at(0)->shownKind(), "markup") << (host->lines.empty() ? "" : host->lines.at(0));
  host->settleAnimations();
  EXPECT_TRUE(
      render::testing::matchesReviewedPicture(host->host.frame(), "pictures/settings_document_light_ru.png"));
}

TEST(SettingsPanels, TheAccountPanelFollowsTheSignInWithoutItsParent) {
  ScreenHost host({900, 700});
  testing_fakes::FakeAuth auth;
  int signIns = 0;
  host.show(std::make_shared<AccountSettingsPanel>(
      &auth, [&signIns] { ++signIns; }, "platform.tovik.example"));
  EXPECT_TRUE(host.shows("platform.tovik.example platform"));
  EXPECT_TRUE(host.shows("Not signed in"));
  host.tap("Sign in");
  EXPECT_EQ(signIns, 1);
  auth.current = platform::AccountState::signedIn("ann@example.com");
  auth.changes.add(auth.current);
  host.settle();
  EXPECT_TRUE(host.shows("ann@example.com"));
  EXPECT_TRUE(host.shows("Sign out"));
  host.tap("Change password");
  EXPECT_TRUE(host.shows("ann@example.com")) << "the button changes nothing";
  EXPECT_TRUE(
      render::testing::matchesReviewedPicture(host.host.frame(), "pictures/settings_account_dark_en.png"));
}

TEST(SettingsPanels, TheNotificationEventsAreNamedFromTheCatalogueAndTheirSwitchesMarkChanges) {
  struct Case {
    std::string locale, title, description;
  };
  const std::vector<Case> cases = {
      {"en", "Generation complete", "When TOVIK AI finishes building"},
      {"en", "Comments & mentions", "When you are tagged in a project"},
      {"en", "Generation quota", "When 80% of the limit is used"},
      {"en", "Product news & updates", "Monthly digest"},
      {"ru", "Генерация завершена", "Когда TOVIK AI закончил сборку"},
      {"ru", "Комментарии и упоминания", "Когда вас отметили в проекте"},
      {"ru", "Квота генераций", "Когда использовано 80% лимита"},
      {"ru", "Новости и обновления продукта", "Дайджест раз в месяц"},
  };
  for (const std::string locale : {"en", "ru"}) {
    ScreenHost host({900, 1100});
    int changes = 0;
    host.show(std::make_shared<NotificationsSettingsPanel>(
                  "", [&changes] { ++changes; },
                  std::vector<NotificationEventPref>{
                      {"generation_done"}, {"comments"}, {"quota", true}, {"product_news"}, {"later"}}),
              locale);
    for (const Case& c : cases)
      if (c.locale == locale) {
        EXPECT_TRUE(host.shows(c.title)) << c.title;
        EXPECT_TRUE(host.shows(c.description)) << c.description;
      }
    EXPECT_TRUE(host.shows("later")) << "a key the catalogue lacks is shown as itself";
    quillon::Element* push = host.keyed("settingsEventPush.quota");
    ASSERT_TRUE(push);
    auto* box = dynamic_cast<quillon::RenderBox*>(push->findRenderObject());
    ASSERT_TRUE(box);
    host.host.tap(box->localToGlobal({box->size().width / 2, box->size().height / 2}));
    host.settle();
    EXPECT_EQ(changes, 1) << locale;
  }
}

TEST_F(SettingsScreenTest, ReviewedPicturesOfTheNativePage) {
  struct Case {
    const char* locale;
    bool dark;
    const char* section;
    const char* picture;
  };
  for (const Case& c : {Case{"en", true, "models", "pictures/settings_native_dark_en.png"},
                        Case{"en", false, "notifications", "pictures/settings_native_light_en.png"},
                        Case{"ru", true, "models", "pictures/settings_native_dark_ru.png"}}) {
    SCOPED_TRACE(c.picture);
    host.reset();
    shown = false;
    show({{"section", c.section}}, false, c.locale, c.dark);
    tapKey(c.section == std::string("models") ? "settingsAutoRouter" : "settingsEmailChannel");
    host->settleAnimations();
    EXPECT_TRUE(render::testing::matchesReviewedPicture(host->host.frame(), c.picture));
  }
}

}  // namespace settings_screen_test
}  // namespace tovik::product_ui
