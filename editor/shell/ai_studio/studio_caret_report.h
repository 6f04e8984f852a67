#pragma once

#include <string>

namespace tovik::editor {

struct StudioCodeEditorLink;

// The code editor's caret for the debug server's "editor.caret" hook, as JSON text: the active
// file, the caret's "line" and "column" (from 1), the text of the caret's line, and whether a
// frame is still to be drawn ("scheduled"), so a script that typed a letter knows when a painted
// frame shows it. Unlike "studio.state" it costs no more with a large document's findings.
std::string studioCaretReport(const StudioCodeEditorLink& link);

}  // namespace tovik::editor
