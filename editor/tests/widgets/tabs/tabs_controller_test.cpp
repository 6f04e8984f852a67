/*
 * Exercises the tabs controller without any drawing: which tabs remain after each operation, where
 * the active index lands, and whether listeners are told. A fixture counts notifications, and
 * tests reset that count before the step they measure. Calls that change nothing are expected to
 * stay silent.
 */
#include <gtest/gtest.h>

#include "editor/widgets/tabs/editor_tabs_controller.h"

namespace tovik::editor {
namespace tabs_controller_test {

struct TabsFixture : ::testing::Test {
  EditorTabsController tabs;
  int notified = 0;
  // Declared after the controller and the counter because its initialiser uses both.
  quillon::ListenerHandle listener = tabs.addListener([this] { ++notified; });

  void open(std::initializer_list<const char*> paths) {
    for (const char* path : paths) tabs.openFile(path);
    // Cleared so that setup is not counted as part of the measured step.
    notified = 0;
  }
  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (const auto& tab : tabs.tabs()) out.push_back(tab->title);
    return out;
  }
};

TEST_F(TabsFixture, OpeningAddsOnceAndActivates) {
  EXPECT_EQ(tabs.activeIndex(), -1);
  EXPECT_TRUE(tabs.isEmpty());
  EXPECT_EQ(tabs.openFile("/p/a.tovik"), 0);
  EXPECT_EQ(tabs.openFile("/p/b.tovik"), 1);
  EXPECT_EQ(tabs.openFile("/p/c.tovik"), 2);
  EXPECT_EQ(tabs.activeIndex(), 2);
  notified = 0;
  // Reopening a known path adds no tab but activates it, which is one notification; doing it again
  // while it is active gives none.
  EXPECT_EQ(tabs.openFile("/p/b.tovik"), 1);
  EXPECT_EQ(tabs.activeIndex(), 1);
  EXPECT_EQ(tabs.tabs().size(), 3u);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(tabs.openFile("/p/b.tovik"), 1);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(tabs.tabs()[0]->title, "a.tovik");
}

TEST_F(TabsFixture, ClosingMovesTheActiveIndex) {
  open({"a", "b", "c"});
  tabs.setActive(1);
  // Closing the active b keeps index 1, now held by c. Closing c, the last tab, then steps back to
  // 0.
  tabs.closeTab(1);
  EXPECT_EQ(titles(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(tabs.activeIndex(), 1);
  tabs.closeTab(1);
  EXPECT_EQ(tabs.activeIndex(), 0);
  open({"b", "c"});
  // c is active at 2; removing a tab before it shifts the index to 1 and leaves c active.
  tabs.closeTab(0);
  EXPECT_EQ(tabs.activeIndex(), 1);
  EXPECT_EQ(tabs.tabs()[1]->path, "c");
  notified = 0;
  tabs.closeTab(5);
  tabs.closeTab(-1);
  EXPECT_EQ(notified, 0);
  tabs.closeByPath("b");
  tabs.closeByPath("c");
  EXPECT_TRUE(tabs.isEmpty());
  EXPECT_EQ(tabs.activeIndex(), -1);
}

TEST_F(TabsFixture, MarksNotifyOnlyOnChange) {
  open({"a"});
  tabs.markDirty("a");
  tabs.markDirty("a");
  EXPECT_EQ(notified, 1);
  // Neither an unknown path nor a repeated mark notifies, so the total rises only from 1 to 2.
  tabs.markClean("nope");
  tabs.markClean("a");
  tabs.markClean("a");
  EXPECT_EQ(notified, 2);
}

TEST_F(TabsFixture, TabsIsACopy) {
  open({"a", "b"});
  // The list taken here must survive later closing and opening, so callers can loop over it while
  // changing tabs.
  const auto copy = tabs.tabs();
  tabs.closeAll();
  tabs.openFile("c");
  EXPECT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[1]->path, "b");
}

TEST_F(TabsFixture, CloseToTheLeftAndRight) {
  struct Row {
    int active;
    bool left;
    int at;
    std::vector<std::string> remaining;
    int activeAfter;
  };
  // In the second and fourth rows the active tab is itself closed, and the clicked tab becomes
  // active: D at 0, then B at 1.
  const Row rows[] = {{2, true, 1, {"B", "C", "D"}, 1},
                      {2, true, 3, {"D"}, 0},
                      {0, false, 1, {"A", "B"}, 0},
                      {3, false, 1, {"A", "B"}, 1}};
  for (const Row& row : rows) {
    tabs.closeAll();
    open({"A", "B", "C", "D"});
    tabs.setActive(row.active);
    row.left ? tabs.closeToTheLeft(row.at) : tabs.closeToTheRight(row.at);
    EXPECT_EQ(titles(), row.remaining);
    EXPECT_EQ(tabs.activeIndex(), row.activeAfter);
  }
  notified = 0;
  // Nothing lies left of the first tab or right of the last one.
  tabs.closeToTheLeft(0);
  tabs.closeToTheRight(static_cast<int>(tabs.tabs().size()) - 1);
  EXPECT_EQ(notified, 0);
}

TEST_F(TabsFixture, CloseOthersAndSaved) {
  open({"A", "B", "C"});
  tabs.closeOthers(1);
  EXPECT_EQ(titles(), (std::vector<std::string>{"B"}));
  EXPECT_EQ(tabs.activeIndex(), 0);
  open({"C", "D"});
  tabs.markDirty("C");
  tabs.markDirty("D");
  tabs.setActive(2);
  notified = 0;
  // Only B is saved. Removing it moves the active D from 2 to 1, with a single notification.
  tabs.closeSaved();
  EXPECT_EQ(titles(), (std::vector<std::string>{"C", "D"}));
  EXPECT_EQ(tabs.activeIndex(), 1);
  EXPECT_EQ(notified, 1);
  tabs.markClean("C");
  tabs.markClean("D");
  tabs.closeSaved();
  EXPECT_TRUE(tabs.isEmpty());
  EXPECT_EQ(tabs.activeIndex(), -1);
}

TEST_F(TabsFixture, ReorderKeepsTheActiveTab) {
  open({"A", "B", "C", "D"});
  tabs.setActive(0);
  tabs.reorderTab(0, 2);
  EXPECT_EQ(titles(), (std::vector<std::string>{"B", "C", "A", "D"}));
  EXPECT_EQ(tabs.activeIndex(), 2);
  tabs.reorderTab(3, 1);
  EXPECT_EQ(titles(), (std::vector<std::string>{"B", "D", "C", "A"}));
  notified = 0;
  // Moving a tab to its own place, or to an index past the end, is ignored.
  tabs.reorderTab(1, 1);
  tabs.reorderTab(0, 9);
  EXPECT_EQ(notified, 0);
}

TEST_F(TabsFixture, RenameKeepsTheDirtyMark) {
  open({"/p/old.tovik", "/p/x.tovik"});
  tabs.markDirty("/p/old.tovik");
  tabs.updateTabPath("/p/old.tovik", "/p/new.tovik");
  EXPECT_EQ(tabs.tabs()[0]->title, "new.tovik");
  EXPECT_TRUE(tabs.tabs()[0]->isDirty);
  // The renamed tab was not the active one, and renaming does not activate it.
  EXPECT_EQ(tabs.activeIndex(), 1);
  notified = 0;
  tabs.updateTabPath("/p/none", "/p/y");
  EXPECT_EQ(notified, 0);
}

}  // namespace tabs_controller_test
}  // namespace tovik::editor
