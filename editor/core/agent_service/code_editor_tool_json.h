#pragma once

// The code editor's session at the tool server's edge: the navigation tools' arguments read into
// typed requests, and the typed answers written as the maps the tools give the agent. A wrong-typed
// argument fails the call before the editor moves.

#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::agent_tools {
class CodeEditorSession;
struct CodeEditorReport;
}  // namespace tovik::agent_tools

namespace tovik::editor {

// {"activeFile": {"path", "content", "cursor", "selection", "diagnostics"?} or null, "openFiles"}.
base::Json codeEditorReportJson(const agent_tools::CodeEditorReport& report);

// One function per navigation tool's operation; each answers its map or {"error"}.
base::Future<base::Json> openTabFromTool(agent_tools::CodeEditorSession& editor, base::Json args);
base::Future<base::Json> focusTabFromTool(agent_tools::CodeEditorSession& editor, base::Json args);
base::Json closeTabFromTool(agent_tools::CodeEditorSession& editor, const base::Json& args);
base::Json goToLineFromTool(agent_tools::CodeEditorSession& editor, const base::Json& args);
base::Future<base::Json> selectCodeFromTool(agent_tools::CodeEditorSession& editor, base::Json args);

}  // namespace tovik::editor
