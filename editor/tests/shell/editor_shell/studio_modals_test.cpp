/*
 * Opens the studio's export and skills dialogs in a headless window and checks what they show and
 * how they close. ModalWindow builds a navigator with one plain page and keeps that page's build
 * context, which the tests pass to the functions that show the dialogs. Time comes from a fake
 * clock, so opening, switching and closing move on only while settle advances it; every show or
 * tap has to be followed by a settle before the texts are read. Views are found by their exact
 * text, which ties the checks to the language passed in.
 */
#include "editor/shell/editor_shell/studio_modals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace studio_modals_test {

using namespace std::chrono_literals;
namespace qt = quillon::testing;

// A studio page in a 900×600 window with a navigator, whose context opens the dialogs.
struct ModalWindow {
  // Declared in order of dependence: the loop runs on the clock and the binding on the loop, and
  // the host comes after them all. Reordering these members would hand out references to objects
  // not yet constructed.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{900, 600}};
  // Null until the page's builder has run, which happens within the constructor. It is not owned
  // and is valid only while that page stays in the tree.
  quillon::Element* page = nullptr;

  ModalWindow() {
    auto navigator = std::make_shared<quillon::Navigator>([this](const quillon::RouteSettings&) {
      return std::make_unique<quillon::MaterialPageRoute>([this](quillon::BuildContext&) {
        return std::make_shared<quillon::Builder>([this](quillon::BuildContext& inner) {
          // The inner context lies below the navigator, so a dialog opened from it can find the
          // navigator among its ancestors.
          page = &inner;
          return quillon::makeView<quillon::ColoredBox>(quillon::Color(0xFF202020));
        });
      });
    });
    host.setRootView(
        quillon::makeView<quillon::Theme>(project::TovikEditorTheme::dark().toThemeData(), navigator));
    settle();
  }
  // Advances in steps of one 60 Hz frame, so animations run through their frames instead of
  // jumping to the end. The last step may overshoot: 600 ms takes 38 steps and moves the clock by
  // 608 ms.
  void settle(std::chrono::milliseconds total = 600ms) {
    for (auto t = 0ms; t < total; t += 16ms) clock.advance(16ms);
  }
  quillon::Element& root() { return *host.binding().rootElement(host.viewId()); }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (auto* e : qt::elementsOf<quillon::Text>(root()))
      out.push_back(static_cast<const quillon::Text&>(e->view()).data);
    return out;
  }
  bool shows(const std::string& text) {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  // Returns the first match in the tree, or null. When a text appears twice, as a card and as a
  // title, the caller cannot choose between them.
  quillon::Element* textElement(const std::string& text) {
    for (auto* e : qt::elementsOf<quillon::Text>(root()))
      if (static_cast<const quillon::Text&>(e->view()).data == text) return e;
    return nullptr;
  }
  void tapText(const std::string& text) {
    quillon::Element* e = textElement(text);
    // A fatal assertion leaves only this helper. The test goes on with the failure recorded, but
    // without the tap.
    ASSERT_NE(e, nullptr) << text;
    host.tap(qt::globalRect(*e).center());
    settle();
  }
};

std::shared_ptr<const editor_ui::EditorLocalizations> textsIn(const char* language) {
  return editor_ui::lookupEditorLocalizations({language, ""});
}

TEST(StudioExportModal, StartsAtZipEachTimeItOpensAndItsActionChangesNothing) {
  ModalWindow window;
  showStudioExportModal(*window.page, textsIn("en"));
  window.settle();
  EXPECT_TRUE(window.shows("Export project"));
  EXPECT_TRUE(window.shows("Download as ZIP"));
  const quillon::Rect card = qt::globalRect(*qt::elementsOf<editor_ui::TovikButton>(window.root()).at(0));
  EXPECT_GT(card.width(), 0);

  // Pressing the action neither closes the dialog nor changes its title, which the next check
  // reads.
  window.tapText("Download ZIP");
  EXPECT_TRUE(window.shows("Download as ZIP"));
  window.tapText("Figma");
  EXPECT_TRUE(window.shows("Sync to Figma"));
  EXPECT_FALSE(window.shows("Download as ZIP"));
  window.tapText("Cancel");
  EXPECT_FALSE(window.shows("Export project"));

  // The dialog was cancelled while Figma was chosen, so finding the ZIP title again shows that the
  // choice is not carried over between openings.
  showStudioExportModal(*window.page, textsIn("en"));
  window.settle();
  EXPECT_TRUE(window.shows("Download as ZIP"));
  window.host.tap({5, 5});  // the dimmed backdrop closes it
  window.settle();
  EXPECT_FALSE(window.shows("Export project"));
}

TEST(StudioExportModal, RussianKeepsTheProductNamesOfItsCards) {
  ModalWindow window;
  showStudioExportModal(*window.page, textsIn("ru"));
  window.settle();
  EXPECT_TRUE(window.shows("Экспорт проекта"));
  EXPECT_TRUE(window.shows("ZIP"));
  EXPECT_TRUE(window.shows("Figma"));
  EXPECT_TRUE(window.shows("Спека для разработчиков"));
  window.tapText("Deploy");
  // Kept in a variable because texts() builds a new vector at each call, and begin and end must
  // come from the same one.
  const auto shown = window.texts();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), std::string("Deploy")), 2);  // card and title
  EXPECT_TRUE(window.shows("Подключить провайдер"));
  EXPECT_TRUE(window.shows("Отмена"));
}

TEST(StudioSkillsModal, ListsTheInstalledSkillsAndClosesFromItsButton) {
  ModalWindow window;
  showStudioSkillsModal(*window.page, textsIn("ru"));
  window.settle();
  // The skill descriptions are expected in English even under the Russian texts, while the
  // headings are translated.
  for (const char* text : {"Скиллы и плагины", "Установленные", "Unsplash", "Stock photos in one click",
                           "Figma Sync", "Webflow Export", "Notion", "Import content from Notion"})
    EXPECT_TRUE(window.shows(text)) << text;
  EXPECT_TRUE(window.shows("Больше скиллов скоро появится в маркетплейсе."));
  // Saves a picture of the open dialog for a person to look at; nothing compares it. It has to be
  // taken before the tap that closes the dialog.
  window.host.frame().writePng(std::string(::testing::TempDir()) + "/studio_skills_modal.png");
  window.tapText("\u2715");
  EXPECT_FALSE(window.shows("Unsplash"));
}

}  // namespace studio_modals_test
}  // namespace tovik::editor
