#pragma once

// The code editor's session at the tool server's edge: the navigation tools' arguments read into
// typed requests, and the typed answers written as the maps the tools give the agent. A wrong-typed
// argument fails the call before the editor moves.

#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::agent_tools {
class CodeEditorSession;
struct CodeEditorReport;

// {"activeFile": {"path", "content", "cursor", "selection", "diagnostics"?} or null, "openFiles"}.
base::Json codeEditorReportJson(const CodeEditorReport& report);

// One function per navigation tool's operation; each answers its map or {"error"}.
base::Future<base::Json> openTabFromTool(CodeEditorSession& editor, base::Json args);
base::Future<base::Json> focusTabFromTool(CodeEditorSession& editor, base::Json args);
base::Future<base::Json> closeTabFromTool(CodeEditorSession& editor, base::Json args);
base::Future<base::Json> goToLineFromTool(CodeEditorSession& editor, base::Json args);
base::Future<base::Json> selectCodeFromTool(CodeEditorSession& editor, base::Json args);

}  // namespace tovik::agent_tools
