/*
 * Shows the workspaces section of the settings page over a fake controller and checks both what
 * the panel draws and what it asks for. A test fills the fake, calls show(), taps texts by their
 * place on screen and then counts entries in the fake's call log. The fake clock moves in
 * settle(), so frames and animations advance in fixed steps. Two tests also compare the first
 * frame with a stored picture before tapping anything.
 */
#include "product_ui/workspaces/workspaces_panel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/tests/guest_panels_fixture.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "product_ui/tests/fake_account_controllers.h"
#include "product_ui/widgets/settings_page.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "render/tests/picture_compare.h"

namespace tovik::product_ui {
namespace {

namespace shown = editor::guest_panels_fixture;
using platform::WorkspaceRole;

class WorkspacesPanelTest : public ::testing::Test {
 protected:
  // The panel holds a bare pointer to the fake, which is declared last and so destroyed first.
  // Replacing the tree here removes the panel while the fake still exists.
  void TearDown() override {
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
  }

  void show(const std::string& locale = "en") {
    // As the settings screen's native page shows its workspaces section.
    fakes::FakeWorkspaces* held = &workspaces;
    quillon::ViewRef panel = quillon::makeView<quillon::Builder>([held](quillon::BuildContext& context) {
      SettingsPageModel model;
      model.section = SettingsSection::workspaces;
      model.workspaces = held;
      return settingsPage(context, model, {});
    });
    // The route factory ignores the settings it is given, so whatever route the navigator asks for
    // is this one panel.
    auto navigator = std::make_shared<quillon::Navigator>([panel](const quillon::RouteSettings&) {
      return std::make_unique<quillon::MaterialPageRoute>([panel](quillon::BuildContext&) { return panel; });
    });
    host.setRootView(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::dark(), quillon::makeView<editor_ui::EditorLocalizationsScope>(
                                        editor_ui::lookupEditorLocalizationsByName(locale), navigator)));
    settle();
  }

  // Advances 3 times 8 steps of 16 ms, 384 ms in all, drawing after each 128 ms. One pump alone
  // might stop in the middle of a route or dialog transition.
  void settle() {
    for (int frame = 0; frame < 3; ++frame) {
      for (int i = 0; i < 8; ++i) clock.advance(std::chrono::milliseconds(16));
      host.pump();
    }
  }

  bool shows(const std::string& text) { return shown::shownText(host, text).has_value(); }

  // The position is looked up anew for each tap, because an earlier tap may have moved the text.
  // Settling is included, so callers can check the result directly.
  void tap(const std::string& text, double fromX = 0) {
    auto found = shown::shownText(host, text, fromX);
    ASSERT_TRUE(found) << text;
    host.tap(found->rect.center());
    settle();
  }

  // Counts exact log entries, arguments included: "members w1" does not match a call for w2.
  std::size_t asked(const std::string& call) {
    return static_cast<std::size_t>(std::count(workspaces.calls.begin(), workspaces.calls.end(), call));
  }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::HeadlessHost host{{900, 520}};
  fakes::FakeWorkspaces workspaces;
};

TEST_F(WorkspacesPanelTest, WhileTheListLoadsOnlyTheHeadingShowsThenTheEmptyHint) {
  workspaces.isLoading = true;
  show();
  EXPECT_TRUE(shows("Workspaces: 0"));
  EXPECT_TRUE(shows("Create workspace"));
  EXPECT_FALSE(shows("No workspaces yet — create one to start"));
  workspaces.isLoading = false;
  // Setting the field tells nobody. The panel redraws because the listeners are notified by hand.
  workspaces.notifyListeners();
  settle();
  EXPECT_TRUE(shows("No workspaces yet — create one to start"));
  EXPECT_FALSE(shows("Members & Roles"));
}

TEST_F(WorkspacesPanelTest, RowsSwitchAndTheSelectedWorkspacesMembersChangeRolesAndLeave) {
  workspaces.list = {{"w1", "Studio team", "S", "studio-team", "u-1"}, {"w2", "", "?", "", "u-2"}};
  workspaces.membersOf["w1"] = {{"u-1", "owner@example.com", WorkspaceRole::owner},
                                {"u-3", "dev@example.com", WorkspaceRole::developer}};
  // The empty entry is needed: it means a workspace without members, whereas a missing one makes
  // the fake report a failed load.
  workspaces.membersOf["w2"] = {};
  show();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/workspaces_panel_dark_en.png"));
  EXPECT_TRUE(shows("Workspaces: 2"));
  EXPECT_TRUE(shows("Current"));
  EXPECT_TRUE(shows("?")) << "a workspace without a name";
  EXPECT_TRUE(shows("studio-team"));
  EXPECT_TRUE(shows("dev@example.com"));
  // One request, although several frames have been drawn by now: redrawing must not ask again.
  EXPECT_EQ(asked("members w1"), 1u);
  std::vector<std::string> texts = shown::shownStrings(host);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Switch"), 1)
      << "only the other workspace can be switched to";

  // Choosing the role a member has sends nothing; another role is sent and the members reload.
  const auto devRow = shown::shownText(host, "dev@example.com");
  ASSERT_TRUE(devRow);
  // Labels such as "Viewer" can occur in several rows. This picks the one whose centre lies within
  // 4 units of the address's height. It must return a value, so a miss is recorded as a failure
  // and gives an empty text instead of leaving the test.
  auto roleInRow = [&](const std::string& label) {
    for (const shown::ShownText& text : shown::shownTexts(host))
      if (text.text == label && std::abs(text.rect.center().dy - devRow->rect.center().dy) < 4) return text;
    ADD_FAILURE() << label;
    return shown::ShownText{};
  };
  host.tap(roleInRow("Developer").rect.center());
  settle();
  // Matches by prefix, so a role call for any workspace, member or role would be caught.
  EXPECT_TRUE(std::none_of(workspaces.calls.begin(), workspaces.calls.end(),
                           [](const std::string& call) { return call.rfind("role ", 0) == 0; }));
  host.tap(roleInRow("Viewer").rect.center());
  settle();
  EXPECT_EQ(asked("role w1 u-3 viewer"), 1u);
  // The first request came with showing the panel, the second after the role change.
  EXPECT_EQ(asked("members w1"), 2u);
  host.tap(roleInRow("Remove").rect.center());
  settle();
  EXPECT_EQ(asked("remove w1 u-3"), 1u);

  // A switch made elsewhere makes the panel ask for the new workspace's members.
  workspaces.select("w2");
  settle();
  EXPECT_EQ(asked("members w2"), 1u);
  EXPECT_TRUE(shows("No members yet"));
}

TEST_F(WorkspacesPanelTest, DeleteAsksFirstAndRefusalsShowTheirTextInRussian) {
  workspaces.list = {{"w1", "Команда", "К", "komanda", "u-1"}};
  show("ru");
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/workspaces_panel_dark_ru.png"));
  EXPECT_TRUE(shows("Воркспейсов: 1"));
  EXPECT_TRUE(shows("Активное"));
  EXPECT_TRUE(shows("К"));
  EXPECT_TRUE(shows("Не удалось загрузить участников")) << "the fake has no members for w1";

  tap("Удалить воркспейс");
  EXPECT_TRUE(shows("Удалить воркспейс?"));
  EXPECT_TRUE(shows("Это действие безвозвратно удалит \"Команда\" и все его данные."));
  tap("Отмена", 0);
  EXPECT_EQ(asked("delete w1"), 0u) << "cancelled";

  // Set after the cancelled round, so that the refusal meets the confirmed deletion.
  workspaces.refuseWith = platform::WorkspaceError::forbidden;
  tap("Удалить воркспейс");
  const auto buttons = shown::shownTexts(host);
  std::optional<shown::ShownText> confirm;
  for (const shown::ShownText& text : buttons)
    if (text.text == "Удалить воркспейс") confirm = text;  // the dialog's button comes last
  ASSERT_TRUE(confirm);
  host.tap(confirm->rect.center());
  settle();
  // The fake logs a call even when it refuses it, so the count proves that confirming sent the
  // request.
  EXPECT_EQ(asked("delete w1"), 1u);
  EXPECT_TRUE(shows("Недостаточно прав для этого действия"));
}

// The create dialog's address follows the name until the user types one, and an address with a
// dash at its edge is refused before anything is sent.
TEST_F(WorkspacesPanelTest, TheCreateDialogSuggestsAnAddressUntilOneIsTyped) {
  auto createFrom = [&](const std::function<void()> fill) {
    // Emptying the log lets each round count its own creations without those of the round before.
    workspaces.calls.clear();
    tap("Create workspace");
    ASSERT_TRUE(shows("Address"));
    // Puts the cursor in the name field, which is where the text typed by fill() goes.
    tap("Workspace name");
    fill();
    settle();
    std::optional<shown::ShownText> create;
    // The match is exact, so "Create workspace" is passed over, and the last "Create" found is the
    // one tapped.
    for (const shown::ShownText& text : shown::shownTexts(host))
      if (text.text == "Create") create = text;
    ASSERT_TRUE(create);
    host.tap(create->rect.center());
    settle();
  };
  show();
  createFrom([&] { host.typeText("Мой проект"); });
  // Cyrillic letters are transliterated and the space becomes a dash.
  EXPECT_EQ(asked("create Мой проект moy-proekt"), 1u);
  settle();
  createFrom([&] { host.typeText("A"); });
  // A one-letter name is not offered as the bare "a": the suggestion is lengthened to "a-space".
  EXPECT_EQ(asked("create A a-space"), 1u);

  settle();
  createFrom([&] {
    host.typeText("Team");
    // Tab moves from the name to the address, which by now holds the suggested "team". Four
    // backspaces remove its four letters. With fewer, the typed text would follow a letter, and
    // the address would no longer start with a dash.
    host.pressKey(quillon::keys::tab);
    settle();
    for (int i = 0; i < 4; ++i) host.pressKey(quillon::keys::backspace);
    host.typeText("-team");
  });
  EXPECT_TRUE(shows("The address cannot start or end with a dash"));
  EXPECT_EQ(std::count_if(workspaces.calls.begin(), workspaces.calls.end(),
                          [](const std::string& call) { return call.rfind("create ", 0) == 0; }),
            0)
      << "nothing is sent";
}

}  // namespace
}  // namespace tovik::product_ui
