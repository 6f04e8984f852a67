#pragma once

#include "quillon/views/element.h"
#include "quillon/views/view.h"

namespace tovik::editor {

class CodeEditorView;

// The plain tab strip the view shows while its host gives none: titles, a dirty mark, the
// active tab raised; a tap selects, the "×" asks to close.
quillon::ViewRef codeEditorPlainTabsBar(quillon::BuildContext& context, CodeEditorView& view);
// The search bar and the go-to-line bar while they are open; null while both are closed.
quillon::ViewRef codeEditorBars(quillon::BuildContext& context, CodeEditorView& view);
// The view's own status line and welcome page.
quillon::ViewRef codeEditorPlainStatusBar(quillon::BuildContext& context, CodeEditorView& view);
quillon::ViewRef codeEditorPlainWelcome(quillon::BuildContext& context);

}  // namespace tovik::editor
