/*
 * Turns the state of the studio on screen into JSON. studioStateReport asks the shell model, the
 * preview panel and the code editor view in turn, any of which may be absent, and small helpers
 * build the nested parts. addChromeSurfaces adds to a report that already exists, while
 * appendStudioProblems writes its array straight to text. Places and sizes come from the last
 * layout, so they are only as fresh as that.
 */
#include "editor/shell/ai_studio/studio_state_report.h"

#include <cmath>

#include "analysis/diagnostics/tovik_issue.h"
#include "analysis/parser/analysis_result.h"
#include "base/json/json.h"
#include "base/json/json_string.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor/core/diagnostics/agent_diagnostic_lines.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/preview/panel/preview_board_editor.h"
#include "editor/preview/panel/preview_panel_widget_state.h"
#include "editor/shell/ai_studio/studio_code_pane.h"
#include "editor/shell/editor_shell/studio_shell_model.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_measurer.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/code_editor/view/code_editor_status_bar.h"
#include "quillon/focus/focus_node.h"
#include "quillon/panes/pane_controller.h"
#include "quillon/rendering/render_box.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/views/binding.h"

namespace tovik::editor {
namespace {

base::Json paneSpan(double x, double width) {
  return {{"x", std::lround(x)}, {"width", std::lround(width)}};
}

// Where each pane was laid out, from the shell's left edge.
base::Json paneReport(const StudioShellModel& model) {
  base::Json panes = base::Json::object();
  const quillon::PaneController& main = *model.mainPanes();
  for (const quillon::PaneSpan& span : main.layout(main.lastExtent())) {
    if (span.id != "right") {
      panes[span.id] = paneSpan(span.offset, span.extent);
      continue;
    }
    // The "right" pane holds panes of its own and isn't listed itself. Their offsets count from
    // its left edge, so its offset is added: with "right" at 900 and an inner pane at 220, x is
    // 1120.
    const quillon::PaneController& right = *model.rightPanes();
    for (const quillon::PaneSpan& inner : right.layout(right.lastExtent()))
      panes[inner.id] = paneSpan(span.offset + inner.offset, inner.extent);
  }
  return panes;
}

// The code editor on screen: its place in the window and how many columns of text it shows.
base::Json codeReport(CodeEditorView& view) {
  quillon::RenderObject* object = view.context().renderObject();
  auto* box = dynamic_cast<quillon::RenderBox*>(object);
  // dynamic_cast of a null pointer gives null, so this covers a view with no render object as well
  // as one not laid out yet, whose size can't be read.
  if (!box || !box->hasSize()) return nullptr;
  const double x = box->localToGlobal({0, 0}).dx;
  const double width = box->size().width;
  const double text = width - view.gutterWidth() - CodeEditorView::kSeparatorWidth;
  // A column is one character cell of code as the editor lays it out.
  const double column = view.measurer().xFromCol(std::string(100, 'x'), 100) / 100;
  base::Json code = paneSpan(x, width);
  // Only whole columns count: 804 pixels of text at 8.4 each make 95.7, reported as 95. A zero
  // column width reports 0 instead of dividing by it.
  code["columns"] = column > 0 ? static_cast<long>(std::floor(text / column)) : 0;
  code["scrollLeft"] = view.textAreaShown() ? view.horizontalScrollOffset() : 0.0;
  // Where the first line's text starts, so a test can point at a word of it.
  code["y"] = std::lround(box->localToGlobal({0, 0}).dy);
  code["textLeft"] = std::lround(view.gutterWidth() + CodeEditorView::kSeparatorWidth);
  code["columnWidth"] = column;
  // Where the lines are drawn in the window: the text's list ends on the status bar at the pane's foot.
  const quillon::ScrollController& scroll = view.verticalScroll();
  code["lineHeight"] = view.measurer().lineHeight();
  // Without an attached list there is no position to read, so "textTop" and "scrollTop" are left
  // out.
  if (scroll.hasClients()) {
    // Worked up from the foot, so what stands above the list needs no measuring: a box at 40 and
    // 800 high, with a bar of 24 and a viewport of 700, gives 40 + 800 - 24 - 700 = 116.
    code["textTop"] = box->localToGlobal({0, 0}).dy + box->size().height - CodeEditorStatusBar::kHeight -
                      scroll.position()->metrics().viewportDimension;
    code["scrollTop"] = scroll.offset();
  }
  return code;
}

std::string studioRightTabName(RightTab tab) {
  switch (tab) {
    case RightTab::layers: return "layers";
    case RightTab::properties: return "properties";
    case RightTab::code: return "code";
    case RightTab::git: return "git";
    case RightTab::designSystem: return "designSystem";
  }
  // Reached only by a value outside the cases above. With no default case, a compiler can warn
  // when a new tab lacks a name.
  return "";
}

// What the canvas last published: its scope ("live" for the overlay over the running app, else an
// artboard id), the names and texts of its nodes and the selected id.
base::Json editSelectionReport(const EditSelectionController& selection) {
  base::Json nodes = base::Json::array();
  for (const InspectorTreeNode& node : selection.nodes()) {
    base::Json row{{"name", node.name}};
    // A node without resolved text has no "text" key, unlike the scope and selected id below,
    // which are written as null.
    if (node.resolvedText) row["text"] = *node.resolvedText;
    nodes.push_back(std::move(row));
  }
  const auto text = [](const std::optional<std::string>& value) {
    return value ? base::Json(*value) : base::Json(nullptr);
  };
  return {{"scope", text(selection.artboardId())}, {"nodes", std::move(nodes)},
          {"selectedId", text(selection.selectedId())}};
}

}  // namespace

base::Json studioStateReport(const StudioShellModel* model, const StudioCodeEditorLink& link,
                             const StudioPreviewLink* preview,
                             const std::shared_ptr<const analysis::AnalysisResult>& activeAnalysis) {
  base::Json report = base::Json::object();
  report["shell"] = model != nullptr;
  // Without a model the keys of this block are absent, not null.
  if (model) {
    report["mode"] = studioModeStoredText(model->mode());
    report["quickOpen"] = model->quickOpenShown();
    report["problemsShown"] = model->problemsShown()->value();
    report["bottomPane"] = studioBottomPaneName(model->bottomPane()->value());
    report["rightOpen"] = model->rightGroupOpen();
    report["rightTab"] = studioRightTabName(model->rightTab());
    report["filesShown"] = model->rightPanes()->isVisible("files");
    report["notice"] = model->notice() ? base::Json(*model->notice()) : base::Json(nullptr);
    report["panes"] = paneReport(*model);
  }
  // Set to null first, so that both keys are in the report even when there is no panel or no
  // selection.
  report["previewMode"] = nullptr;
  report["editSelection"] = nullptr;
  if (preview && preview->panel) {
    report["previewMode"] = preview->panel->boardEditor().editMode() ? "edit" : "live";
    if (const EditSelectionController* selection = preview->panel->editSelection())
      report["editSelection"] = editSelectionReport(*selection);
  }
  report["activeFile"] = nullptr;
  report["dialog"] = nullptr;
  if (link.view) {
    // A file with an empty path counts as no active file: "activeFile" stays null, and "caret",
    // "dirty" and "topLine" are left out.
    if (std::shared_ptr<OpenFileState> file = link.view->activeFile(); file && !file->path.empty()) {
      report["activeFile"] = file->path;
      const DocPosition caret = file->document->cursor();
      report["caret"] = {{"line", caret.line + 1}, {"column", caret.column + 1}};
      report["dirty"] = file->document->dirty();
      const quillon::ScrollController& scroll = link.view->verticalScroll();
      const double lineHeight = link.view->measurer().lineHeight();
      if (scroll.hasClients() && lineHeight > 0)
        report["topLine"] = static_cast<long>(std::floor(scroll.offset() / lineHeight)) + 1;
    }
    if (const std::optional<std::string>& title = link.view->shownDialogTitle()) report["dialog"] = *title;
    report["code"] = codeReport(*link.view);
  }
  // A model's findings in the active document's analysis, which stay out of the problems hub.
  base::Json modelFindings = base::Json::array();
  // The name analysis is now this pointer, yet analysis::Diagnostic below still finds the
  // namespace, because name lookup before :: ignores variables.
  if (const auto& analysis = activeAnalysis) {
    for (const analysis::Diagnostic& diagnostic : analysis->diagnostics) {
      if (!isMlDiagnostic(diagnostic)) continue;
      modelFindings.push_back({{"line", diagnostic.range.start.line + 1}, {"message", diagnostic.message}});
    }
  }
  report["modelFindings"] = std::move(modelFindings);
  if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
    quillon::FocusNode* focus = binding->focusManager().primaryFocus();
    // A dash means that nothing has the focus; with no binding at all the key is absent.
    report["focus"] = focus ? focus->debugLabel : "-";
  }
  return report;
}

void appendStudioProblems(std::string& out, const DiagnosticsHub& hub) {
  out += '[';
  bool first = true;
  // The closing bracket is appended right after this call, and the lambda holds references to
  // locals, so the hub has to visit its issues before forEachOrdered returns.
  hub.forEachOrdered([&out, &first](const analysis::TovikIssue& issue) {
    out += first ? "{\"file\":" : ",{\"file\":";
    first = false;
    // Values go through appendJsonString, which writes the quotes and escapes; the literals around
    // them hold just keys and punctuation.
    base::appendJsonString(out, issue.key);
    out += ",\"line\":";
    out += std::to_string(issue.range.start.line + 1);
    out += ",\"severity\":";
    base::appendJsonString(out, analysis::severityName(issue.severity));
    out += ",\"message\":";
    base::appendJsonString(out, issue.message);
    out += ",\"code\":";
    base::appendJsonString(out, analysis::wireCode(issue.code));
    out += ",\"origin\":";
    base::appendJsonString(out, issueOriginName(issue.origin));
    out += '}';
  });
  out += ']';
}

void addChromeSurfaces(base::Json& report, quillon::Element* root) {
  base::Json surfaces = base::Json::object();
  // A null root still puts an empty "surfaces" object into the report.
  if (root) {
    // The whole window, dialogs over the studio included.
    quillon::Element* top = root;
    while (top->parent()) top = top->parent();
    for (const ChromeSurfaceFacts* surface : chromeSurfacesUnder(*top))
      surfaces[surface->shownDocumentPath()] = surface->shownKind();
  }
  report["surfaces"] = std::move(surfaces);
}

}  // namespace tovik::editor
