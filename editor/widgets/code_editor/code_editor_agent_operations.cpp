// What agents and the studio ask of the editor without the keyboard: navigation, the
// active-editor report, agents' writes and editor commands.
#include <stdexcept>

#include "analysis/parser/analysis_result.h"
#include "base/json/json.h"
#include "editor/core/diagnostics/agent_diagnostic_lines.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/widgets/code_editor/code_editor_tab_lookup.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_text_utilities.h"
#include "editor/widgets/code_editor/open_documents.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"

namespace tovik::editor {

namespace {

base::Json agentError(const std::string& message) { return base::Json{{"error", message}}; }

base::Json agentOutside(const std::string& path) { return agentError("path is outside the project: " + path); }

// A number the agent sent, truncated; none when absent or null.
std::optional<int> agentNumber(const base::Json& args, const char* key) {
  const auto it = args.find(key);
  if (it == args.end() || it->is_null()) return std::nullopt;
  if (!it->is_number()) throw std::invalid_argument(std::string(key) + " must be a number");
  return static_cast<int>(it->get<double>());
}

std::optional<std::string> agentText(const base::Json& args, const char* key) {
  const auto it = args.find(key);
  if (it == args.end() || it->is_null()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

base::Future<base::Json> CodeEditorWidgetState::handleNav(std::string op, base::Json args) {
  const base::LifetimeToken alive = alive_.token();
  if (op == "open_tab") {
    const std::optional<std::string> path = agentText(args, "path");
    if (!path || path->empty()) co_return agentError("path is required");
    const std::optional<int> line = agentNumber(args, "line");
    const std::string resolved = resolveProjectPath(*path);
    if (!insideProject(resolved)) co_return agentOutside(*path);
    if (context_.fileSystem == nullptr || !co_await context_.fileSystem->exists(resolved)) {
      co_return agentError("file not found: " + *path);
    }
    co_await openFileAtLine(resolved, line.value_or(0));
    if (alive.ended()) co_return agentError("editor disposed");
    co_return base::Json{{"path", resolved}, {"activeLine", document()->cursor().line + 1}};
  }
  if (op == "focus_tab") co_return co_await focusTab(std::move(args));
  if (op == "close_tab") co_return closeTabFor(args);
  if (op == "goto_line") {
    const std::optional<int> line = agentNumber(args, "line");
    if (!line) co_return agentError("line is required");
    handleGoToLine(*line);
    co_return base::Json{{"line", document()->cursor().line + 1}};
  }
  if (op == "set_code_selection") co_return co_await setCodeSelection(std::move(args));
  co_return agentError("unknown op: " + op);
}

base::Future<base::Json> CodeEditorWidgetState::focusTab(base::Json args) {
  const std::optional<std::string> path = agentText(args, "path");
  const std::optional<int> index = agentNumber(args, "index");
  if (context_.tabs == nullptr) co_return agentError("path or index is required");
  if (path) {
    const std::string resolved = resolveProjectPath(*path);
    if (!insideProject(resolved)) co_return agentOutside(*path);
    const int found = codeEditorTabIndex(*context_.tabs, resolved);
    if (found < 0) co_return agentError("tab not open: " + *path);
    context_.tabs->setActive(found);
    co_await switchTo(resolved, true);
    co_return base::Json{{"path", resolved}};
  }
  if (!index) co_return agentError("path or index is required");
  const auto tabs = context_.tabs->tabs();
  if (*index < 0 || *index >= static_cast<int>(tabs.size())) co_return agentError("index out of range");
  context_.tabs->setActive(*index);
  const std::string tabPath = tabs[static_cast<std::size_t>(*index)]->path;
  co_await switchTo(tabPath, false);
  co_return base::Json{{"path", tabPath}};
}

base::Json CodeEditorWidgetState::closeTabFor(const base::Json& args) {
  const std::optional<std::string> path = agentText(args, "path");
  if (context_.tabs == nullptr) return agentError("no active tab");
  std::string target;
  if (path && !path->empty()) {
    target = resolveProjectPath(*path);
    if (!insideProject(target)) return agentOutside(*path);
    if (codeEditorTabIndex(*context_.tabs, target) < 0) return agentError("tab not open: " + *path);
  } else {
    const std::optional<std::string> active = codeEditorActiveTabPath(*context_.tabs);
    if (!active) return agentError("no active tab");
    target = *active;
  }
  context_.tabs->closeByPath(target);
  return base::Json{{"closed", base::Json::array({target})}};
}

base::Future<base::Json> CodeEditorWidgetState::setCodeSelection(base::Json args) {
  const base::LifetimeToken alive = alive_.token();
  const std::optional<std::string> path = agentText(args, "path");
  if (path && !path->empty()) {
    const std::string resolved = resolveProjectPath(*path);
    if (!insideProject(resolved)) co_return agentOutside(*path);
    const std::shared_ptr<EditorDocument> current = document();
    if (!current || current->path() != resolved) {
      if (context_.fileSystem == nullptr || !co_await context_.fileSystem->exists(resolved)) {
        co_return agentError("file not found: " + *path);
      }
      co_await openFileAtLine(resolved, 0);
      if (alive.ended()) co_return agentError("editor disposed");
    }
  }
  const std::optional<int> startLine = agentNumber(args, "startLine");
  const std::optional<int> endLine = agentNumber(args, "endLine");
  if (!startLine || !endLine) co_return agentError("startLine and endLine are required");
  const std::shared_ptr<EditorDocument> doc = document();
  const int last = doc->lineCount() - 1;
  const int first = std::clamp(*startLine - 1, 0, last);
  const int final = std::clamp(*endLine - 1, 0, last);
  const int firstLength = lineLength(doc->lineAt(first));
  const int finalLength = lineLength(doc->lineAt(final));
  const int startCol = std::clamp(agentNumber(args, "startCol").value_or(0), 0, firstLength);
  const int endCol = std::clamp(agentNumber(args, "endCol").value_or(finalLength), 0, finalLength);
  doc->setSelection({{first, startCol}, {final, endCol}});
  if (context_.ensureCursorVisible) context_.ensureCursorVisible();
  co_return base::Json{{"selectedText", doc->selectedText()}};
}

base::Json CodeEditorWidgetState::handleGetActiveEditor() const {
  base::Json report = base::Json::object();
  const std::shared_ptr<EditorDocument> doc = document();
  if (!doc || !doc->path()) {
    report["activeFile"] = nullptr;
  } else {
    base::Json file = base::Json::object();
    file["path"] = *doc->path();
    file["content"] = doc->text();
    file["cursor"] = {{"line", doc->cursor().line + 1}, {"column", doc->cursor().column}};
    if (doc->hasSelection()) {
      const DocSelection selection = doc->selection();
      file["selection"] = {{"startLine", selection.first().line + 1},
                           {"startColumn", selection.first().column},
                           {"endLine", selection.last().line + 1},
                           {"endColumn", selection.last().column},
                           {"text", doc->selectedText()}};
    } else {
      file["selection"] = nullptr;
    }
    if (const auto result = doc->analysisResult()) {
      const std::vector<std::string> lines = agentDiagnosticLines(result->diagnostics, *doc->path());
      if (!lines.empty()) file["diagnostics"] = lines;
    }
    report["activeFile"] = std::move(file);
  }
  base::Json files = base::Json::array();
  if (context_.tabs != nullptr) {
    for (const auto& tab : context_.tabs->tabs()) files.push_back(tab->path);
  }
  report["openFiles"] = std::move(files);
  return report;
}

base::Future<void> CodeEditorWidgetState::handleApplyDiff(std::string path, std::string text) {
  const std::string resolved = resolveProjectPath(path);
  if (!insideProject(resolved)) throw std::runtime_error("path is outside the project: " + path);
  if (context_.scheduleSweep) context_.scheduleSweep();
  const auto state = context_.openDocuments != nullptr ? context_.openDocuments->stateOf(resolved) : nullptr;
  if (state) {
    state->document->setText(text);
    const bool written = co_await state->document->flushAutosave();
    if (!written && (state->document->dirty() || state->document->lastSaveError())) {
      throw std::runtime_error("could not write " + path);
    }
    co_return;
  }
  // Written even without a studio shell around the editor, so an agent never hears of a
  // write that did not happen.
  if (context_.fileSystem == nullptr) throw std::runtime_error("no file system to write " + path);
  co_await context_.fileSystem->writeFile(resolved, text);
}

void CodeEditorWidgetState::handleExecuteCommand(const std::string& name) {
  const std::shared_ptr<EditorDocument> doc = document();
  if (name == "openSearch") return openSearch(false);
  if (name == "openReplace") return openSearch(true);
  if (name == "findInFiles") {
    if (context_.onFindInFiles) context_.onFindInFiles();
    return;
  }
  if (name == "save") return save();
  if (name == "requestFocus") {
    if (context_.requestFocus) context_.requestFocus();
    return;
  }
  if (!doc) return;
  if (name == "toggleComment") doc->toggleComment();
  if (name == "deleteLine") doc->deleteLine();
  if (name == "duplicateLine") doc->duplicateLine();
  if (name == "indentLines") doc->indentLines();
  if (name == "dedentLines") doc->dedentLines();
}

}  // namespace tovik::editor
