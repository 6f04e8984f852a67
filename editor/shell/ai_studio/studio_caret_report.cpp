/*
 * Builds the report from a null file outwards: the caret fields are added only when a linked
 * editor has an active file with a path, so a reader must expect them to be absent.
 */
#include "editor/shell/ai_studio/studio_caret_report.h"

#include "base/json/json.h"
#include "editor/shell/ai_studio/studio_code_pane.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "quillon/views/binding.h"

namespace tovik::editor {

std::string studioCaretReport(const StudioCodeEditorLink& link) {
  base::Json report = base::Json::object();
  report["activeFile"] = nullptr;
  if (link.view) {
    if (std::shared_ptr<OpenFileState> file = link.view->activeFile(); file && !file->path.empty()) {
      const DocPosition caret = file->document->cursor();
      report["activeFile"] = file->path;
      report["line"] = caret.line + 1;
      report["column"] = caret.column + 1;
      report["text"] = file->document->lineAt(caret.line);
    }
  }
  quillon::WidgetsQuillonBinding* binding = quillon::WidgetsQuillonBinding::instance();
  report["scheduled"] = binding && binding->scheduler().hasScheduledFrame();
  return report.dump();
}

}  // namespace tovik::editor
