/*
 * Checks the tab menu first as plain functions on a controller, then the tab strip drawn inside a
 * navigator page. In the drawn tests, pointer input enters through the headless host, the strip's
 * callbacks append to a list of events, and reordering and menu choices show up in the controller.
 * Time comes from a fake clock, so a test has to settle the scene before it looks for text or
 * reads results. Tabs are located by their visible text instead of fixed positions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/widgets/tabs/editor_tab_menu.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "editor/widgets/tabs/editor_tabs_widget.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/services/clipboard.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace tab_strip_widget_test {

using namespace std::chrono_literals;

// A trailing asterisk stands for the dirty flag, so one list comparison covers order, titles and
// unsaved state.
std::vector<std::string> tabTitles(const EditorTabsController& controller) {
  std::vector<std::string> titles;
  for (const auto& tab : controller.tabs()) titles.push_back(tab->title + (tab->isDirty ? "*" : ""));
  return titles;
}

// The controller derives the title from the last path part, so "/p/A" reads back as "A". The last
// file opened ends up active.
void openTabs(EditorTabsController& controller, const std::vector<std::string>& names) {
  for (const std::string& name : names) controller.openFile("/p/" + name);
}

TEST(EditorTabMenu, ListsItsItemsInBothLanguages) {
  std::vector<std::string> rows;
  // Dividers become "---", so their places between the items are compared too.
  for (const EditorTabMenuItem& item : editorTabMenuItems()) {
    rows.push_back(item.isDivider()
                       ? "---"
                       : item.id + "|" + item.labelIn(*editor_ui::lookupEditorLocalizationsByName("en")) +
                             "|" + item.labelIn(*editor_ui::lookupEditorLocalizationsByName("ru")));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "close|Close|Закрыть", "close_others|Close Others|Закрыть другие",
                      "close_all|Close All|Закрыть все", "---", "close_left|Close to the Left|Закрыть слева",
                      "close_right|Close to the Right|Закрыть справа", "close_saved|Close Saved|Закрыть сохранённые",
                      "---", "copy_path|Copy Path|Копировать путь", "reveal|Reveal in Finder|Показать в Finder"}));
}

TEST(EditorTabMenu, EachChoiceActsOnTheClickedTab) {
  // One menu choice with the clicked tab's index and the state expected afterwards; an active
  // index of -1 means no tab is left. Closing to the left of tab 1 removes A, so the active C
  // moves from 2 to 1. Closing to the right of tab 0 removes the active C, and A takes over at 0.
  // An unknown id or an index past the end, such as 7, changes nothing.
  struct Case {
    std::string id;
    int index;
    std::vector<std::string> tabs;
    int active;
    std::string reported;
  };
  // A, B, C, D with C active and B dirty.
  const std::vector<Case> cases{
      {"close", 1, {"A", "B*", "C", "D"}, 2, "close 1"},
      {"close_others", 1, {"B*"}, 0, ""},
      {"close_all", 3, {}, -1, ""},
      {"close_left", 1, {"B*", "C", "D"}, 1, ""},
      {"close_right", 0, {"A"}, 0, ""},
      {"close_saved", 0, {"B*"}, 0, ""},
      {"copy_path", 3, {"A", "B*", "C", "D"}, 2, "copy /p/D"},
      {"reveal", 0, {"A", "B*", "C", "D"}, 2, "reveal /p/A"},
      {"unknown", 0, {"A", "B*", "C", "D"}, 2, ""},
      {"close_all", 7, {"A", "B*", "C", "D"}, 2, ""},
  };
  for (const Case& c : cases) {
    // Choices remove tabs, so every case starts from a new controller.
    EditorTabsController controller;
    openTabs(controller, {"A", "B", "C", "D"});
    controller.markDirty("/p/B");
    // Opening the four files left D active; the expected indexes count on C.
    controller.setActive(2);
    std::string reported;
    EditorTabMenuActions actions;
    // Closing a single tab is handed to this callback, which only records it, so the "close" case
    // still expects all four tabs. The bulk choices change the controller themselves.
    actions.close = [&](int index) { reported = "close " + std::to_string(index); };
    actions.copyPath = [&](const std::string& path) { reported = "copy " + path; };
    actions.reveal = [&](const std::string& path) { reported = "reveal " + path; };
    runEditorTabMenuChoice(c.id, c.index, controller, actions);
    EXPECT_EQ(tabTitles(controller), c.tabs) << c.id;
    EXPECT_EQ(controller.activeIndex(), c.active) << c.id;
    EXPECT_EQ(reported, c.reported) << c.id;
  }
}

// The strip inside a navigator page, as the code editor shows it.
struct TabStripScene {
  // Members are built in this order, and the loop takes the clock while the binding takes the
  // loop, so these three must not be rearranged.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{800, 300}};
  EditorTabsController controller;
  std::vector<std::string> events;

  // Callbacks and route builders outlive this call. The strip's callbacks hold the scene's
  // address, so the scene must stay where it is, while the builders keep the page by value.
  void show(const std::string& locale = "en") {
    auto strip = std::make_shared<EditorTabsWidget>(&controller);
    strip->onSelect = [this](int index) { events.push_back("select " + std::to_string(index)); };
    strip->onClose = [this](int index) { events.push_back("close " + std::to_string(index)); };
    strip->onReveal = [this](const std::string& path) { events.push_back("reveal " + path); };
    auto page = quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                                  quillon::makeView<quillon::SizedBox>(800.0, std::nullopt, strip));
    auto navigator = std::make_shared<quillon::Navigator>([page](const quillon::RouteSettings&) {
      return std::make_unique<quillon::MaterialPageRoute>([page](quillon::BuildContext&) { return page; });
    });
    // The localizations sit above the navigator, so the routes it shows are inside the chosen
    // language as well.
    host.setRootView(quillon::makeView<editor_ui::EditorLocalizationsScope>(
        editor_ui::lookupEditorLocalizationsByName(locale), navigator));
    settle();
  }

  // Advances in 16 ms steps and rounds up: 400 ms is exactly 25 steps, while 50 ms takes 4 steps
  // and moves the clock 64 ms. Small steps give timers and animations their intermediate times,
  // and the pump at the end brings the tree up to date.
  void settle(std::chrono::milliseconds total = 400ms) {
    for (auto t = 0ms; t < total; t += 16ms) clock.advance(16ms);
    host.pump();
  }

  std::optional<quillon::Rect> rectOfText(const std::string& text) {
    std::optional<quillon::Rect> found;
    // A std::function is used because the lambda has to call itself. The walk goes on after a
    // match, but the check on found keeps the first one.
    std::function<void(quillon::RenderObject&)> walk = [&](quillon::RenderObject& node) {
      auto* paragraph = dynamic_cast<quillon::RenderParagraph*>(&node);
      if (!found && paragraph && paragraph->text().toPlainText() == text) {
        // Converted to window coordinates, which is what the pointer calls expect.
        const quillon::Offset origin = paragraph->localToGlobal({0, 0});
        found = quillon::Rect::fromLTWH(origin.dx, origin.dy, paragraph->size().width, paragraph->size().height);
      }
      node.visitChildren(walk);
    };
    walk(*host.binding().renderView(host.viewId()));
    return found;
  }

  // Missing text is reported as a non-fatal failure and yields the zero offset, because the fatal
  // gtest macros cannot be used in a function that returns a value.
  quillon::Offset centreOfText(const std::string& text) {
    const std::optional<quillon::Rect> rect = rectOfText(text);
    if (!rect) ADD_FAILURE() << "no text " << text;
    return rect ? quillon::Offset{rect->left + rect->width() / 2, rect->top + rect->height() / 2} : quillon::Offset{};
  }

  // Splits the way into ten equal moves and pumps after each, so the strip sees intermediate
  // positions; a 30 pixel drag moves 3 pixels at a time. The tenth move already lands on the
  // target before the button is released.
  void drag(quillon::Offset from, quillon::Offset to) {
    host.sendPointer(quillon::PointerChange::down, from);
    for (int step = 1; step <= 10; ++step) {
      host.sendPointer(quillon::PointerChange::move,
                       {from.dx + (to.dx - from.dx) * step / 10, from.dy + (to.dy - from.dy) * step / 10});
      host.pump();
    }
    host.sendPointer(quillon::PointerChange::up, to, 0);
    settle(50ms);
  }
};

TEST(EditorTabsWidget, ClicksSelectAndCloseTabs) {
  TabStripScene scene;
  openTabs(scene.controller, {"a.tovik", "b.tovik", "c.tovik"});
  scene.controller.markDirty("/p/b.tovik");
  scene.show();
  ASSERT_TRUE(scene.rectOfText("\u25CF"));  // the dirty marker of b.tovik
  // c.tovik is already active as the last one opened, yet the tap is still expected to report a
  // selection.
  scene.host.tap(scene.centreOfText("c.tovik"));
  scene.settle(50ms);
  const quillon::Rect b = *scene.rectOfText("b.tovik");
  // The cross sits 6 pixels right of the title, 9 pixels to its centre.
  scene.host.tap({b.right + 6 + 9, b.top + b.height() / 2});
  scene.settle(50ms);
  // A middle click anywhere on a tab, here on its title, counts as a close request for it.
  scene.host.sendPointer(quillon::PointerChange::down, scene.centreOfText("a.tovik"), quillon::kMiddleButton);
  scene.host.sendPointer(quillon::PointerChange::up, scene.centreOfText("a.tovik"), 0);
  scene.settle(50ms);
  EXPECT_EQ(scene.events, (std::vector<std::string>{"select 2", "close 1", "close 0"}));
}

TEST(EditorTabsWidget, DraggingATabOntoAnotherReordersAndKeepsTheActiveTab) {
  TabStripScene scene;
  openTabs(scene.controller, {"A.tovik", "B.tovik", "C.tovik", "D.tovik"});
  scene.controller.setActive(0);
  scene.show();
  // The target index applies after the dragged tab is taken out: A leaves B, C, D and goes in at
  // 2, behind C. The active index follows A from 0 to 2.
  scene.drag(scene.centreOfText("A.tovik"), scene.centreOfText("C.tovik"));
  EXPECT_EQ(tabTitles(scene.controller), (std::vector<std::string>{"B.tovik", "C.tovik", "A.tovik", "D.tovik"}));
  EXPECT_EQ(scene.controller.activeIndex(), 2);
  const quillon::Offset d = scene.centreOfText("D.tovik");
  scene.drag(d, {d.dx + 30, d.dy});  // onto itself
  EXPECT_EQ(tabTitles(scene.controller), (std::vector<std::string>{"B.tovik", "C.tovik", "A.tovik", "D.tovik"}));
  // Moving leftwards puts D at C's index 1, which pushes the active A from 2 to 3.
  scene.drag(scene.centreOfText("D.tovik"), scene.centreOfText("C.tovik"));
  EXPECT_EQ(tabTitles(scene.controller), (std::vector<std::string>{"B.tovik", "D.tovik", "C.tovik", "A.tovik"}));
  EXPECT_EQ(scene.controller.activeIndex(), 3);
  // A drag must not also count as a click on the tab it started from.
  EXPECT_TRUE(scene.events.empty());
}

TEST(EditorTabsWidget, ARightClickOpensTheTabMenuAtThePointer) {
  TabStripScene scene;
  openTabs(scene.controller, {"a.tovik", "b.tovik", "c.tovik"});
  scene.show("ru");
  const quillon::Offset b = scene.centreOfText("b.tovik");
  scene.host.sendPointer(quillon::PointerChange::down, b, quillon::kSecondaryButton);
  scene.host.sendPointer(quillon::PointerChange::up, b, 0);
  scene.settle();
  const std::optional<quillon::Rect> item = scene.rectOfText("Закрыть другие");
  ASSERT_TRUE(item);
  // The menu opens at or below the pointer; one pixel is allowed for rounding.
  EXPECT_GE(item->top, b.dy - 1);
  scene.host.tap(scene.centreOfText("Закрыть другие"));
  scene.settle();
  EXPECT_EQ(tabTitles(scene.controller), std::vector<std::string>{"b.tovik"});
  EXPECT_EQ(scene.controller.activeIndex(), 0);
  // The label disappearing shows that the menu closed after the choice.
  EXPECT_FALSE(scene.rectOfText("Закрыть другие"));

  // Looked up again because b.tovik moved left when a.tovik was closed.
  const quillon::Offset only = scene.centreOfText("b.tovik");
  scene.host.sendPointer(quillon::PointerChange::down, only, quillon::kSecondaryButton);
  scene.host.sendPointer(quillon::PointerChange::up, only, 0);
  scene.settle();
  scene.host.tap(scene.centreOfText("Копировать путь"));
  scene.settle();
  // The scene sets no copy callback; the strip puts the path on the clipboard itself.
  EXPECT_EQ(quillon::Clipboard::getData(), "/p/b.tovik");
}

TEST(EditorTabsWidget, NoTabsTakeNoSpace) {
  TabStripScene scene;
  scene.show();
  EXPECT_FALSE(scene.rectOfText("\u2715"));
  scene.controller.openFile("/p/new.tovik");
  // The root view is not set again, so the new title proves that the strip follows the controller.
  scene.settle(50ms);
  EXPECT_TRUE(scene.rectOfText("new.tovik"));
}

}  // namespace tab_strip_widget_test
}  // namespace tovik::editor
