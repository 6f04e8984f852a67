/*
 * Gathers the state of the shell model, the code editor and the diagnostics hub into one JSON
 * object and returns it as text. Shell keys need a model, and caret and geometry keys need an
 * editor with a named file, so a reader must allow for missing keys. Positions counted from 0
 * inside become 1-based on the way out.
 */
#include "editor/plugin/widgets/ai_studio/studio_state_report.h"

#include <cmath>

#include "analysis/diagnostics/tovik_issue.h"
#include "base/json/json.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/plugin/widgets/ai_studio/studio_code_pane.h"
#include "editor/plugin/widgets/editor_shell/studio_shell_model.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_measurer.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "quillon/focus/focus_node.h"
#include "quillon/panes/pane_controller.h"
#include "quillon/rendering/render_box.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/views/binding.h"

namespace tovik::editor {

std::string studioStateReport(const StudioShellModel* model, const DiagnosticsHub& hub,
                              const StudioCodeEditorLink& link) {
  base::Json report = base::Json::object();
  report["shell"] = model != nullptr;
  if (model) {
    report["mode"] = studioModeStoredText(model->mode());
    report["quickOpen"] = model->quickOpenShown();
    report["problemsShown"] = model->problemsShown()->value();
    // Indexed by the enum's integer value, so the order must match StudioToolPane and a new tool
    // needs its name at the same place.
    static constexpr const char* kToolNames[] = {"none", "findInFiles", "terminal", "outline"};
    report["toolPane"] = kToolNames[static_cast<int>(model->toolPane()->value())];
    report["notice"] = model->notice() ? base::Json(*model->notice()) : base::Json(nullptr);
    // The main row's pane sizes as the dividers left them (pixels or shares).
    base::Json panes = base::Json::object();
    // Hidden panes are left out, so a missing id means not visible, not a size of zero.
    for (const quillon::PaneEntry& entry : model->mainPanes()->entries())
      if (entry.visible) panes[entry.id] = entry.size.value;
    report["panes"] = std::move(panes);
  }
  // Both keys are set up front so that they exist, as null, even with no editor on screen.
  report["activeFile"] = nullptr;
  report["dialog"] = nullptr;
  if (link.view) {
    // An open file with an empty path counts as no file, and activeFile stays null.
    if (std::shared_ptr<OpenFileState> file = link.view->activeFile(); file && !file->path.empty()) {
      report["activeFile"] = file->path;
      const DocPosition caret = file->document->cursor();
      report["caret"] = {{"line", caret.line + 1}, {"column", caret.column + 1}};
      report["dirty"] = file->document->dirty();
      const quillon::ScrollController& scroll = link.view->verticalScroll();
      const double lineHeight = link.view->measurer().lineHeight();
      if (scroll.hasClients() && lineHeight > 0)
        report["topLine"] = static_cast<long>(std::floor(scroll.offset() / lineHeight)) + 1;
      // How many columns of code the editor's width shows, past its gutter.
      auto* box = dynamic_cast<quillon::RenderBox*>(link.view->context().findRenderObject());
      const double column = link.view->measurer().columnWidth();
      // Size and position need a finished layout, so before that both codeColumns and codeBox are
      // absent. A width of 850 with a gutter of 50 and columns 8 wide gives 100 code columns.
      if (box && box->hasSize() && column > 0) {
        report["codeColumns"] =
            static_cast<long>(std::floor((box->size().width - link.view->gutterWidth()) / column));
        // Where the editor is in the window, for scripts that scroll or click it.
        const quillon::Offset origin = box->localToGlobal({0, 0});
        report["codeBox"] = {
            {"x", origin.dx}, {"y", origin.dy}, {"w", box->size().width}, {"h", box->size().height}};
      }
    }
    // Stands outside the file check, so a dialog is reported even when no file is open.
    if (const std::optional<std::string>& title = link.view->shownDialogTitle()) report["dialog"] = *title;
  }
  // Starts as an array, so a hub with no issues reports an empty list and not null.
  base::Json problems = base::Json::array();
  for (const analysis::TovikIssue& issue : hub.all()) {
    problems.push_back({{"file", issue.key},
                        {"line", issue.range.start.line + 1},
                        {"severity", std::string(analysis::severityName(issue.severity))},
                        {"message", issue.message}});
  }
  report["problems"] = std::move(problems);
  // With no binding the key is missing; with a binding but nothing focused it is "-".
  if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
    quillon::FocusNode* focus = binding->focusManager().primaryFocus();
    report["focus"] = focus ? focus->debugLabel : "-";
  }
  return report.dump();
}

}  // namespace tovik::editor
