/*
 * Carries editor navigation between JSON and typed values: tool arguments become requests to a
 * CodeEditorSession, and its answers become maps. The argument readers treat an absent or null key
 * as not given, and the coroutines either pass that on as an empty optional or answer with an
 * error map. A navigation's outcome ends in navigationJson, which chooses between the refusal and
 * the reached value.
 */
#include "agent_tools/tools/code_editor_session_json.h"

#include <stdexcept>

#include "agent_tools/studio/code_editor_session.h"
#include "base/json/json.h"

namespace tovik::agent_tools {
namespace {

// A number the agent sent, truncated; none when absent or null.
std::optional<int> codeNumber(const base::Json& args, const char* key) {
  const auto it = args.find(key);
  if (it == args.end() || it->is_null()) return std::nullopt;
  if (!it->is_number()) throw std::invalid_argument(std::string(key) + " must be a number");
  // The cast drops the fraction toward zero, so 12.9 gives 12.
  return static_cast<int>(it->get<double>());
}

std::optional<std::string> codeText(const base::Json& args, const char* key) {
  const auto it = args.find(key);
  if (it == args.end() || it->is_null()) return std::nullopt;
  return it->get<std::string>();
}

// The writer runs only when the navigation reached something, so it can use the value without a
// check of its own; otherwise the refusal becomes the error.
template <typename Reached, typename Write>
base::Json navigationJson(const CodeNavigation<Reached>& navigation, Write write) {
  if (!navigation.reached) return base::Json{{"error", navigation.refusal}};
  return write(*navigation.reached);
}

base::Json selectionJson(const std::optional<CodeSelectionSpan>& selection) {
  // Null rather than a missing key, so an active file's map has "selection" whether or not code is
  // selected.
  if (!selection) return nullptr;
  return {{"startLine", selection->startLine},
          {"startColumn", selection->startColumn},
          {"endLine", selection->endLine},
          {"endColumn", selection->endColumn},
          {"text", selection->text}};
}

}  // namespace

base::Json codeEditorReportJson(const CodeEditorReport& report) {
  base::Json json = base::Json::object();
  if (!report.activeFile) {
    json["activeFile"] = nullptr;
  } else {
    const ActiveCodeDocument& active = *report.activeFile;
    base::Json file = base::Json::object();
    file["path"] = active.path;
    file["content"] = active.content;
    file["cursor"] = {{"line", active.cursor.line}, {"column", active.cursor.column}};
    file["selection"] = selectionJson(active.selection);
    // Left out when empty, unlike "selection", so readers must test for the key.
    if (!active.diagnostics.empty()) file["diagnostics"] = active.diagnostics;
    json["activeFile"] = std::move(file);
  }
  json["openFiles"] = report.openFiles;
  return json;
}

// The arguments are taken by value because the coroutine can suspend, and its own copy lives as
// long as it does.
base::Future<base::Json> openTabFromTool(CodeEditorSession& editor, base::Json args) {
  const std::optional<std::string> path = codeText(args, "path");
  if (!path || path->empty()) co_return base::Json{{"error", "path is required"}};
  const std::optional<int> line = codeNumber(args, "line");
  co_return navigationJson(co_await editor.openTab(*path, line), [](const OpenedTab& tab) {
    return base::Json{{"path", tab.path}, {"activeLine", tab.activeLine}};
  });
}

base::Future<base::Json> focusTabFromTool(CodeEditorSession& editor, base::Json args) {
  TabChoice tab{codeText(args, "path"), codeNumber(args, "index")};
  co_return navigationJson(co_await editor.focusTab(std::move(tab)), [](const ReachedPath& reached) {
    return base::Json{{"path", reached.path}};
  });
}

base::Future<base::Json> closeTabFromTool(CodeEditorSession& editor, base::Json args) {
  co_return navigationJson(editor.closeTab(codeText(args, "path")), [](const ReachedPath& closed) {
    return base::Json{{"closed", base::Json::array({closed.path})}};
  });
}

base::Future<base::Json> goToLineFromTool(CodeEditorSession& editor, base::Json args) {
  const std::optional<int> line = codeNumber(args, "line");
  // A missing line is answered with an error map, while a line of the wrong type throws in
  // codeNumber; both happen before moveToLine.
  if (!line) co_return base::Json{{"error", "line is required"}};
  co_return navigationJson(editor.moveToLine(*line), [](const ReachedLine& reached) {
    return base::Json{{"line", reached.line}};
  });
}

base::Future<base::Json> selectCodeFromTool(CodeEditorSession& editor, base::Json args) {
  CodeSelectionRequest request;
  // Values not given stay empty optionals, which leaves the defaults to the session.
  request.path = codeText(args, "path");
  request.startLine = codeNumber(args, "startLine");
  request.endLine = codeNumber(args, "endLine");
  request.startColumn = codeNumber(args, "startCol");
  request.endColumn = codeNumber(args, "endCol");
  co_return navigationJson(co_await editor.selectCode(std::move(request)), [](const SelectedCode& selected) {
    return base::Json{{"selectedText", selected.selectedText}};
  });
}

}  // namespace tovik::agent_tools
