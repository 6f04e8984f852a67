/*
 * Renders a status bar in a headless window and compares the paragraphs it draws with an expected
 * list. The bar's public fields are set directly, then the render tree is walked and its plain
 * texts gathered in tree order, so both wording and sequence are checked. Each rendering gets its
 * own loop and host, which lets a test change one bar and render it again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "editor/widgets/status_bar/status_bar_widget.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace status_bar_widget_test {

// A paragraph is recorded before its children are visited, which fixes the order the expected
// lists rely on.
void collectStatusTexts(quillon::RenderObject& node, std::vector<std::string>& into) {
  if (auto* paragraph = dynamic_cast<quillon::RenderParagraph*>(&node)) into.push_back(paragraph->text().toPlainText());
  node.visitChildren([&](quillon::RenderObject& child) { collectStatusTexts(child, into); });
}

std::vector<std::string> statusTexts(std::shared_ptr<StatusBarWidget> bar, const std::string& locale = "en") {
  base::EventLoop loop;
  quillon::HeadlessHost host({900, 100});
  host.setRootView(quillon::makeView<editor_ui::EditorLocalizationsScope>(
      editor_ui::lookupEditorLocalizationsByName(locale),
      quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                        quillon::makeView<quillon::SizedBox>(900.0, std::nullopt, bar))));
  host.pump();
  std::vector<std::string> texts;
  collectStatusTexts(*host.binding().renderView(host.viewId()), texts);
  return texts;
}

TEST(StatusBarWidget, ShowsTheCaretFromOneAndOnlyWhatIsGiven) {
  auto bare = std::make_shared<StatusBarWidget>();
  bare->version = "1.4.0";  // no build number: no version text
  EXPECT_EQ(statusTexts(bare), (std::vector<std::string>{"Ln 1, Col 1", "TOVIK"}));

  auto full = std::make_shared<StatusBarWidget>();
  // Line and column count from zero: 9 and 4 appear as Ln 10, Col 5.
  full->line = 9;
  full->column = 4;
  full->fileName = "main.tovik";
  full->dirty = true;
  full->errorCount = 2;
  // A zero count hides both the sign and the number, so no warning text is expected.
  full->warningCount = 0;
  full->version = "1.4.0";
  full->buildNumber = "812";
  EXPECT_EQ(statusTexts(full), (std::vector<std::string>{"\u25CF main.tovik", "Ln 10, Col 5", "\u2716", "2", "TOVIK",
                                                         "Version 1.4.0 (812)"}));
  full->dirty = false;
  // Swapping the zero count to the errors checks the opposite half.
  full->errorCount = 0;
  full->warningCount = 3;
  EXPECT_EQ(statusTexts(full, "ru"), (std::vector<std::string>{"main.tovik", "Стр 10, Стб 5", "\u26A0", "3", "TOVIK",
                                                               "Версия 1.4.0 (812)"}));
}

}  // namespace status_bar_widget_test
}  // namespace tovik::editor
