/*
 * Renders the complete code editor widget in a headless host and examines the pixels. One test
 * compares a document with folding, selections, bracket marks and search hits to a stored picture;
 * the other narrows the window and looks for paint past the editor's edge. Both hand the widget a
 * document and tabs through its config and get the view back through onViewCreated, which has run
 * once the first pump is over. They stop the caret's blinking before the frames they examine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analysis/metadata/builder_registry.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/cursor_blink.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/fold_state.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "render/tests/picture_compare.h"

namespace tovik::editor {
namespace code_editor_view_picture_test {

// Declares only the builders the test document uses, except "Bogus", which is left out and so is a
// name the registry does not know.
constexpr const char* kPictureVocabulary =
    "Builder Column type: multiWidget\n"
    "Builder Row type: multiWidget\n"
    "Builder Text\n"
    "  Param text orvoType: \"String\"\n"
    "Builder Padding\n"
    "  Param all orvoType: \"double\"\n";

TEST(CodeEditorViewPicture, AHighlightedDocumentWithItsDecorationsMatchesTheReviewedPicture) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  auto registry = std::make_shared<const analysis::BuilderRegistry>(analysis::BuilderRegistry::fromTovik(kPictureVocabulary));
  auto doc = EditorDocument::create({nullptr, AnalysisProviders{[registry] { return registry; }, nullptr, nullptr, nullptr}, {}});
  doc->setText(
      "Column\n"
      "  Row\n"
      "    Text text: \"Hello\"\n"
      "    Padding(all: 8)\n"
      "      Text text: \"World\"\n"
      "  Row\n"
      "    Text text: \"folded\"\n"
      "    Text text: \"away\"\n"
      "  Bogus\n"
      "  Text text: \"Hello again\"");
  // Analysed here directly, before the widget is built, so the result does not depend on when a
  // scheduled analysis would run.
  doc->analyzeNow();
  EditorTabsController tabs;
  tabs.openFile("/p/main.tovik");

  // Filled in by onViewCreated during the first pump and null until then, hence the assertion
  // before it is used.
  CodeEditorView* view = nullptr;
  CodeEditorWidgetConfig config;
  config.context.activeDocument = [doc] { return doc; };
  config.context.tabs = &tabs;
  config.onViewCreated = [&view](CodeEditorView& created) { view = &created; };
  quillon::HeadlessHost host({560, 300});
  host.setRootView(quillon::makeView<quillon::Theme>(
      project::TovikEditorTheme::dark().toThemeData(),
      quillon::makeView<editor_ui::EditorLocalizationsScope>(editor_ui::lookupEditorLocalizations(quillon::Locale("en")),
                                                             quillon::makeView<CodeEditorWidget>(std::move(config)))));
  host.pump();
  ASSERT_NE(view, nullptr);
  // The caret would otherwise be in the picture or not depending on the blink phase.
  view->cursorBlink().stop();

  view->activeFile()->foldState->toggleFold(5, doc->lines());
  // The caret after ')' marks both brackets; a selection over "World"; a search hit on "Hello again".
  doc->setCursors({{{3, 19}, {3, 19}}, {{4, 23}, {4, 18}}});
  view->editor().onSearchChanged({{2, 15, 20}, {9, 14, 19}});
  view->editor().onCurrentMatchChanged(1);
  host.pump();

  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/code_editor_view.png"));
}

// Rows keep the layout of the widest pane they were shown in; once the pane narrows, nothing of
// them shows past its edge, over what lies beside it.
TEST(CodeEditorViewPicture, ANarrowedEditorPaintsNothingPastItsEdge) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  auto doc = EditorDocument::create();
  std::string text;
  // With 80 letters in its string, a line is meant to be far wider than the pane, so a row has
  // something to spill over the edge.
  for (int line = 0; line < 12; ++line) text += "Text text: \"" + std::string(80, 'x') + "\"\n";
  doc->setText(text);
  EditorTabsController tabs;
  tabs.openFile("/p/notes.txt");
  CodeEditorView* view = nullptr;
  CodeEditorWidgetConfig config;
  config.context.activeDocument = [doc] { return doc; };
  config.context.tabs = &tabs;
  config.onViewCreated = [&view](CodeEditorView& created) { view = &created; };
  // A full green that stands for the neighbour; a pixel of another colour in its strip counts as
  // painted over.
  constexpr std::uint32_t kBeside = 0xFF00FF00;
  quillon::HeadlessHost host({560, 300});
  // The stack lays the editor over the green strip. The editor's Row ends in an empty box as wide
  // as the strip, 100, so the editor's pane stops where the green begins and nothing is meant to
  // cover it. Both are laid out from the window's size, so the strip follows the right edge when
  // the window is resized.
  host.setRootView(quillon::makeView<quillon::Theme>(
      project::TovikEditorTheme::dark().toThemeData(),
      quillon::makeView<editor_ui::EditorLocalizationsScope>(
          editor_ui::lookupEditorLocalizations(quillon::Locale("en")),
          // The neighbour is painted first, so that anything the editor paints past its edge covers it.
          quillon::makeView<quillon::Stack>(
              quillon::ViewList{
                  quillon::Positioned::fill(quillon::makeView<quillon::Align>(
                      quillon::Alignment::centerRight(),
                      quillon::makeView<quillon::SizedBox>(100.0, 300.0,
                                                           quillon::makeView<quillon::ColoredBox>(quillon::Color(kBeside))))),
                  quillon::Positioned::fill(quillon::makeView<quillon::Row>(quillon::ViewList{
                      quillon::makeView<quillon::Expanded>(quillon::makeView<CodeEditorWidget>(std::move(config))),
                      quillon::makeView<quillon::SizedBox>(100.0, 300.0)}))},
              quillon::AlignmentDirectional::topStart(), quillon::StackFit::expand))));
  // Lays the rows out at the full window width of 560 first, which leaves the editor 460.
  host.pump();
  ASSERT_NE(view, nullptr);
  view->cursorBlink().stop();
  doc->setCursor({1, 4});
  host.pump();
  // The editor gets 320, 400 and 280 here, each less than the 460 it began with. Going narrower,
  // wider and narrower again covers growing back as well as shrinking.
  for (const double width : {420.0, 500.0, 380.0}) {
    host.resize({width, 300}, 1.0);
    host.pump();
    const quillon::Image& frame = host.frame();
    // Counts the pixels in the rightmost 100 columns that are not the neighbour's green, for a
    // width of 420 those from x 320 to 419. One is enough to fail.
    int painted = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = int(width) - 100; x < int(width); ++x) painted += frame.pixelAt(x, y) != quillon::Color(kBeside);
    EXPECT_EQ(painted, 0) << width;
  }
}

}  // namespace code_editor_view_picture_test
}  // namespace tovik::editor
