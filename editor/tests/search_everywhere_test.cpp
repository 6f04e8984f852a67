/*
 * Checks the quick-open search: the list of editor commands, the rows each form of query gives
 * over a small temporary project, and what choosing a row does. The fixture's callbacks write to
 * one log, so tests see both which ran and in what order. A search returns a future and needs the
 * loop to turn, so rows are read after it is done, and select() then picks from them by index.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/widgets/search_everywhere/editor_command.h"
#include "editor/widgets/search_everywhere/search_panel_controller.h"

namespace tovik::editor {
namespace search_everywhere_test {

// controller is declared last and so destroyed first, before the log and the file system it was
// given access to.
struct QuickOpenFixture : ::testing::Test {
  base::EventLoop loop;
  base::TempDir dir{"quick-open"};
  LocalEditorFileSystem files;
  std::vector<std::string> log;
  std::unique_ptr<SearchPanelController> controller;

  void SetUp() override {
    write("pages/home_card.tovik", "Column\n  Card title: \"Home\"\n");
    write("pages/about.tovik", "Row\n  Text \"About the card\"\n");
    write("notes.txt", "Card\n");
    controller = std::make_unique<SearchPanelController>(
        editorCommands({[this](const std::string& name) { log.push_back("command " + name); },
                        [this] { log.push_back("open folder"); }, [this] { log.push_back("close tab"); }}),
        [this] { log.push_back("close"); },
        [this](const std::string& path, std::optional<int> line) {
          log.push_back("open " + std::filesystem::path(path).filename().string() +
                        (line ? ":" + std::to_string(*line) : ""));
        },
        [this](int line) { log.push_back("line " + std::to_string(line)); }, dir.path(), &files);
  }
  void write(const std::string& relative, const std::string& text) {
    const std::filesystem::path path = dir.file(relative);
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // search reads it.
    std::ofstream(path) << text;
  }
  std::vector<std::string> rows(const std::string& query) {
    auto done = controller->search(query);
    loop.runUntilIdle();
    done.get();
    std::vector<std::string> out;
    for (const SearchRow& row : controller->rows()) out.push_back(row.kind + " " + row.title + " " + row.subtitle);
    return out;
  }
};

TEST(EditorCommands, AreTheTwelveInOrderAndDoNothingWithoutAnEditor) {
  const auto commands = editorCommands({});
  std::vector<std::string> labels;
  for (const auto& command : commands) {
    labels.push_back(command.label + " " + command.shortcut);
    // No callbacks were given, so this passes if each action copes with that and returns.
    command.action();
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Toggle Comment \u2318/", "Delete Line \u2318Y", "Duplicate Line \u2318D",
                                              "Indent Tab", "Dedent \u21e7Tab", "Find \u2318F",
                                              "Find & Replace \u2318H", "Find in Files \u2318\u21e7F", "Save \u2318S",
                                              "Toggle Chat \u2318J", "Open Folder \u2318O", "Close Tab \u2318W"}));
}

TEST_F(QuickOpenFixture, EachKindOfQueryGivesItsRows) {
  EXPECT_TRUE(rows("").empty());
  EXPECT_EQ(rows("/find"), (std::vector<std::string>{"command Find \u2318F", "command Find & Replace \u2318H",
                                                     "command Find in Files \u2318\u21e7F"}));
  EXPECT_EQ(rows(":12"), (std::vector<std::string>{"line 12 "}));
  // Lines count from one, so 0 gives no row, just like text that is not a number.
  EXPECT_TRUE(rows(":0").empty());
  EXPECT_TRUE(rows(":x").empty());
  // Case is ignored, and file name matches come before content matches, which show the line
  // without its indent and its one-based number. notes.txt contains Card too but gives no row.
  EXPECT_EQ(rows("card"), (std::vector<std::string>{"file home_card.tovik pages/home_card.tovik",
                                                    "content Text \"About the card\" pages/about.tovik:2",
                                                    "content Card title: \"Home\" pages/home_card.tovik:2"}));
}

TEST_F(QuickOpenFixture, SelectClosesFirstThenRunsTheRow) {
  rows("/replace");
  controller->select(1);
  // The query matches one command, so index 1 is past the end and not even the close callback
  // runs.
  EXPECT_TRUE(log.empty());
  controller->select(0);
  EXPECT_EQ(log, (std::vector<std::string>{"close", "command openReplace"}));
  log.clear();
  rows(":3");
  controller->select(0);
  EXPECT_EQ(log, (std::vector<std::string>{"close", "line 3"}));
  log.clear();
  rows("about");
  controller->select(0);
  controller->select(1);
  EXPECT_EQ(log, (std::vector<std::string>{"close", "open about.tovik", "close", "open about.tovik:2"}));
}

TEST_F(QuickOpenFixture, AQueryReplacedWhileFilesAreReadPublishesNothing) {
  // Both searches start before the loop turns. The older one still completes its future but must
  // not replace the newer one's rows.
  auto stale = controller->search("card");
  auto fresh = controller->search("/save");
  loop.runUntilIdle();
  stale.get();
  fresh.get();
  ASSERT_EQ(controller->rows().size(), 1u);
  EXPECT_EQ(controller->rows().front().title, "Save");
}

}  // namespace search_everywhere_test
}  // namespace tovik::editor
