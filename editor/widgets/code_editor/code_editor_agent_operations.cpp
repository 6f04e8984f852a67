// What agents and the studio ask of the editor without the keyboard: navigation, the
// report of the active document, agents' writes and editor commands.
#include <stdexcept>

#include "analysis/parser/analysis_result.h"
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

template <typename Reached>
agent_tools::CodeNavigation<Reached> outside(const std::string& path) {
  return agent_tools::CodeNavigation<Reached>::refused("path is outside the project: " + path);
}

}  // namespace

// Parameters are taken by value because the coroutine still reads them after it has been
// suspended. The checks run from cheap to costly: empty path, project bounds, existence, then the
// opening itself.
base::Future<agent_tools::CodeNavigation<agent_tools::OpenedTab>> CodeEditorWidgetState::openTab(std::string path, std::optional<int> line) {
  using Answer = agent_tools::CodeNavigation<agent_tools::OpenedTab>;
  // Taken before the first suspension, while the editor surely exists; afterwards the token can be
  // asked without touching the editor.
  const base::LifetimeToken alive = alive_.token();
  if (path.empty()) co_return Answer::refused("path is required");
  const std::string resolved = resolveProjectPath(path);
  if (!insideProject(resolved)) co_return outside<agent_tools::OpenedTab>(path);
  if (context_.fileSystem == nullptr || !co_await context_.fileSystem->exists(resolved))
    co_return Answer::refused("file not found: " + path);
  // The editor's own answer: a file it refuses (not text, unreadable) is not reported opened.
  const OpenRefusal refusal = co_await openFileAtLine(resolved, line.value_or(0));
  // Comes before the refusal and before document(), because a member must not be read once the
  // editor has ended.
  if (alive.ended()) co_return Answer::refused("editor disposed");
  if (refusal) co_return Answer::refused(*refusal);
  co_return Answer::to({resolved, document()->cursor().line + 1});
}

// A path wins over an index when both are given. Either way the tab is made active first and the
// document is switched after it, and a refused switch becomes the answer.
base::Future<agent_tools::CodeNavigation<agent_tools::ReachedPath>> CodeEditorWidgetState::focusTab(agent_tools::TabChoice tab) {
  using Answer = agent_tools::CodeNavigation<agent_tools::ReachedPath>;
  if (context_.tabs == nullptr) co_return Answer::refused("path or index is required");
  if (tab.path) {
    const std::string resolved = resolveProjectPath(*tab.path);
    if (!insideProject(resolved)) co_return outside<agent_tools::ReachedPath>(*tab.path);
    const int found = codeEditorTabIndex(*context_.tabs, resolved);
    if (found < 0) co_return Answer::refused("tab not open: " + *tab.path);
    context_.tabs->setActive(found);
    if (const OpenRefusal refusal = co_await switchTo(resolved, true)) co_return Answer::refused(*refusal);
    co_return Answer::to({resolved});
  }
  if (!tab.index) co_return Answer::refused("path or index is required");
  // This is a copy of the list, so the index checked below still names the same entry after
  // setActive().
  const auto tabs = context_.tabs->tabs();
  if (*tab.index < 0 || *tab.index >= static_cast<int>(tabs.size())) co_return Answer::refused("index out of range");
  context_.tabs->setActive(*tab.index);
  const std::string tabPath = tabs[static_cast<std::size_t>(*tab.index)]->path;
  if (const OpenRefusal refusal = co_await switchTo(tabPath, false)) co_return Answer::refused(*refusal);
  co_return Answer::to({tabPath});
}

// A missing or empty path means the active tab. The answer carries the resolved path, while
// refusals repeat the path as the caller wrote it.
agent_tools::CodeNavigation<agent_tools::ReachedPath> CodeEditorWidgetState::closeTab(std::optional<std::string> path) {
  using Answer = agent_tools::CodeNavigation<agent_tools::ReachedPath>;
  if (context_.tabs == nullptr) return Answer::refused("no active tab");
  std::string target;
  if (path && !path->empty()) {
    target = resolveProjectPath(*path);
    if (!insideProject(target)) return outside<agent_tools::ReachedPath>(*path);
    // Without this lookup, a path with no tab would be answered as closed.
    if (codeEditorTabIndex(*context_.tabs, target) < 0) return Answer::refused("tab not open: " + *path);
  } else {
    const std::optional<std::string> active = codeEditorActiveTabPath(*context_.tabs);
    if (!active) return Answer::refused("no active tab");
    target = *active;
  }
  context_.tabs->closeByPath(target);
  return Answer::to({target});
}

agent_tools::CodeNavigation<agent_tools::ReachedLine> CodeEditorWidgetState::moveToLine(int line) {
  handleGoToLine(line);
  return agent_tools::CodeNavigation<agent_tools::ReachedLine>::to({document()->cursor().line + 1});
}

// Lines count from one and columns from zero. A request without a path, or with the path of the
// shown document, selects in that document without opening anything.
base::Future<agent_tools::CodeNavigation<agent_tools::SelectedCode>> CodeEditorWidgetState::selectCode(agent_tools::CodeSelectionRequest request) {
  using Answer = agent_tools::CodeNavigation<agent_tools::SelectedCode>;
  const base::LifetimeToken alive = alive_.token();
  if (request.path && !request.path->empty()) {
    const std::string resolved = resolveProjectPath(*request.path);
    if (!insideProject(resolved)) co_return outside<agent_tools::SelectedCode>(*request.path);
    const std::shared_ptr<EditorDocument> current = document();
    if (!current || current->path() != resolved) {
      if (context_.fileSystem == nullptr || !co_await context_.fileSystem->exists(resolved))
        co_return Answer::refused("file not found: " + *request.path);
      const OpenRefusal refusal = co_await openFileAtLine(resolved, 0);
      if (alive.ended()) co_return Answer::refused("editor disposed");
      if (refusal) co_return Answer::refused(*refusal);
    }
  }
  // Checked after the opening, so a request that names a file but no lines still shows the file
  // before it is refused.
  if (!request.startLine || !request.endLine) co_return Answer::refused("startLine and endLine are required");
  const std::shared_ptr<EditorDocument> doc = document();
  const int last = doc->lineCount() - 1;
  // Lines out of range are pulled to the nearest one. In a document of 10 lines, startLine 0 gives
  // index 0 and endLine 50 gives index 9.
  const int first = std::clamp(*request.startLine - 1, 0, last);
  const int final = std::clamp(*request.endLine - 1, 0, last);
  const int firstLength = lineLength(doc->lineAt(first));
  const int finalLength = lineLength(doc->lineAt(final));
  // Each column is limited by the length of its own line. Left out, they select from the start of
  // the first line to the end of the last: on a final line of 12 columns, a missing endColumn
  // gives 12.
  const int startCol = std::clamp(request.startColumn.value_or(0), 0, firstLength);
  const int endCol = std::clamp(request.endColumn.value_or(finalLength), 0, finalLength);
  doc->setSelection({{first, startCol}, {final, endCol}});
  if (context_.ensureCursorVisible) context_.ensureCursorVisible();
  co_return Answer::to({doc->selectedText()});
}

namespace {

std::optional<agent_tools::CodeSelectionSpan> selectionSpan(const EditorDocument& doc) {
  if (!doc.hasSelection()) return std::nullopt;
  const DocSelection selection = doc.selection();
  return agent_tools::CodeSelectionSpan{selection.first().line + 1, selection.first().column,
                                        selection.last().line + 1, selection.last().column, doc.selectedText()};
}

}  // namespace

// A document without a path gives no spot, since there is no file an agent could be pointed to.
std::optional<agent_tools::ActiveCodeSpot> CodeEditorWidgetState::activeSpot() const {
  const std::shared_ptr<EditorDocument> doc = document();
  if (!doc || !doc->path()) return std::nullopt;
  return agent_tools::ActiveCodeSpot{*doc->path(), selectionSpan(*doc)};
}

// The active file and the open tabs are filled in separately. With no shown document, or one
// without a path, activeFile stays unset while the tabs are still listed.
agent_tools::CodeEditorReport CodeEditorWidgetState::report() const {
  agent_tools::CodeEditorReport report;
  if (const std::shared_ptr<EditorDocument> doc = document(); doc && doc->path()) {
    agent_tools::ActiveCodeDocument file;
    file.path = *doc->path();
    file.content = doc->text();
    file.cursor = {doc->cursor().line + 1, doc->cursor().column};
    file.selection = selectionSpan(*doc);
    // Diagnostics are added only once the document has an analysis result.
    if (const auto result = doc->analysisResult())
      file.diagnostics = agentDiagnosticLines(result->diagnostics, *doc->path());
    report.activeFile = std::move(file);
  }
  if (context_.tabs != nullptr)
    for (const auto& tab : context_.tabs->tabs()) report.openFiles.push_back(tab->path);
  return report;
}

// Failures are thrown here, unlike the navigation calls, which answer with a refusal. An open
// document takes the text through its buffer and is flushed; a file that is not open is written
// straight to the file system.
base::Future<void> CodeEditorWidgetState::handleApplyDiff(std::string path, std::string text) {
  const std::string resolved = resolveProjectPath(path);
  if (!insideProject(resolved)) throw std::runtime_error("path is outside the project: " + path);
  if (context_.scheduleSweep) context_.scheduleSweep();
  const auto state = context_.openDocuments != nullptr ? context_.openDocuments->stateOf(resolved) : nullptr;
  if (state) {
    // The buffer is changed first and the file follows from it. Writing only the file would leave
    // the open document holding the old text.
    state->document->setText(text);
    const bool written = co_await state->document->flushAutosave();
    // False alone is no failure, because a flush answers true only when it wrote something itself.
    // If the text was already saved, the flush gives false but the document is clean and without
    // an error, and the call succeeds. Only a document left dirty or holding a save error means
    // the text did not get through.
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

// Maps command names to actions; an unknown name does nothing.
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
  // The commands above work without a shown document, or deal with its absence themselves. Those
  // below edit the text and need one, so a new editing command belongs after this check.
  if (!doc) return;
  if (name == "toggleComment") doc->toggleComment();
  if (name == "deleteLine") doc->deleteLine();
  if (name == "duplicateLine") doc->duplicateLine();
  if (name == "indentLines") doc->indentLines();
  if (name == "dedentLines") doc->dedentLines();
}

}  // namespace tovik::editor
