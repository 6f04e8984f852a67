#include "product_ui/shell/shell_actions.h"

#include <gtest/gtest.h>

#include "editor/core/keymap/keymap_controller.h"
#include "product_ui/data/keymap_actions.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/notifications_controller.h"
#include "render/components/storage/tovik_session_storage.h"

namespace tovik::product_ui {
namespace {

class ShellActionsTest : public ::testing::Test {
 protected:
  std::shared_ptr<render::TovikSessionStorage> storage = std::make_shared<render::TovikSessionStorage>();
  std::shared_ptr<editor::KeymapController> keymap = std::make_shared<editor::KeymapController>();
  bool osDark = false;
  std::unique_ptr<AiShellController> controller = make();
  NotificationsController notifications;
  std::vector<std::string> went;
  int palettes = 0;

  std::unique_ptr<AiShellController> make() {
    return std::make_unique<AiShellController>(keymap, nullptr, nullptr, storage, [this] { return osDark; });
  }
  ShellActionTargets targets() {
    return {controller.get(), nullptr, &notifications, [this] { ++palettes; },
            [this](const std::string& path) { went.push_back(path); }};
  }
  bool act(const std::string& action) { return handleShellAction(action, targets()); }
  std::string stored() {
    const language::TovikValue value = storage->getValue(AiShellController::kStorageKey).get();
    return value.isText() ? value.asText() : "none";
  }
};

TEST_F(ShellActionsTest, AHomePromptStartsAGenerationOnlyWhenItSaysSomething) {
  std::vector<std::string> started;
  ShellActionTargets home = targets();
  home.startHomeGeneration = [&started](const std::string& prompt) -> std::optional<std::string> {
    started.push_back(prompt);
    return "s1";
  };
  for (const char* action : {R"(home:generate:["  A recipe box  "])", R"(home:generate:["   "])",
                             "home:generate:", "home:generate:[null]", "home:generate:plain words"})
    EXPECT_TRUE(handleShellAction(action, home)) << action;
  EXPECT_EQ(started, (std::vector<std::string>{"A recipe box", "plain words"}));
  EXPECT_TRUE(act(R"(home:generate:["no host"])"));
}

TEST_F(ShellActionsTest, StoredThemeModesReadAsDarkUnlessKnown) {
  struct Case {
    std::optional<std::string> stored;
    const char* mode;
  } cases[] = {
      {std::nullopt, "dark"}, {"sepia", "dark"}, {"light", "light"}, {"system", "system"}, {"", "dark"}};
  for (const Case& c : cases) {
    storage = std::make_shared<render::TovikSessionStorage>();
    if (c.stored) (void)storage->setValue(AiShellController::kStorageKey, language::TovikValue(*c.stored));
    EXPECT_EQ(make()->themeMode(), c.mode) << c.stored.value_or("(none)");
  }
}

TEST_F(ShellActionsTest, ToggleFromSystemLeavesTheModeOppositeToWhatIsShown) {
  EXPECT_TRUE(act("set-theme:system"));
  osDark = true;
  EXPECT_TRUE(controller->isDarkTheme());
  EXPECT_TRUE(act("toggle-theme"));
  EXPECT_EQ(stored(), "light");
  act("set-theme:system");
  osDark = false;
  act("toggle-theme");
  EXPECT_EQ(stored(), "dark");
  EXPECT_TRUE(act("set-theme:sepia"));
  EXPECT_EQ(controller->themeMode(), "dark");
}

TEST_F(ShellActionsTest, SystemAppearanceChangesTellOnlyInSystemMode) {
  int told = 0;
  quillon::ListenerHandle handle = controller->addListener([&] { ++told; });
  controller->systemBrightnessChanged();
  EXPECT_EQ(told, 0);
  act("set-theme:system");
  controller->systemBrightnessChanged();
  EXPECT_EQ(told, 2);
}

TEST_F(ShellActionsTest, ActionRowsAnswerInOrder) {
  notifications.post("n1", "Light please", "", "set-theme:light");
  notifications.post("h1", "The agent has finished and is waiting", "", "home-session:h1");
  notifications.post("plain", "No action");
  struct Case {
    const char* action;
    bool handled;
  } cases[] = {
      {"open-palette", true},       {"keymap:capture:search", true},
      {"keymap:cancel", true},      {"keymap:reset", true},
      {"keymap:clear-error", true}, {"keymap:bogus", false},
      {"switch:a@b.c", true},       {"notification:n1", true},
      {"notification:h1", false},   {"notification:nobody", true},
      {"notification:plain", true}, {"notifications:read-all", true},
      {"home-session:x", false},    {"account:profile", true},
      {"account:whatever", true},   {"navigate:/projects", false},
      {"something", false},
  };
  for (const Case& c : cases) EXPECT_EQ(act(c.action), c.handled) << c.action;
  EXPECT_EQ(palettes, 1);
  EXPECT_EQ(controller->themeMode(), "light");
  EXPECT_EQ(notifications.unread(), 0);
  EXPECT_EQ(went, (std::vector<std::string>{"/home", "/home", "/settings"}));
}

TEST_F(ShellActionsTest, KeymapActionsDriveTheCapture) {
  int told = 0;
  quillon::ListenerHandle handle = keymap->addListener([&] { ++told; });
  EXPECT_TRUE(handleKeymapAction("keymap:capture:palette", *keymap));
  EXPECT_TRUE(handleKeymapAction("keymap:capture:palette", *keymap));
  EXPECT_EQ(keymap->capturingId(), "palette");
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(handleKeymapAction("keymap:cancel", *keymap));
  EXPECT_TRUE(handleKeymapAction("keymap:cancel", *keymap));
  EXPECT_EQ(told, 2);
  EXPECT_FALSE(handleKeymapAction("palette:up", *keymap));
  ASSERT_FALSE(keymap->assign("search", "mod+shift+k"));
  EXPECT_TRUE(handleKeymapAction("keymap:reset:search", *keymap));
  EXPECT_FALSE(keymap->bindings()[1].isCustom);
}

}  // namespace
}  // namespace tovik::product_ui
