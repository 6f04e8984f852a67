#include "agent_tools/tools/project_tools.h"

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/tools/handler_tool.h"
#include "base/json/json.h"

namespace tovik::agent_tools {

namespace {

std::string joined(const base::Json& list, const std::string& separator) {
  std::string out;
  for (const base::Json& item : list) {
    if (!out.empty()) out += separator;
    out += item.is_string() ? item.get<std::string>() : item.dump();
  }
  return out;
}

std::string valueText(const base::Json& value, const char* key) {
  if (!value.is_object() || !value.contains(key) || value[key].is_null()) return "null";
  return value[key].is_string() ? value[key].get<std::string>() : value[key].dump();
}

std::string previewSuffix(const base::Json& answer) {
  if (!answer.contains("previewReady")) return "";
  return std::string(" — preview ") + (answerIsTrue(answer, "previewReady") ? "ready" : "not ready yet");
}

std::string renderSummary(const base::Json& answer) {
  const std::optional<std::string> root = answerText(answer, "root");
  if (!root) return mdSections({mdH("Project"), "No project is currently open."});
  std::vector<std::string> lines;
  if (answer.contains("projectName")) lines.push_back("- **name:** " + mdCodeSpan(valueText(answer, "projectName")));
  lines.push_back("- **path:** " + mdCodeSpan(*root));
  if (answerIsTrue(answer, "isProject")) {
    if (answer.contains("entry")) lines.push_back("- **entry:** " + mdCodeSpan(valueText(answer, "entry")));
    if (answer.contains("selectedConfiguration"))
      lines.push_back("- **selected:** " + mdCodeSpan(valueText(answer, "selectedConfiguration")));
    if (answer.contains("brandKit") && answer["brandKit"].is_object()) {
      const base::Json& kit = answer["brandKit"];
      const std::string uid = mdCodeSpan(valueText(kit, "uid"));
      const std::optional<std::string> kitName = answerText(kit, "name");
      lines.push_back("- **brandKit:** " + (kitName ? mdCodeSpan(*kitName) + " (" + uid + ")" : uid) +
                      " — its macros are available; see tovik_list_macros");
    }
  } else {
    lines.push_back("- " + answerTextOr(answer, "note", "not a TOVIK project"));
  }
  if (answer.contains("previewReady"))
    lines.push_back(std::string("- **previewReady:** ") + (answerIsTrue(answer, "previewReady") ? "true" : "false"));
  std::string body;
  for (const std::string& line : lines) body += (body.empty() ? "" : "\n") + line;
  const base::Json& configurations = answerList(answer, "configurations");
  std::string table;
  if (!configurations.empty()) {
    std::vector<std::vector<std::string>> rows;
    for (const base::Json& each : configurations)
      rows.push_back({valueText(each, "name"), valueText(each, "target"), answerTextOr(each, "entry")});
    table = "**Configurations**\n" + mdTable({"name", "target", "entry"}, rows);
  }
  return mdSections({mdH("Project"), mdSections({body, table})});
}

std::string renderMacros(const base::Json& answer) {
  if (!answerText(answer, "root")) return mdSections({mdH("Macros"), "No project is currently open."});
  const base::Json& macros = answerList(answer, "macros");
  const std::string heading = mdH("Macros (" + std::to_string(macros.size()) + ")");
  if (macros.empty()) return mdSections({heading, "No macros are defined or imported by the entry file."});
  std::vector<std::vector<std::string>> rows;
  for (const base::Json& macro : macros)
    rows.push_back({answerTextOr(macro, "source"), "`" + answerTextOr(macro, "usage") + "`", joined(answerList(macro, "params"), ", ")});
  return heading + "\n\n" + mdTable({"source", "usage", "params"}, rows);
}

std::string renderTemplates(const base::Json& answer) {
  const base::Json& templates = answerList(answer, "templates");
  const std::string heading = mdH("Templates (" + std::to_string(templates.size()) + ")");
  if (templates.empty()) return mdSections({heading, "No templates available."});
  std::vector<std::string> items;
  for (const base::Json& each : templates) {
    const std::string description = answerTextOr(each, "description");
    items.push_back(mdCodeSpan(answerTextOr(each, "id")) + " — " + (description.empty() ? answerTextOr(each, "name") : description));
  }
  return heading + "\n\n" + mdBullets(items);
}

std::string renderProjects(const base::Json& answer) {
  const base::Json& projects = answerList(answer, "projects");
  const std::string heading = mdH("Projects (" + std::to_string(projects.size()) + ")");
  if (projects.empty())
    return mdSections({heading, "No projects matched. Ask the person where it is, or offer to create one."});
  std::vector<std::vector<std::string>> rows;
  for (const base::Json& each : projects) {
    std::string name = answerTextOr(each, "label");
    if (name.empty()) name = answerTextOr(each, "folder");
    std::string where = "—";
    if (const std::string path = answerTextOr(each, "path"); !path.empty()) {
      where = "`" + path + "`";
    } else if (const std::string id = answerTextOr(each, "remoteProjectId"); !id.empty()) {
      where = "`" + id + "`";
    }
    std::string knownBy = joined(answerList(each, "domains"), " ");
    if (const std::string remote = answerTextOr(each, "gitRemote"); !remote.empty())
      knownBy += (knownBy.empty() ? "" : " ") + remote;
    rows.push_back({name, joined(answerList(each, "kinds"), ", "), answerTextOr(each, "state"), where, knownBy});
  }
  return heading + "\n\n" + mdTable({"name", "kind", "state", "path or cloud id", "known by"}, rows);
}

std::string withRoot(const std::string& line, const base::Json& answer, const std::string& joiner = " ") {
  const std::optional<std::string> root = answerText(answer, "root");
  return root ? line + joiner + mdCodeSpan(*root) : line;
}

std::string renderProject(const std::string& op, const base::Json& answer) {
  if (op == "open") return withRoot("✓ Opened project", answer) + previewSuffix(answer);
  if (op == "list_templates") return renderTemplates(answer);
  if (op == "find_projects") return renderProjects(answer);
  if (op == "download_project")
    return answerText(answer, "root") ? withRoot("✓ Downloaded project to", answer) : "✓ Downloaded project";
  if (op == "create_project")
    return withRoot("✓ Created project", answer) +
           (answerIsTrue(answer, "planWritten") ? " (plan written to PLAN.md)" : "");
  if (op == "list_macros") return renderMacros(answer);
  return renderSummary(answer);
}

struct ProjectMember {
  const char* name;
  const char* op;
  const char* description;
  const char* schema;
};

const ProjectMember kProjectMembers[] = {
    {"tovik_open_project", "open",
     "ASK the person to open a folder as the editor project (switches the CURRENT window). They confirm or decline; "
     "on confirmation the editor opens the folder, loads project.json if present and brings up the live preview. "
     "Either way their decision arrives as their NEXT message, so end your turn after calling and start nothing "
     "that depends on the answer. Opening a project starts a FRESH conversation there (this one belongs to where it "
     "was held), so do not carry plans across in your head. Once it is open, call tovik_set_preview_source with a "
     "configuration name and poll tovik_get_project until previewReady before taking a screenshot.",
     R"({"type":"object","properties":{"path":{"type":"string","description":"Absolute path to the project root directory."}},"required":["path"]})"},
    {"tovik_get_project", "get",
     "Read the open project: root path, project.json summary (entry, configurations, selected configuration) and "
     "previewReady (live preview engine is up and capturable).",
     R"({"type":"object","properties":{}})"},
    {"tovik_list_macros", "list_macros",
     "List the macros available in the open project (own + imported, including the applied Brand Kit's `$Text.*` "
     "text styles and components). Each entry has its source (own/imported), its parameter names and a usage "
     "snippet such as `$Text.h1` or `$Card title: image:`. Use it to discover which components can be called before "
     "writing markup, and prefer them over inventing new ones. It resolves the entry file's imports, so it reflects "
     "what actually compiles.",
     R"({"type":"object","properties":{}})"},
    {"tovik_list_templates", "list_templates",
     "List the available TOVIK project templates (id, name, description, tags). Use during a generation "
     "conversation to pick a starting point, then call tovik_create_project with the chosen template id.",
     R"({"type":"object","properties":{}})"},
    {"tovik_create_project", "create_project",
     "ASK the person to create a new TOVIK project from a template (see tovik_list_templates) in their projects "
     "folder. NOTHING is written to disk until they confirm, and the card shows them the exact path. End your turn "
     "after calling: the decision arrives as their NEXT message. On confirmation the conversation continues, "
     "carried by the editor into the new project, so from the next turn the working directory is that project and "
     "every path is relative to it; until then create or edit no files, since anything touched still lands in the "
     "discovery folder. Pass a short, human-readable project name and the agreed implementation plan, which is "
     "written to PLAN.md as a reference. Call it once the requirements are agreed.",
     R"({"type":"object","properties":{"template":{"type":"string","description":"Template id from tovik_list_templates."},)"
     R"("name":{"type":"string","description":"Short human-readable project name (any language, e.g. \"Кофейня Арома\")."},)"
     R"("slug":{"type":"string","description":"Short ENGLISH snake_case identifier for the project folder (e.g. \"coffee_shop\", \"table_tennis\"). ASCII a-z/0-9/_ only. Used as the directory name; if omitted, derived from name (non-ASCII dropped)."},)"
     R"("plan":{"type":"string","description":"The agreed plan (Markdown), written to PLAN.md. MUST include a `## Tasks` section with one checklist line per screen: `- [ ] tovik/<screen>.tovik — <what to build>`."}},)"
     R"("required":["template","name"]})"},
    {"tovik_find_projects", "find_projects",
     "Every project this machine knows: the ones opened before, the ones sitting in the projects folder that were "
     "never opened here, and the ones that exist only in the cloud. Each row carries what it is (`kind`), where it "
     "is, and what it can be recognised BY (its site domains and its git remote): a TOVIK project has no name of "
     "its own, so a phrase such as \"the console site\" is matched by those. Use it to resolve any \"open my …\" "
     "request, then call tovik_open_project with the path, or tovik_download_project for a cloud-only one.",
     R"({"type":"object","properties":{"query":{"type":"string","description":"Optional filter — matched against the name, folder, domains and git remote."}}})"},
    {"tovik_download_project", "download_project",
     "Bring a cloud-only project down to this machine and open it. Takes the `remoteProjectId` from a "
     "`tovik_find_projects` row whose state is `cloud`. Asks the person first — the card names the folder it will "
     "create — and returns as soon as it has asked, like the other project tools.",
     R"({"type":"object","properties":{"remoteProjectId":{"type":"string","description":"From the `tovik_find_projects` row."}},"required":["remoteProjectId"]})"},
};

}  // namespace

std::vector<std::shared_ptr<AgentTool>> projectTools(std::shared_ptr<const LiveStudioLink> studio) {
  std::vector<std::shared_ptr<AgentTool>> tools;
  for (const ProjectMember& member : kProjectMembers) {
    HandlerToolSpec spec;
    spec.name = member.name;
    spec.op = member.op;
    spec.description = member.description;
    spec.schema = member.schema;
    spec.feature = StudioFeature::projectControl;
    spec.operation = &LiveStudio::projectControl;
    spec.notAvailable = "Project control not available.";
    spec.noResult = [](const std::string&) { return std::string("Project control returned no result."); };
    spec.render = renderProject;
    tools.push_back(std::make_shared<HandlerTool>(std::move(spec), studio));
  }
  return tools;
}

}  // namespace tovik::agent_tools
