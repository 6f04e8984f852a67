/*
 * Builds the plain parts that surround the editor's text: a tab strip, the open input bars, a
 * status line and a welcome page. State is read from the given view at the time of the call and
 * nothing is kept between calls, so a change shows only when the parts are built again. Taps and
 * submitted text go back through callbacks that hold the view, its editor state or the tabs
 * controller by address, so these have to outlive the built views.
 */
#include "editor/widgets/code_editor/view/code_editor_chrome.h"

#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/view/editor_search_bar.h"
#include "editor/widgets/code_editor/view/code_editor_status_bar.h"
#include "editor/widgets/code_editor/view/welcome_page.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {

quillon::ViewRef codeEditorPlainTabsBar(quillon::BuildContext& context, CodeEditorView& view) {
  EditorTabsController* tabs = view.tabs();
  // A missing controller and an empty one both give null, so the caller has to cope with a null
  // view here instead of an empty strip.
  if (!tabs || tabs->isEmpty()) return nullptr;
  const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
  quillon::ViewList row;
  const std::vector<EditorTabsController::TabPtr> list = tabs->tabs();
  for (int index = 0; index < int(list.size()); ++index) {
    const bool active = index == tabs->activeIndex();
    quillon::TextStyle style;
    style.fontSize = 12;
    style.color = quillon::Color(active ? colors.textPrimary : colors.textMuted);
    auto title = std::make_shared<quillon::GestureDetector>(quillon::makeView<quillon::Text>(
        (list[std::size_t(index)]->isDirty ? "● " : "") + list[std::size_t(index)]->title, style));
    title->behavior = quillon::HitTestBehavior::opaque;
    // The callback keeps the tab's position, not the tab, so it holds only for the order the strip
    // was built from.
    title->onTap = [tabs, index] { tabs->setActive(index); };
    auto close = std::make_shared<quillon::GestureDetector>(quillon::makeView<quillon::Text>("×", style));
    close->behavior = quillon::HitTestBehavior::opaque;
    // Closing goes through the editor and not straight to the controller. It is only a request,
    // and its result is dropped here.
    close->onTap = [&view, index] { (void)view.editor().requestCloseTab(index); };
    row.push_back(quillon::makeView<quillon::ColoredBox>(
        quillon::Color(active ? colors.backgroundActive : colors.backgroundSurface),
        quillon::makeView<quillon::Padding>(
            quillon::EdgeInsets::fromLTRB(10, 0, 6, 0),
            quillon::makeView<quillon::Row>(
                quillon::ViewList{title, quillon::makeView<quillon::SizedBox>(6.0, std::nullopt), close}))));
  }
  // Stretching across the row gives each tab's coloured box the full height of 30 instead of the
  // height of its text.
  quillon::FlexConfig stretch;
  stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  return quillon::makeView<quillon::SizedBox>(
      std::nullopt, 30.0,
      quillon::makeView<quillon::ColoredBox>(quillon::Color(colors.backgroundSurface),
                                             quillon::makeView<quillon::Row>(std::move(row), stretch)));
}

quillon::ViewRef codeEditorBars(quillon::BuildContext&, CodeEditorView& view) {
  quillon::ViewList bars;
  CodeEditorWidgetState& editor = view.editor();
  if (editor.searchOpen() && editor.searchBar())
    bars.push_back(quillon::makeView<EditorSearchBar>(*editor.searchBar(), [&editor] { editor.closeSearch(); }));
  if (editor.goToLineOpen()) {
    // Go-to-line may be open only while a file is active, since the document is read from that
    // file.
    const std::shared_ptr<EditorDocument>& document = view.activeFile()->document;
    bars.push_back(quillon::makeView<GoToLineBar>(
        document->cursor().line + 1, document->lineCount(),
        [&editor](const std::string& text) { editor.submitGoToLine(text); }, [&editor] { editor.closeGoToLine(); }));
  }
  if (bars.empty()) return nullptr;
  return quillon::makeView<quillon::Column>(std::move(bars));
}

quillon::ViewRef codeEditorPlainStatusBar(quillon::BuildContext&, CodeEditorView& view) {
  // Needs an active file as well; the status bar then shares ownership of its document.
  return quillon::makeView<CodeEditorStatusBar>(view.activeFile()->document, view.view().config.context.diagnosticsHub,
                                                view.view().config.onProblemsTap);
}

quillon::ViewRef codeEditorPlainWelcome(quillon::BuildContext&) { return quillon::makeView<WelcomePage>(); }

}  // namespace tovik::editor
