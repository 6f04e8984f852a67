/*
 * Gives the agent its view of the code editor and the tools that move through it. Each navigation
 * tool normalises its arguments, prepares its success message and passes both to navigate with a
 * function that does the typed work; navigate then chooses between that message and an error.
 * Reading the active editor takes a separate path, from the session's report through JSON to
 * Markdown. The session is fetched from the studio on each call, so no tool here keeps editor
 * state.
 */
#include "agent_tools/tools/editor_nav_tools.h"

#include <cmath>

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agent_tools/studio/code_editor_session.h"
#include "agent_tools/tools/answer_readers.h"
#include "agent_tools/tools/code_editor_session_json.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {

namespace {

const char* const kPathDescription = "Project-relative or absolute .tovik/file path.";

// One navigation tool's call on the editor's session, its typed answer written as the tool's map;
// a wrong-typed argument fails the call.
using Navigation = base::Future<base::Json> (*)(CodeEditorSession& editor, base::Json args);

// The success text is written by the caller before the outcome is known, so it can hold only what
// the arguments say. It is used only if the answer is an object without an error.
base::Future<base::Json> navigate(LiveStudio* studio, Navigation navigation, base::Json args, std::string success) {
  if (!studio) co_return mdErrorResult("Editor not available.");
  // A studio can be present without a code editor, so the two are tested separately and give
  // different messages.
  CodeEditorSession* editor = studio->codeEditor();
  if (!editor) co_return mdErrorResult("No editor connected.");
  const base::Json answer = co_await navigation(*editor, args);
  if (!answer.is_object()) co_return mdErrorResult("No editor connected.");
  // Refusals arrive as ordinary maps with an `error` key; here they become results flagged as
  // errors.
  if (answer.contains("error")) co_return mdErrorResult(valueAsText(answer["error"]));
  co_return mdResult(success);
}

base::Future<base::Json> activeEditor(LiveStudio* studio) {
  if (!studio) co_return mdErrorResult("Editor not available.");
  const CodeEditorSession* editor = studio->codeEditor();
  if (!editor) co_return mdErrorResult("No editor connected.");
  // The report is written as JSON first because activeEditorMd takes the map form, which keeps it
  // usable without a session.
  co_return mdResult(activeEditorMd(codeEditorReportJson(editor->report())));
}

long long whole(const base::Json& map, const char* key) {
  // Rounds to the nearest whole number, with halves going away from zero: 2.5 gives 3. A missing
  // or non-numeric value gives 0.
  return map.contains(key) && map[key].is_number() ? static_cast<long long>(std::llround(map[key].get<double>())) : 0;
}

base::Json integerProperty(const std::string& description) {
  return base::Json{{"type", "integer"}, {"description", description}};
}

// The shared starting set for the tools that take a path. Whether the path is required is decided
// by each tool's own schema.
base::Json pathProperties() {
  base::Json properties = base::Json::object();
  properties["path"] = stringProperty(kPathDescription);
  return properties;
}

}  // namespace

std::string activeEditorMd(const base::Json& answer) {
  std::vector<std::string> sections;
  // A missing key is read as null, so an answer without `activeFile` is shown like one that says
  // no file is active.
  const base::Json active = answer.contains("activeFile") ? answer["activeFile"] : base::Json();
  if (!active.is_object()) {
    sections.push_back("**Active file:** none");
  } else {
    std::string head = mdH("Active file") + "\n" + mdCodeSpan(answerTextOr(active, "path"));
    // The cursor is shown only when line and column are both there, since the missing one would
    // otherwise be printed as 0.
    if (active.contains("cursor") && active["cursor"].is_object() && active["cursor"].contains("line") &&
        active["cursor"].contains("column"))
      head += " — cursor " + mdLoc(std::nullopt, whole(active["cursor"], "line"), whole(active["cursor"], "column"));
    sections.push_back(head);
    // A null selection means nothing is selected, and the section is left out.
    if (active.contains("selection") && active["selection"].is_object()) {
      const base::Json& selection = active["selection"];
      sections.push_back(mdH("Selection", 3) + "\n" +
                         mdLoc(std::nullopt, whole(selection, "startLine"), whole(selection, "startColumn")) + "…" +
                         mdLoc(std::nullopt, whole(selection, "endLine"), whole(selection, "endColumn")) + "\n" +
                         mdCode(answerTextOr(selection, "text")));
    }
    // Only null or absent content is skipped; an empty file still gets its Content section, which
    // tells it apart from content that was not given.
    if (active.contains("content") && !active["content"].is_null())
      sections.push_back(mdH("Content", 3) + "\n" + mdCode(valueAsText(active["content"])));
  }
  const base::Json& open = answerList(answer, "openFiles");
  // Written even without an active file, so the answer states both facts.
  if (open.empty()) {
    sections.push_back("**Open files:** none");
  } else {
    std::vector<std::string> paths;
    for (const base::Json& path : open) paths.push_back(mdCodeSpan(valueAsText(path)));
    sections.push_back(mdH("Open files (" + std::to_string(open.size()) + ")") + "\n" + mdBullets(paths));
  }
  return mdSections(sections);
}

base::Json GetActiveEditorTool::definition() const {
  return toolDefinition(
      name(),
      "Returns the user's active code editor right now: the active file path and its CURRENT in-memory content "
      "(includes UNSAVED edits — may differ from the file on disk), the cursor position, the selected code (if any), "
      "and the list of open file paths. Use this to see what the user is looking at or editing instead of assuming "
      "or reading stale disk content.",
      objectSchema(base::Json::object()));
}

base::Future<base::Json> GetActiveEditorTool::call(const base::Json&) {
  return activeEditor(studio(StudioFeature::codeEditor));
}

base::Json GetPanelsTool::definition() const {
  return toolDefinition(name(),
                        "List the editor panels and whether each is visible (sidebar, editor, preview, chat, "
                        "inspector). Use before/after tovik_set_panel to know the current layout.",
                        objectSchema(base::Json::object()));
}

base::Future<base::Json> GetPanelsTool::call(const base::Json&) {
  return base::makeReadyFuture(mdErrorResult("Editor not available."));
}

base::Json SetPanelTool::definition() const {
  base::Json properties = base::Json::object();
  properties["id"] = {{"type", "string"},
                      {"enum", {"sidebar", "editor", "preview", "chat", "inspector"}},
                      {"description", "Which panel."}};
  properties["action"] = {{"type", "string"}, {"enum", {"show", "hide", "toggle"}}, {"description", "What to do with it."}};
  return toolDefinition(name(),
                        "Show, hide, or toggle an editor panel so the user sees what you mean. Returns the panel's new "
                        "visibility.",
                        objectSchema(std::move(properties), {"id", "action"}));
}

base::Future<base::Json> SetPanelTool::call(const base::Json& args) {
  const std::optional<std::string> id = stringArgument(args, "id");
  const std::optional<std::string> action = stringArgument(args, "action");
  return base::makeReadyFuture(mdErrorResult(id && action ? "Editor not available." : "id and action are required"));
}

base::Json OpenTabTool::definition() const {
  base::Json properties = pathProperties();
  properties["line"] = integerProperty("1-based line to put the cursor on (optional).");
  return toolDefinition(name(),
                        "Open a file in an editor tab (activates it if already open). Optionally move the cursor to "
                        "`line`. Use to bring code in front of the user.",
                        objectSchema(std::move(properties), {"path"}));
}

base::Future<base::Json> OpenTabTool::call(const base::Json& args) {
  const base::Json map = args.is_object() ? args : base::Json::object();
  std::string success = "✓ Opened " + mdCodeSpan(map.contains("path") ? valueAsText(map["path"]) : "");
  if (map.contains("line") && !map["line"].is_null()) success += " at line " + valueAsText(map["line"]);
  return navigate(studio(StudioFeature::codeEditor), openTabFromTool, map, success);
}

base::Json FocusTabTool::definition() const {
  base::Json properties = pathProperties();
  properties["index"] = integerProperty("0-based tab index (alternative to path).");
  // Neither property is marked required, because either one will do; call enforces that rule
  // itself.
  return toolDefinition(name(), "Focus an already-open editor tab by `path` or `index`.", objectSchema(std::move(properties)));
}

base::Future<base::Json> FocusTabTool::call(const base::Json& args) {
  const base::Json map = args.is_object() ? args : base::Json::object();
  const std::optional<std::string> path = stringArgument(map, "path");
  // A blank path does not count as one, so it cannot stand in for a missing index.
  const bool usablePath = path && !base::trim(*path).empty();
  // A whole number is accepted in either JSON form: 2 and 2.0 pass, 2.5 does not. The fraction
  // must be refused here because codeNumber would cut it to 2 and choose a tab nobody named.
  const bool usableIndex = map.contains("index") && map["index"].is_number() &&
                           (map["index"].is_number_integer() ||
                            map["index"].get<double>() == std::trunc(map["index"].get<double>()));
  // Tested before the studio is asked for, so a call that names no tab gets the usage help even
  // when no editor is open.
  if (!usablePath && !usableIndex)
    return base::makeReadyFuture(
        mdResult(mdSections({"**Error:** tovik_focus_tab needs `path` OR `index` (one of them).",
                             mdUsage("tovik_focus_tab", {"{path:\"tovik/home.tovik\"}", "{index:0}"})}),
                 true));
  return navigate(studio(StudioFeature::codeEditor), focusTabFromTool, map, "✓ Focused tab");
}

base::Json CloseTabTool::definition() const {
  return toolDefinition(name(), "Close an editor tab by `path`, or the active tab if `path` is omitted.",
                        objectSchema(pathProperties()));
}

// Without a path, closeTabFromTool hands the session an empty optional, which stands for the
// active tab.
base::Future<base::Json> CloseTabTool::call(const base::Json& args) {
  return navigate(studio(StudioFeature::codeEditor), closeTabFromTool,
                  args.is_object() ? args : base::Json::object(), "✓ Closed tab");
}

base::Json GotoLineTool::definition() const {
  base::Json properties = base::Json::object();
  properties["line"] = integerProperty("1-based line number.");
  return toolDefinition(name(), "Move the cursor to `line` (1-based) in the active editor tab and scroll it into view.",
                        objectSchema(std::move(properties), {"line"}));
}

base::Future<base::Json> GotoLineTool::call(const base::Json& args) {
  const base::Json map = args.is_object() ? args : base::Json::object();
  // The "null" placeholder only keeps the message buildable. goToLineFromTool answers a missing
  // line with an error, so this text is not shown then.
  const std::string line = map.contains("line") ? valueAsText(map["line"]) : "null";
  return navigate(studio(StudioFeature::codeEditor), goToLineFromTool, map, "✓ Cursor → line " + line);
}

base::Json SetCodeSelectionTool::definition() const {
  base::Json properties = pathProperties();
  // Lines count from 1 but columns from 0, so the first character of the file is startLine 1,
  // startCol 0.
  properties["startLine"] = integerProperty("1-based start line.");
  properties["startCol"] = integerProperty("0-based start column (default: line start, 0).");
  properties["endLine"] = integerProperty("1-based end line.");
  properties["endCol"] = integerProperty("0-based end column (default: end of endLine).");
  return toolDefinition(
      name(),
      "Select a code range in the editor and scroll it into view — use to point the user at specific lines. `path` "
      "is opened first if it is not the active tab. To select whole lines pass only startLine and endLine and omit the "
      "columns: startCol defaults to the line start and endCol to the end of endLine. Out-of-range columns are "
      "clamped, so omitting them is better than guessing character counts. When a `selection.source` from "
      "tovik_inspect_state provides line/column/endLine/endColumn, pass those exact values without estimating.",
      objectSchema(std::move(properties), {"startLine", "endLine"}));
}

// Omitted columns are passed on as empty optionals rather than filled in here, so the defaults
// named in the schema are the session's to apply.
base::Future<base::Json> SetCodeSelectionTool::call(const base::Json& args) {
  return navigate(studio(StudioFeature::codeEditor), selectCodeFromTool,
                  args.is_object() ? args : base::Json::object(), "✓ Selection set");
}

}  // namespace tovik::agent_tools
