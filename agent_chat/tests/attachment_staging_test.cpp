#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "agent_chat/attachments/attachment_controller.h"
#include "agent_chat/attachments/chat_file_lists.h"
#include "agent_tools/mcp/tool_registry.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/regex/js_regex.h"

namespace tovik::agent_chat {
namespace {

namespace fs = std::filesystem;

void write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << text;
}

std::string read(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class AttachmentStagingTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir root{"attach-root"};
  base::TempDir outside{"attach-outside"};
  std::vector<std::vector<std::string>> picks;
  AttachmentController attachments{[this] { return root.path(); },
                                   [this] {
                                     std::vector<std::string> next =
                                         picks.empty() ? std::vector<std::string>{} : picks.front();
                                     if (!picks.empty()) picks.erase(picks.begin());
                                     return base::makeReadyFuture(std::move(next));
                                   }};
  int notified = 0;
  quillon::ListenerHandle listening = attachments.addListener([this] { ++notified; });

  template <class T>
  T await(base::Future<T> future) {
    loop.runUntilIdle();
    return future.get();
  }
  void await(base::Future<void> future) {
    loop.runUntilIdle();
    future.get();
  }
  std::string staging() const { return AttachmentController::attachmentsFolder(root.path()); }
  std::vector<std::string> stagedFolders() const {
    std::vector<std::string> names;
    if (fs::exists(staging()))
      for (const auto& entry : fs::directory_iterator(staging())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(AttachmentStagingTest, ASendCopiesEachFileIntoANumberedFolderOfItsOwn) {
  write(outside.file("a/logo.png"), "first");
  write(outside.file("b/logo.png"), "second");
  write(outside.file("kit/colors.json"), "{}");
  write(outside.file("kit/fonts/body.txt"), "serif");
  await(attachments.addPaths({outside.file("a/logo.png"), outside.file("missing.txt"),
                              outside.file("b/logo.png"), outside.file("kit")}));
  ASSERT_EQ(attachments.attachments().size(), 4u);
  EXPECT_EQ(attachments.attachments()[0].mimeType, "image/png");
  EXPECT_EQ(attachments.attachments()[0].path, outside.file("a/logo.png"))
      << "pending files stay where they are";

  const std::vector<agents::AttachmentRef> staged = await(attachments.takeAll());
  // The missing file is left out; the others keep their order and their own names.
  ASSERT_EQ(staged.size(), 3u);
  EXPECT_TRUE(attachments.attachments().empty());
  const auto numbered = base::JsRegex::compile(R"(^\d{13}_\d+$)");
  for (const agents::AttachmentRef& ref : staged) {
    const fs::path path(ref.path);
    EXPECT_EQ(path.parent_path().parent_path().string(), staging());
    EXPECT_TRUE(numbered.test(path.parent_path().filename().string())) << ref.path;
  }
  EXPECT_NE(fs::path(staged[0].path).parent_path(), fs::path(staged[1].path).parent_path());
  EXPECT_EQ(read(staged[0].path), "first");
  EXPECT_EQ(read(staged[1].path), "second");
  EXPECT_EQ(fs::path(staged[2].path).filename(), "kit");
  EXPECT_EQ(read(staged[2].path + "/fonts/body.txt"), "serif") << "a folder is copied whole";
  EXPECT_EQ(read(outside.file("a/logo.png")), "first") << "the source is untouched";

  // The sequence goes on across sends, so folder names never repeat.
  await(attachments.addPaths({outside.file("a/logo.png")}));
  const std::vector<agents::AttachmentRef> again = await(attachments.takeAll());
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(fs::path(again[0].path).parent_path().filename().string().substr(14), "4");
}

// The chat's staging folder lies outside the agents' workspace in a home conversation: the tools
// hear of it from the chat, and take what it staged, and nothing else from beside it.
TEST_F(AttachmentStagingTest, TheAgentToolsMayAddWhatASendStaged) {
  base::TempDir workspace{"attach-workspace"};
  agent_tools::ToolRegistry tools(workspace.path());
  attachments.setStagingFolderListener([&tools](const std::string& folder) { tools.setStagingFolder(folder); });
  write(outside.file("photo.png"), "picture");
  write(root.file("beside.png"), "not staged");
  await(attachments.addPaths({outside.file("photo.png")}));
  const std::vector<agents::AttachmentRef> staged = await(attachments.takeAll());
  ASSERT_EQ(staged.size(), 1u);
  const auto added = [&](const std::string& source) {
    const std::optional<base::Json> result = await(tools.call("tovik_add_asset", base::Json{{"source", source}}));
    return result ? (*result)["content"][0]["text"].get<std::string>() : std::string();
  };
  EXPECT_EQ(added(staged[0].path).rfind("## `data/images/photo.png`", 0), 0u) << added(staged[0].path);
  EXPECT_EQ(read(workspace.file("data/images/photo.png")), "picture");
  EXPECT_EQ(added(root.file("beside.png")).rfind("Only files inside the project can be added", 0), 0u);
}

TEST_F(AttachmentStagingTest, ListChangesNotifyOnlyWhenTheyChangeSomething) {
  picks = {{}, {outside.file("x.pdf"), outside.file("y.txt")}};
  await(attachments.pick());
  await(attachments.addPaths({}));
  EXPECT_EQ(notified, 0) << "a cancelled dialog and an empty list add nothing";
  await(attachments.pick());
  EXPECT_EQ(notified, 1);
  ASSERT_EQ(attachments.attachments().size(), 2u);
  for (const std::int64_t outOfRange : {-1, 2, 99}) attachments.removeAt(outOfRange);
  EXPECT_EQ(notified, 1);
  attachments.removeAt(0);
  EXPECT_EQ(notified, 2);
  ASSERT_EQ(attachments.attachments().size(), 1u);
  EXPECT_EQ(attachments.attachments()[0].path, outside.file("y.txt"));
  attachments.clear();
  attachments.clear();
  EXPECT_EQ(notified, 3);
  EXPECT_TRUE(await(attachments.takeAll()).empty());
  EXPECT_EQ(notified, 3) << "nothing to stage changes nothing";
}

TEST_F(AttachmentStagingTest, APurgeKeepsOnlyTheFoldersOfKeptFiles) {
  write(outside.file("one.txt"), "1");
  write(outside.file("two.txt"), "2");
  await(attachments.addPaths({outside.file("one.txt"), outside.file("two.txt")}));
  const std::vector<agents::AttachmentRef> staged = await(attachments.takeAll());
  ASSERT_EQ(staged.size(), 2u);
  write(staging() + "/stray.txt", "stray");

  await(attachments.purgeStaging({staged[1].path}));
  EXPECT_EQ(stagedFolders(), std::vector<std::string>{fs::path(staged[1].path).parent_path().filename()});
  EXPECT_EQ(read(staged[1].path), "2");

  await(attachments.purgeStaging({}));
  EXPECT_FALSE(fs::exists(staging()));
  EXPECT_TRUE(fs::exists(root.file(".tovik"))) << "only the attachments folder goes";
  await(attachments.purgeStaging({}));  // nothing there: nothing happens
}

// A link on the way to the staging folder would make the purge delete files elsewhere.
TEST_F(AttachmentStagingTest, APurgeTouchesNothingThroughALink) {
  struct Case {
    const char* name;
    std::function<void(const std::string& root, const std::string& elsewhere)> plant;
  };
  const std::vector<Case> cases{
      {"a linked .tovik",
       [](const std::string& at, const std::string& elsewhere) {
         fs::create_directories(elsewhere + "/attachments/1_0");
         fs::create_directory_symlink(elsewhere, at + "/.tovik");
       }},
      {"a linked attachments folder",
       [](const std::string& at, const std::string& elsewhere) {
         fs::create_directories(at + "/.tovik");
         fs::create_directories(elsewhere + "/1_0");
         fs::create_directory_symlink(elsewhere, at + "/.tovik/attachments");
       }},
  };
  for (const Case& test : cases) {
    base::TempDir at("attach-linked");
    base::TempDir elsewhere("attach-elsewhere");
    write(elsewhere.file("precious.txt"), "keep me");
    test.plant(at.path(), elsewhere.path());
    AttachmentController linked([&] { return at.path(); });
    for (const std::set<std::string>& keep : {std::set<std::string>{}, std::set<std::string>{"/nowhere/x"}}) {
      await(linked.purgeStaging(keep));
      EXPECT_EQ(read(elsewhere.file("precious.txt")), "keep me") << test.name;
      EXPECT_EQ(fs::exists(elsewhere.file("1_0")) || fs::exists(elsewhere.file("attachments/1_0")), true)
          << test.name;
    }
  }

  // A link inside the real staging folder goes as a link; its target stays.
  write(outside.file("target/precious.txt"), "keep me");
  fs::create_directories(staging());
  fs::create_directory_symlink(outside.file("target"), staging() + "/1_0");
  await(attachments.purgeStaging({"/elsewhere/kept"}));
  EXPECT_FALSE(fs::exists(fs::symlink_status(staging() + "/1_0")));
  EXPECT_EQ(read(outside.file("target/precious.txt")), "keep me");
}

TEST_F(AttachmentStagingTest, DroppedItemsKeepOnlyExistingFiles) {
  write(outside.file("shot.png"), "png");
  fs::create_directories(outside.file("folder"));
  fs::create_symlink(outside.file("shot.png"), outside.file("link.png"));
  EXPECT_EQ(droppedFilePaths({outside.file("folder"), "", outside.file("gone.png"), outside.file("shot.png"),
                              outside.file("link.png")}),
            (std::vector<std::string>{outside.file("shot.png"), outside.file("link.png")}));
  EXPECT_TRUE(droppedFilePaths({outside.file("folder")}).empty());
}

TEST_F(AttachmentStagingTest, MentionsOfferDocumentsAndDataPicturesUpToFiveHundred) {
  for (const char* name :
       {"screens/main.tovik", "project.json", "l10n/app_ru.arb", "data/hero.png", "data/docs/terms.pdf",
        "assets/hero.png", "notes.txt", ".tovik/cache.json", ".hidden.json", "screens/.draft/old.tovik"})
    write(root.file(name), "x");
  EXPECT_EQ(mentionableFiles(root.path()),
            (std::vector<std::string>{"data/docs/terms.pdf", "data/hero.png", "l10n/app_ru.arb",
                                      "project.json", "screens/main.tovik"}));
  for (int i = 0; i < 600; ++i) write(root.file("many/screen_" + std::to_string(1000 + i) + ".tovik"), "x");
  const std::vector<std::string> many = mentionableFiles(root.path());
  ASSERT_EQ(many.size(), kMentionableLimit);
  EXPECT_TRUE(std::is_sorted(many.begin(), many.end()));
  EXPECT_EQ(many.back(), "many/screen_1496.tovik");
  EXPECT_TRUE(mentionableFiles(root.file("project.json")).empty());
  EXPECT_TRUE(mentionableFiles("").empty());
}

}  // namespace
}  // namespace tovik::agent_chat
