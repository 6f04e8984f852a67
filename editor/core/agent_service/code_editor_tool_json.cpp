/*
 * Translates between the agent's JSON and the typed calls of a CodeEditorSession. Each tool
 * function reads its arguments through codeText and codeNumber, calls the editor, and passes the
 * answer to navigationJson, which writes either the result map or the refusal as an error. Missing
 * required arguments are answered with an error map, while a wrong-typed one throws.
 * codeEditorReportJson goes the other way only and describes the editor's current state.
 */
#include "editor/core/agent_service/code_editor_tool_json.h"

#include <stdexcept>

#include "base/json/json.h"
#include "agent_tools/studio/code_editor_session.h"

namespace tovik::editor {
namespace {

// A number the agent sent, truncated; none when absent or null.
std::optional<int> codeNumber(const base::Json& args, const char* key) {
  const auto it = args.find(key);
  if (it == args.end() || it->is_null()) return std::nullopt;
  if (!it->is_number()) throw std::invalid_argument(std::string(key) + " must be a number");
  return static_cast<int>(it->get<double>());
}

std::optional<std::string> codeText(const base::Json& args, const char* key) {
  const auto it = args.find(key);
  if (it == args.end() || it->is_null()) return std::nullopt;
  return it->get<std::string>();
}

template <typename Reached, typename Write>
base::Json navigationJson(const agent_tools::CodeNavigation<Reached>& navigation, Write write) {
  // A refusal is a normal answer and not an exception. The write callback runs only when there is
  // a result, so it need not test for one.
  if (!navigation.reached) return base::Json{{"error", navigation.refusal}};
  return write(*navigation.reached);
}

base::Json selectionJson(const std::optional<agent_tools::CodeSelectionSpan>& selection) {
  if (!selection) return nullptr;
  return {{"startLine", selection->startLine},
          {"startColumn", selection->startColumn},
          {"endLine", selection->endLine},
          {"endColumn", selection->endColumn},
          {"text", selection->text}};
}

}  // namespace

base::Json codeEditorReportJson(const agent_tools::CodeEditorReport& report) {
  base::Json json = base::Json::object();
  if (!report.activeFile) {
    json["activeFile"] = nullptr;
  } else {
    const agent_tools::ActiveCodeDocument& active = *report.activeFile;
    base::Json file = base::Json::object();
    file["path"] = active.path;
    file["content"] = active.content;
    file["cursor"] = {{"line", active.cursor.line}, {"column", active.cursor.column}};
    file["selection"] = selectionJson(active.selection);
    // The key is left out when there are no diagnostics, whereas selection is always present and
    // null when nothing is selected.
    if (!active.diagnostics.empty()) file["diagnostics"] = active.diagnostics;
    json["activeFile"] = std::move(file);
  }
  json["openFiles"] = report.openFiles;
  return json;
}

// The arguments are taken by value because the coroutine's frame must own them across its wait.
// The editor is only referenced and must outlive the call.
base::Future<base::Json> openTabFromTool(agent_tools::CodeEditorSession& editor, base::Json args) {
  const std::optional<std::string> path = codeText(args, "path");
  if (!path || path->empty()) co_return base::Json{{"error", "path is required"}};
  // The line is read before the editor is called, so a wrong type throws while no tab has been
  // opened yet.
  const std::optional<int> line = codeNumber(args, "line");
  co_return navigationJson(co_await editor.openTab(*path, line), [](const agent_tools::OpenedTab& tab) {
    return base::Json{{"path", tab.path}, {"activeLine", tab.activeLine}};
  });
}

base::Future<base::Json> focusTabFromTool(agent_tools::CodeEditorSession& editor, base::Json args) {
  // Neither argument is required here: both may be empty, and the editor's answer decides what
  // becomes of such a choice.
  agent_tools::TabChoice tab{codeText(args, "path"), codeNumber(args, "index")};
  co_return navigationJson(co_await editor.focusTab(std::move(tab)), [](const agent_tools::ReachedPath& reached) {
    return base::Json{{"path", reached.path}};
  });
}

base::Json closeTabFromTool(agent_tools::CodeEditorSession& editor, const base::Json& args) {
  return navigationJson(editor.closeTab(codeText(args, "path")), [](const agent_tools::ReachedPath& closed) {
    // The closed path is wrapped in an array, so the agent reads a list even though one call
    // reports one path.
    return base::Json{{"closed", base::Json::array({closed.path})}};
  });
}

base::Json goToLineFromTool(agent_tools::CodeEditorSession& editor, const base::Json& args) {
  const std::optional<int> line = codeNumber(args, "line");
  if (!line) return base::Json{{"error", "line is required"}};
  return navigationJson(editor.moveToLine(*line), [](const agent_tools::ReachedLine& reached) {
    return base::Json{{"line", reached.line}};
  });
}

base::Future<base::Json> selectCodeFromTool(agent_tools::CodeEditorSession& editor, base::Json args) {
  agent_tools::CodeSelectionRequest request;
  request.path = codeText(args, "path");
  request.startLine = codeNumber(args, "startLine");
  request.endLine = codeNumber(args, "endLine");
  // The agent's keys are startCol and endCol, while the report writes startColumn and endColumn.
  // Reading the longer names here would silently drop the agent's columns.
  request.startColumn = codeNumber(args, "startCol");
  request.endColumn = codeNumber(args, "endCol");
  co_return navigationJson(co_await editor.selectCode(std::move(request)), [](const agent_tools::SelectedCode& selected) {
    return base::Json{{"selectedText", selected.selectedText}};
  });
}

}  // namespace tovik::editor
