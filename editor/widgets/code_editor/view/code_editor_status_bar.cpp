/*
 * Builds a status line whose left side describes the document and whose right side, pushed over by
 * a spacer, holds the problem counts and a fixed label. The document and the hub may each be null,
 * and the parts that depend on them then drop out. The values are read during the build and no
 * listener is set on either of them here, so new numbers appear only with the next build.
 */
#include "editor/widgets/code_editor/view/code_editor_status_bar.h"

#include <string>

#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

quillon::ViewRef statusBarText(const std::string& text) {
  quillon::TextStyle style;
  style.fontSize = 12;
  style.color = quillon::Color(0xFFFFFFFF);
  return quillon::makeView<quillon::Text>(text, style);
}

quillon::ViewRef statusBarGap(double width) { return quillon::makeView<quillon::SizedBox>(width, std::nullopt); }

}  // namespace

quillon::ViewRef CodeEditorStatusBar::build(quillon::BuildContext& context) const {
  const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::EditorLocalizations& texts = editor_ui::EditorLocalizations::of(context);
  quillon::ViewList row;
  // A document without a path shows neither a name nor the dirty mark, but still its caret.
  if (document && document->path()) {
    const std::string& path = *document->path();
    // Keeps what follows the last slash: in "src/main.cc" it is at 3, so the name starts at 4.
    // Without a slash the whole path is the name.
    const std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    row.push_back(statusBarText((document->dirty() ? "● " : "") + name));
    row.push_back(statusBarGap(16));
  }
  if (document) {
    // A count of 0 would also come this way, and front() needs an element, so the document has to
    // hold at least one cursor.
    if (document->cursorCount() < 2) {
      const DocPosition caret = document->cursors().front().position;
      row.push_back(statusBarText(texts.statusCaret(caret.line + 1, caret.column + 1)));
    } else {
      row.push_back(statusBarText(texts.statusCursors(document->cursorCount())));
    }
  }
  row.push_back(quillon::spacer());
  const int errors = hub ? hub->errorCount() : 0;
  const int warnings = hub ? hub->warningCount() : 0;
  // Each severity appears only above zero, and with both at zero the group is left out, gaps
  // included.
  if (errors > 0 || warnings > 0) {
    quillon::ViewList counts;
    if (errors > 0) {
      counts.push_back(statusBarText("⊗"));
      counts.push_back(statusBarGap(3));
      counts.push_back(statusBarText(std::to_string(errors)));
      counts.push_back(statusBarGap(8));
    }
    if (warnings > 0) {
      counts.push_back(statusBarText("⚠"));
      counts.push_back(statusBarGap(3));
      counts.push_back(statusBarText(std::to_string(warnings)));
      counts.push_back(statusBarGap(8));
    }
    quillon::ViewRef group = quillon::makeView<quillon::Row>(std::move(counts));
    // Without a callback the counts stay plain text, with no key, tap or click cursor.
    if (onProblemsTap) {
      // Keyed so that scripts find the counts on screen.
      auto tap = std::make_shared<quillon::GestureDetector>(group, quillon::makeValueKey(std::string("status-problems")));
      tap->behavior = quillon::HitTestBehavior::opaque;
      tap->onTap = onProblemsTap;
      auto region = std::make_shared<quillon::MouseRegion>(tap);
      region->cursor = quillon::SystemMouseCursor::click;
      group = region;
    }
    row.push_back(group);
  }
  row.push_back(statusBarText("TOVIK"));
  return quillon::makeView<quillon::SizedBox>(
      std::nullopt, kHeight,
      quillon::makeView<quillon::ColoredBox>(
          quillon::Color(colors.primaryPressed),
          quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(12, 0, 12, 0),
                                              quillon::makeView<quillon::Row>(std::move(row)))));
}

}  // namespace tovik::editor
