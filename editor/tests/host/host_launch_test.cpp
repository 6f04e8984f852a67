/*
 * Checks what the editor takes in from the platform around it: a project path from launch
 * arguments or a Windows command line, and a file from the clipboard. The argument tests are
 * tables of inputs and expected results, run through plain functions. The clipboard test plays
 * both ends of one method channel, with the toolkit's messenger on the asking side and the native
 * one answering. Its requests complete only as the event loop runs, so each is followed by a run
 * until idle before its result is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/window/studio_platform.h"
#include "base/loop/event_loop.h"
#include "editor/core/fs/file_entry.h"
#include "editor/host/method_channel_editor_pasteboard.h"
#include "editor/core/project/launch_arguments.h"
#include "quillon/services/method_channel.h"

namespace tovik::editor {
namespace host_launch_test {

using Args = std::vector<std::string>;

TEST(LaunchArguments, TheProjectPathByTheLaunchRules) {
  struct Case {
    Args arguments;
    std::optional<std::string> path;
  };
  // An --open value beats a plain path, as /work/b beats /work/a. An --open with a missing or
  // dash-led value gives no path at all, without falling back to /work/first. Of two plain paths
  // the first wins, and relative ones, including the drive-relative C:x, are refused.
  const Case cases[] = {
      {{"--open", "/work/p"}, "/work/p"},
      {{"/work/first", "--open", "-x"}, std::nullopt},
      {{"/work/first", "--open"}, std::nullopt},
      {{"/work/a", "--open=/work/b"}, "/work/b"},
      {{"/work/a", "/work/b"}, "/work/a"},
      {{"/work/a", "--preview"}, std::nullopt},
      {{"--open="}, std::nullopt},
      {{"relative/p"}, std::nullopt},
      {{"--frames=3", "C:\\Work\\P"}, "C:\\Work\\P"},
      {{"C:x"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(projectPathFromArgs(c.arguments), c.path) << ::testing::PrintToString(c.arguments);
  // The window's own path wins over the arguments, but an empty one counts the same as none.
  EXPECT_EQ(pickWindowProjectPath({"/work/a"}, ""), "/work/a");
  EXPECT_EQ(pickWindowProjectPath({"/work/a"}, "/window"), "/window");
  EXPECT_EQ(pickWindowProjectPath({"/work/a"}, std::nullopt), "/work/a");
}

TEST(LaunchArguments, CommandLinesSplitAsWindowsReadsThem) {
  struct Case {
    std::string line;
    Args arguments;
  };
  // Backslashes are special only before a quote: each pair becomes one, and an odd one left over
  // makes the quote literal. So three and a quote give one backslash and a quote, while those in
  // C:\dir\file stay as they are. An empty pair of quotes still makes an argument.
  const Case cases[] = {
      {R"("C:\Program Files\Tovik\tovik.exe" "C:\My Projects\shop")",
       {R"(C:\Program Files\Tovik\tovik.exe)", R"(C:\My Projects\shop)"}},
      {R"(a "" b)", {"a", "", "b"}},
      {"  a \t b  ", {"a", "b"}},
      {R"(x "C:\My App\\" y)", {"x", R"(C:\My App\)", "y"}},
      {R"(x "a\" b" c)", {"x", R"(a" b)", "c"}},
      {R"(x a\\\"b)", {"x", R"(a\"b)"}},
      {R"(x C:\dir\file)", {"x", R"(C:\dir\file)"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitWindowsCommandLine(c.line), c.arguments) << c.line;
  EXPECT_EQ(projectPathFromCommandLine(R"("C:\Program Files\tovik.exe" --open "D:\Work\My Shop")"),
            R"(D:\Work\My Shop)");
  EXPECT_EQ(projectPathFromCommandLine(""), std::nullopt);
  EXPECT_EQ(projectPathFromCommandLine("tovik.exe"), std::nullopt);
}

TEST(EditorHostValues, TextFormsAndTheDragPayload) {
  FileEntry entry{"main.tovik", "/p/tovik/main.tovik", false, {}, false};
  EXPECT_EQ(entry.toString(), "FileEntry(main.tovik, isDir=false)");
  EXPECT_EQ(entry.toDragData(), (DragFileData{"/p/tovik/main.tovik", "main.tovik"}));
  EXPECT_EQ(entry.toDragData().toString(), "DragFileData(main.tovik)");
}

TEST(MethodChannelEditorPasteboard, AnswersTextsAndTurnsMissingHandlersAndPlatformErrorsIntoNone) {
  base::EventLoop loop;
  auto channel = std::make_shared<quillon::MethodChannel>(app::StudioPlatform::toolkitMessenger(),
                                                          app::StudioPlatform::kWindowChannel);
  MethodChannelEditorPasteboard pasteboard(channel);
  // Nothing handles the call on the native side yet, and this must read as no file, not as an
  // error.
  auto unanswered = pasteboard.fileFromClipboard();
  loop.runUntilIdle();
  EXPECT_EQ(unanswered.get(), std::nullopt);

  quillon::MethodChannel native(app::StudioPlatform::nativeMessenger(), app::StudioPlatform::kWindowChannel);
  quillon::MethodResult answer =
      quillon::MethodResult::ok(quillon::EncodableValue{std::string("/tmp/pic.png")});
  // The handler holds answer by reference, so assigning to it below changes the next reply without
  // registering again.
  native.setMethodCallHandler(
      [&](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
        EXPECT_EQ(call.method, "pasteboardFile");
        respond(answer);
      });
  auto text = pasteboard.fileFromClipboard();
  loop.runUntilIdle();
  EXPECT_EQ(text.get(), "/tmp/pic.png");
  answer = quillon::MethodResult::ok(quillon::EncodableValue{});
  auto empty = pasteboard.fileFromClipboard();
  loop.runUntilIdle();
  EXPECT_EQ(empty.get(), std::nullopt);
  answer = quillon::MethodResult::error("failed", "no clipboard");
  auto failed = pasteboard.fileFromClipboard();
  loop.runUntilIdle();
  EXPECT_EQ(failed.get(), std::nullopt);
  // A reply of the wrong type is not taken for an empty clipboard: the error surfaces when the
  // future is read.
  answer = quillon::MethodResult::ok(quillon::EncodableValue{std::int32_t(3)});
  auto wrong = pasteboard.fileFromClipboard();
  loop.runUntilIdle();
  EXPECT_THROW(wrong.get(), std::runtime_error);
  // The handler refers to the local answer, so it is removed before that goes out of scope.
  native.setMethodCallHandler(nullptr);
}

}  // namespace host_launch_test
}  // namespace tovik::editor
