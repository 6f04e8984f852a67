/*
 * Checks the pieces that decide how the studio starts: its options, the choice between guest
 * preview and studio, the project path, the project windows and the locales. StudioEditorLink
 * carries callbacks that may be unset, so the tests run the entry functions both with and without
 * the one in question. Most checks are plain calls with a result; the window channel needs an
 * event loop, which has to run before its futures are looked at.
 */
#include <gtest/gtest.h>

#include "app/entry/desktop_project_window_manager.h"
#include "app/entry/studio_main.h"
#include "app/entry/studio_options.h"
#include "app/window/studio_platform.h"
#include "base/loop/event_loop.h"
#include "quillon/services/app_lifecycle.h"

namespace tovik::app {
namespace {

TEST(DesktopProjectWindowManager, WindowArgumentsGiveAPathOnlyForAnObjectWithANonEmptyText) {
  struct Case {
    std::string text;
    std::optional<std::string> path;
  };
  // Each malformed input has to give an empty optional and not an exception: no JSON, an array, a
  // number, an empty text and a missing key.
  const Case cases[] = {
      {"", std::nullopt},
      {"not json", std::nullopt},
      {R"(["/p"])", std::nullopt},
      {R"({"projectPath": 7})", std::nullopt},
      {R"({"projectPath": ""})", std::nullopt},
      {R"({"other": "/p"})", std::nullopt},
      {R"({"projectPath": "/work/p"})", "/work/p"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DesktopProjectWindowManager::projectPathFromArguments(c.text), c.path) << c.text;
  // What one window writes for another has to read back unchanged, here with a space in the path.
  EXPECT_EQ(DesktopProjectWindowManager::projectPathFromArguments(
                DesktopProjectWindowManager::windowArgumentsFor("/a b")),
            "/a b");
}

TEST(StudioMain, PreviewAnywhereRunsOnlyTheGuestEntryAndItsAbsenceIsSaid) {
  const std::vector<std::string> arguments{"/p", "--headless=/nowhere", "--preview"};
  StudioEditorLink link;
  std::vector<std::string> given;
  // 7 stands apart from the 2 that the same arguments give further down, where no guest entry is
  // linked.
  link.runPreview = [&](const std::vector<std::string>& passed) {
    given = passed;
    return 7;
  };
  // The guest entry's own code comes back: no studio start was tried on the headless folder.
  EXPECT_EQ(studioMain(arguments, link), 7);
  EXPECT_EQ(given, arguments);
  ::testing::internal::CaptureStderr();
  const int code = studioMain(arguments);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("this program has no guest preview"),
            std::string::npos);
  EXPECT_EQ(code, 2) << "a program without the guest entry says so, which a failed start does not";
}

TEST(StudioOptions, HeadlessFramesAndScreenshotAreReadAndBadValuesRefused) {
  const StudioOptions options = StudioOptions::parse({"--headless=/tmp/f", "--frames=3", "/p"});
  EXPECT_EQ(options.headlessDirectory, "/tmp/f");
  EXPECT_EQ(options.frames, 3);
  EXPECT_FALSE(options.error);
  // Without --frames the count is 10.
  EXPECT_EQ(StudioOptions::parse({"--headless=/tmp/f"}).frames, 10);
  EXPECT_TRUE(StudioOptions::parse({"--frames=0"}).error);
  // The whole value has to be a number: 3x is refused and not read as 3.
  EXPECT_TRUE(StudioOptions::parse({"--frames=3x"}).error);
  EXPECT_TRUE(StudioOptions::parse({"--headless="}).error);
}

TEST(DesktopProjectWindowManager, MaximiseGoesOverTheWindowChannelAndAMissingHandlerIsSwallowed) {
  base::EventLoop loop;
  DesktopProjectWindowManager manager("/p");
  // This call has to come before installWindowChannel() below, while no handler answers; the
  // future still completes, without an error.
  auto unanswered = manager.maximizeCurrentWindow();
  loop.runUntilIdle();
  EXPECT_TRUE(unanswered.isReady());
  EXPECT_FALSE(unanswered.hasError());
  int maximised = 0;
  StudioPlatform::installWindowChannel([&] { ++maximised; });
  auto answered = manager.maximizeCurrentWindow();
  loop.runUntilIdle();
  EXPECT_TRUE(answered.isReady());
  EXPECT_EQ(maximised, 1);
  // Opening a window on an empty path opens nothing.
  auto none = manager.openProjectWindow("");
  EXPECT_TRUE(none.isReady());
}

TEST(DesktopProjectWindowManager, AWindowOfItsOwnForEachProjectAndTheLaunchPathKept) {
  DesktopProjectWindowManager manager("/work/p");
  EXPECT_EQ(manager.launchProjectPath(), "/work/p");
  EXPECT_TRUE(manager.supportsMultipleWindows());
  NoopProjectWindowManager single;
  EXPECT_EQ(single.launchProjectPath(), std::nullopt);
  EXPECT_FALSE(single.supportsMultipleWindows());
}

TEST(StudioMain, TheEditorsPickerChoosesTheProjectAndNoPickerMeansNone) {
  base::EventLoop loop;
  StudioEditorLink link;
  // No picker gives no project even though the arguments hold a path; the arguments alone never
  // choose one here.
  auto none = resolveWindowProjectPath({"/p"}, link);
  EXPECT_EQ(none.get(), std::nullopt);
  link.pickProjectPath = [](const std::vector<std::string>& arguments, const std::optional<std::string>&) {
    return std::optional<std::string>(arguments.front());
  };
  auto picked = resolveWindowProjectPath({"/p"}, link);
  EXPECT_EQ(picked.get(), "/p");
}

TEST(AppLifecycle, LocalesComeFromTheEnvironmentAsLanguageTags) {
  auto from = [](std::map<std::string, std::string> env) {
    // The map is captured by copy, so the returned pointers stay valid as long as the callback
    // that owns it.
    return quillon::AppLifecycle::localesFromEnvironment([env](const char* name) -> const char* {
      auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    });
  };
  using Tags = std::vector<std::string>;
  EXPECT_EQ(from({{"LANG", "de_DE.UTF-8"}}), Tags{"de-DE"});
  // LANGUAGE goes before LANG and may list several locales split by colons. The parentheses keep
  // the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(from({{"LANGUAGE", "fr_CA:en"}, {"LANG", "de_DE.UTF-8"}}), (Tags{"fr-CA", "en"}));
  // LC_ALL goes before LC_MESSAGES, and the part from the @ on is dropped.
  EXPECT_EQ(from({{"LC_ALL", "sr_RS@latin"}, {"LC_MESSAGES", "en_US"}}), Tags{"sr-RS"});
  EXPECT_EQ(from({{"LC_MESSAGES", "pt_BR.utf8"}, {"LANG", "C"}}), Tags{"pt-BR"});
  // The C locale names no language, so the list is empty, with or without an encoding behind it.
  EXPECT_EQ(from({{"LANG", "C.UTF-8"}}), Tags{});
}

}  // namespace
}  // namespace tovik::app
