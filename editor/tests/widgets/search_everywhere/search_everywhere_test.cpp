/*
 * Tests the search controller behind the quick open panel without drawing anything. The first
 * character of a query picks its kind: "/" filters commands, ":" goes to a line, and other text
 * searches file names and then file contents under the root. The fixture writes three small files,
 * and its callbacks add to log, so a test can check what a selection did and in which order. A
 * search is a future that needs the loop to run, which the rows helper does before reading the
 * controller's list.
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

// The controller is given a pointer to files, so it is declared after files and destroyed before
// it.
struct QuickOpenFixture : ::testing::Test {
  base::EventLoop loop;
  base::TempDir dir{"quick-open"};
  LocalEditorFileSystem files;
  std::vector<std::string> log;
  std::unique_ptr<SearchPanelController> controller;

  void SetUp() override {
    // The word card is in one file name and in the contents of all three files, which lets one
    // query show name rows and content rows together.
    write("pages/home_card.tovik", "Column\n  Card title: \"Home\"\n");
    write("pages/about.tovik", "Row\n  Text \"About the card\"\n");
    write("notes.txt", "Card\n");
    controller = std::make_unique<SearchPanelController>(
        editorCommands({[this](const std::string& name) { log.push_back("command " + name); },
                        [this] { log.push_back("open folder"); }, [this] { log.push_back("close tab"); }}),
        [this] { log.push_back("close"); },
        [this](const std::string& path, std::optional<int> line) {
          // The line is added when there is one: a content row logs "open home_card.tovik:2", a
          // name row just "open about.tovik".
          log.push_back("open " + std::filesystem::path(path).filename().string() +
                        (line ? ":" + std::to_string(*line) : ""));
        },
        [this](int line) { log.push_back("line " + std::to_string(line)); }, dir.path(), &files);
  }
  void write(const std::string& relative, const std::string& text) {
    const std::filesystem::path path = dir.file(relative);
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before a search can read it.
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
    // With no callbacks given, each action must return quietly; calling an empty std::function
    // would throw here.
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
  // Lines are counted from 1, so 0 has no row, and neither has text that is not a number.
  EXPECT_TRUE(rows(":0").empty());
  EXPECT_TRUE(rows(":x").empty());
  // A file found by name is not listed again by content; other files only by content.
  EXPECT_EQ(rows("CARD"), (std::vector<std::string>{"file home_card.tovik pages/home_card.tovik",
                                                    "content about.tovik Text \"About the card\"",
                                                    "content notes.txt Card"}));
}

TEST_F(QuickOpenFixture, SelectClosesFirstThenRunsTheRow) {
  rows("/replace");
  // The query gives one row, so index 1 is past the end: nothing runs, and the panel is not even
  // closed.
  controller->select(1);
  EXPECT_TRUE(log.empty());
  controller->select(0);
  EXPECT_EQ(log, (std::vector<std::string>{"close", "command openReplace"}));
  log.clear();
  rows(":3");
  controller->select(0);
  EXPECT_EQ(log, (std::vector<std::string>{"close", "line 3"}));
  log.clear();
  rows("title");
  controller->select(0);
  rows("about");
  controller->select(0);
  EXPECT_EQ(log, (std::vector<std::string>{"close", "open home_card.tovik:2", "close", "open about.tovik"}));
}

TEST_F(QuickOpenFixture, AQueryReplacedWhileFilesAreReadPublishesNothing) {
  auto stale = controller->search("card");
  // Started before the loop has run, so the first search is still unfinished when this one
  // replaces it. Both futures must complete all the same.
  auto fresh = controller->search("/save");
  loop.runUntilIdle();
  stale.get();
  fresh.get();
  ASSERT_EQ(controller->rows().size(), 1u);
  EXPECT_EQ(controller->rows().front().title, "Save");
}

TEST(SearchPanelFuzzyScore, ScoresGreedyFirstOccurrencesWithAdjacencyAndWordStartBonuses) {
  struct Case {
    const char* name;
    const char* query;
    double score;
  };
  // The numbers add up as 1 per matched letter, 0.3 more at the start of a word and 0.5 more right
  // after the previous match, divided by the name's length. For "main" in "main.tovik" that is
  // (1.3 + 3 * 1.5) / 10 = 0.58; for "mt" it is (1.3 + 1.3) / 10 = 0.26, as t follows the dot. A
  // letter not found after the previous one makes the whole score 0, as in "nm".
  for (const Case& c : std::vector<Case>{{"main.tovik", "mt", 0.26},
                                         {"main.tovik", "main", 0.58},
                                         {"main.tovik", "nm", 0.0},
                                         {"main.tovik", "mn", 0.23},
                                         {"Main.tovik", "MAIN", 0.58},
                                         {"home_card.tovik", "c", 1.3 / 15},
                                         {"a", "ab", 0.0}})
    EXPECT_NEAR(SearchPanelController::fuzzyScore(c.name, c.query), c.score, 1e-9) << c.name << " " << c.query;
  EXPECT_TRUE(SearchPanelController::isBinary("/p/logo.PNG"));
  EXPECT_FALSE(SearchPanelController::isBinary("/p/notes.txt"));
}

TEST_F(QuickOpenFixture, NameRowsComeFirstAndTheLimitsHold) {
  for (int i = 0; i < 25; ++i) write("many/zz" + std::to_string(i) + ".tovik", "");
  std::string lines;
  for (int i = 0; i < 20; ++i) lines += "  zz here\n";
  for (int i = 0; i < 6; ++i) write("text/f" + std::to_string(i) + ".txt", lines);
  write("text/logo.png", "zz");
  // Replaces the controller from SetUp with one that has no commands or callbacks. The three files
  // from SetUp stay in the folder but contain no z, so they add no rows.
  controller = std::make_unique<SearchPanelController>(std::vector<EditorCommand>{}, nullptr, nullptr, nullptr,
                                                        dir.path(), &files);
  std::vector<std::vector<std::string>> published;
  // Keeps the row kinds at each notification, so the test sees the intermediate list and not just
  // the last one.
  auto listening = controller->addListener([&] {
    std::vector<std::string> kinds;
    for (const SearchRow& row : controller->rows()) kinds.push_back(row.kind);
    published.push_back(kinds);
  });
  rows("zz");
  // Two notifications: first the name rows, 20 of the 25 matching files, then the same rows with 5
  // * 8 = 40 content rows behind them.
  ASSERT_EQ(published.size(), 2u);
  EXPECT_EQ(published[0], std::vector<std::string>(20, "file"));
  std::vector<std::string> all(20, "file");
  all.insert(all.end(), 40, "content");
  EXPECT_EQ(published[1], all);
  // 8 rows from each of the first five files, none from the sixth or the picture.
  EXPECT_EQ(controller->rows()[20].title, "f0.txt");
  EXPECT_EQ(controller->rows()[20].subtitle, "zz here");
  EXPECT_EQ(controller->rows()[20].line, 1);
  // The 20 name rows and the 8 rows of f0.txt come before it, so index 28 is the first row of
  // f1.txt.
  EXPECT_EQ(controller->rows()[28].title, "f1.txt");
  EXPECT_EQ(controller->rows().back().title, "f4.txt");

  // An empty query after an empty result notifies nobody.
  rows("");
  // Taken after the first empty query, because clearing the 60 rows may itself notify.
  const std::size_t count = published.size();
  rows("");
  EXPECT_EQ(published.size(), count);
}

TEST_F(QuickOpenFixture, WithoutARootOnlyCommandsAndLinesAnswer) {
  // A file system is given but no root, so plain text has no folder to look in, while commands and
  // line numbers do not need one.
  controller = std::make_unique<SearchPanelController>(editorCommands({}), nullptr, nullptr, nullptr, std::nullopt,
                                                        &files);
  EXPECT_TRUE(rows("card").empty());
  EXPECT_EQ(rows(":25"), std::vector<std::string>{"line 25 "});
  EXPECT_EQ(rows("/SAV"), std::vector<std::string>{"command Save \u2318S"});
  EXPECT_EQ(rows("/").size(), 12u);
}

}  // namespace search_everywhere_test
}  // namespace tovik::editor
