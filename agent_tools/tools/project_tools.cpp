#include "agent_tools/tools/project_tools.h"

#include "agent_tools/mcp/live_studio.h"
#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agent_tools/studio/studio_projects.h"
#include "agent_tools/tools/studio_reply_result.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {

namespace {

constexpr const char* kProjectsNotAvailable = "Project control not available.";
constexpr const char* kProjectsNoResult = "Project control returned no result.";

std::string joinedTexts(const std::vector<std::string>& items, const std::string& separator) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : separator) + item;
  return out;
}

std::string renderSummary(const ProjectSummary& summary) {
  if (!summary.root) return mdSections({mdH("Project"), "No project is currently open."});
  std::vector<std::string> lines;
  lines.push_back("- **name:** " + mdCodeSpan(summary.projectName.value_or("null")));
  lines.push_back("- **path:** " + mdCodeSpan(*summary.root));
  if (summary.isProject) {
    lines.push_back("- **entry:** " + mdCodeSpan(summary.entry));
    lines.push_back("- **selected:** " + mdCodeSpan(summary.selectedConfiguration.value_or("null")));
    if (const std::optional<ProjectBrandKitRow>& kit = summary.brandKit) {
      const std::string uid = mdCodeSpan(kit->uid);
      lines.push_back("- **brandKit:** " + (kit->name ? mdCodeSpan(*kit->name) + " (" + uid + ")" : uid) +
                      " — its macros are available; see tovik_list_macros");
    }
  } else {
    lines.push_back("- " + (summary.note.empty() ? std::string("not a TOVIK project") : summary.note));
  }
  if (summary.previewReady)
    lines.push_back(std::string("- **previewReady:** ") + (*summary.previewReady ? "true" : "false"));
  std::string body;
  for (const std::string& line : lines) body += (body.empty() ? "" : "\n") + line;
  std::string table;
  if (!summary.configurations.empty()) {
    std::vector<std::vector<std::string>> rows;
    for (const ProjectConfigurationRow& each : summary.configurations)
      rows.push_back({each.name, each.target, each.entry.value_or("")});
    table = "**Configurations**\n" + mdTable({"name", "target", "entry"}, rows);
  }
  return mdSections({mdH("Project"), mdSections({body, table})});
}

std::string renderMacros(const ProjectMacroList& list) {
  if (!list.root) return mdSections({mdH("Macros"), "No project is currently open."});
  const std::string heading = mdH("Macros (" + std::to_string(list.macros.size()) + ")");
  if (list.macros.empty())
    return mdSections({heading, "No macros are defined or imported by the entry file."});
  std::vector<std::vector<std::string>> rows;
  for (const ProjectMacroRow& macro : list.macros)
    rows.push_back({macro.source, "`" + macro.usage + "`", joinedTexts(macro.params, ", ")});
  return heading + "\n\n" + mdTable({"source", "usage", "params"}, rows);
}

std::string renderTemplates(const ProjectTemplateList& list) {
  const std::string heading = mdH("Templates (" + std::to_string(list.templates.size()) + ")");
  if (list.templates.empty()) return mdSections({heading, "No templates available."});
  std::vector<std::string> items;
  for (const ProjectTemplateRow& each : list.templates)
    items.push_back(mdCodeSpan(each.id) + " — " + (each.description.empty() ? each.name : each.description));
  return heading + "\n\n" + mdBullets(items);
}

std::string renderProjects(const KnownProjectList& list) {
  const std::string heading = mdH("Projects (" + std::to_string(list.projects.size()) + ")");
  if (list.projects.empty())
    return mdSections({heading, "No projects matched. Ask the person where it is, or offer to create one."});
  std::vector<std::vector<std::string>> rows;
  for (const KnownProjectRow& each : list.projects) {
    const std::string name = each.label.empty() ? each.folder : each.label;
    std::string where = "—";
    if (!each.path.empty()) {
      where = "`" + each.path + "`";
    } else if (each.remoteProjectId && !each.remoteProjectId->empty()) {
      where = "`" + *each.remoteProjectId + "`";
    }
    std::string knownBy = joinedTexts(each.domains, " ");
    if (each.gitRemote && !each.gitRemote->empty()) knownBy += (knownBy.empty() ? "" : " ") + *each.gitRemote;
    rows.push_back({name, joinedTexts(each.kinds, ", "), each.state, where, knownBy});
  }
  return heading + "\n\n" + mdTable({"name", "kind", "state", "path or cloud id", "known by"}, rows);
}

std::string withRoot(const std::string& line, const std::optional<std::string>& root) {
  return root ? line + " " + mdCodeSpan(*root) : line;
}

std::string renderOpened(const ProjectSummary& summary) {
  std::string line = withRoot("✓ Opened project", summary.root);
  if (summary.previewReady)
    line += std::string(" — preview ") + (*summary.previewReady ? "ready" : "not ready yet");
  return line;
}

std::string renderDownloaded(const ProjectLanded& landed) {
  return landed.root ? withRoot("✓ Downloaded project to", landed.root) : "✓ Downloaded project";
}

std::string renderCreated(const ProjectLanded& landed) {
  return withRoot("✓ Created project", landed.root) +
         (landed.planWritten ? " (plan written to PLAN.md)" : "");
}

// A text argument of the project tools: none when absent or null, trimmed; another type is the
// call's error, named by its key.
struct ProjectArgumentError {
  std::string message;
};

std::optional<std::string> projectText(const base::Json& args, const char* key) {
  if (!args.contains(key) || args[key].is_null()) return std::nullopt;
  if (!args[key].is_string()) throw ProjectArgumentError{std::string(key) + " must be a text"};
  return std::string(base::trim(args[key].get<std::string>()));
}

std::string plainText(const base::Json& args, const char* key) { return stringArgumentOr(args, key); }

base::Future<base::Json> projectSummaryCall(StudioProjects* projects, base::Json) {
  auto asked = projects->summary();
  auto reply = co_await asked;
  co_return studioReplyResult(reply, kProjectsNoResult, renderSummary);
}

base::Future<base::Json> projectOpenCall(StudioProjects* projects, base::Json args) {
  auto asked = projects->open(plainText(args, "path"));
  auto reply = co_await asked;
  co_return consentReplyResult(reply, kProjectsNoResult, renderOpened);
}

base::Future<base::Json> projectMacrosCall(StudioProjects* projects, base::Json) {
  auto asked = projects->listMacros();
  auto reply = co_await asked;
  co_return studioReplyResult(reply, kProjectsNoResult, renderMacros);
}

base::Future<base::Json> projectTemplatesCall(StudioProjects* projects, base::Json) {
  auto asked = projects->listTemplates();
  auto reply = co_await asked;
  co_return studioReplyResult(reply, kProjectsNoResult, renderTemplates);
}

base::Future<base::Json> projectFindCall(StudioProjects* projects, base::Json args) {
  auto asked = projects->findProjects(plainText(args, "query"));
  auto reply = co_await asked;
  co_return studioReplyResult(reply, kProjectsNoResult, renderProjects);
}

base::Future<base::Json> projectCreateCall(StudioProjects* projects, base::Json args) {
  ProjectCreateRequest request;
  try {
    request = {projectText(args, "template"), projectText(args, "name"), projectText(args, "slug"),
               projectText(args, "plan")};
  } catch (const ProjectArgumentError& error) {
    co_return mdErrorResult(error.message);
  }
  auto asked = projects->createProject(std::move(request));
  auto reply = co_await asked;
  co_return consentReplyResult(reply, kProjectsNoResult, renderCreated);
}

base::Future<base::Json> projectDownloadCall(StudioProjects* projects, base::Json args) {
  std::optional<std::string> id;
  try {
    id = projectText(args, "remoteProjectId");
  } catch (const ProjectArgumentError& error) {
    co_return mdErrorResult(error.message);
  }
  auto asked = projects->downloadProject(std::move(id));
  auto reply = co_await asked;
  co_return consentReplyResult(reply, kProjectsNoResult, renderDownloaded);
}

struct ProjectMember {
  const char* name;
  base::Future<base::Json> (*call)(StudioProjects* projects, base::Json args);
  const char* description;
  const char* schema;
};

const ProjectMember kProjectMembers[] = {
    {"tovik_open_project", projectOpenCall,
     "ASK the person to open a folder as the editor project (switches the CURRENT window). They confirm or "
     "decline; "
     "on confirmation the editor opens the folder, loads project.json if present and brings up the live "
     "preview. "
     "Either way their decision arrives as their NEXT message, so end your turn after calling and start "
     "nothing "
     "that depends on the answer. Opening a project starts a FRESH conversation there (this one belongs to "
     "where it "
     "was held), so do not carry plans across in your head. Once it is open, call tovik_set_preview_source "
     "with a "
     "configuration name and poll tovik_get_project until previewReady before taking a screenshot.",
     R"({"type":"object","properties":{"path":{"type":"string","description":"Absolute path to the project root directory."}},"required":["path"]})"},
    {"tovik_get_project", projectSummaryCall,
     "Read the open project: root path, project.json summary (entry, configurations, selected configuration) "
     "and "
     "previewReady (live preview engine is up and capturable).",
     R"({"type":"object","properties":{}})"},
    {"tovik_list_macros", projectMacrosCall,
     "List the macros available in the open project (own + imported, including the applied Brand Kit's "
     "`$Text.*` "
     "text styles and components). Each entry has its source (own/imported), its parameter names and a usage "
     "snippet such as `$Text.h1` or `$Card title: image:`. Use it to discover which components can be called "
     "before "
     "writing markup, and prefer them over inventing new ones. It resolves the entry file's imports, so it "
     "reflects "
     "what actually compiles.",
     R"({"type":"object","properties":{}})"},
    {"tovik_list_templates", projectTemplatesCall,
     "List the available TOVIK project templates (id, name, description, tags). Use during a generation "
     "conversation to pick a starting point, then call tovik_create_project with the chosen template id.",
     R"({"type":"object","properties":{}})"},
    {"tovik_create_project", projectCreateCall,
     "ASK the person to create a new TOVIK project from a template (see tovik_list_templates) in their "
     "projects "
     "folder. NOTHING is written to disk until they confirm, and the card shows them the exact path. End "
     "your turn "
     "after calling: the decision arrives as their NEXT message. On confirmation the conversation continues, "
     "carried by the editor into the new project, so from the next turn the working directory is that "
     "project and "
     "every path is relative to it; until then create or edit no files, since anything touched still lands "
     "in the "
     "discovery folder. Pass a short, human-readable project name and the agreed implementation plan, which "
     "is "
     "written to PLAN.md as a reference. Call it once the requirements are agreed.",
     R"({"type":"object","properties":{"template":{"type":"string","description":"Template id from tovik_list_templates."},)"
     R"("name":{"type":"string","description":"Short human-readable project name (any language, e.g. \"Кофейня Арома\")."},)"
     R"("slug":{"type":"string","description":"Short ENGLISH snake_case identifier for the project folder (e.g. \"coffee_shop\", \"table_tennis\"). ASCII a-z/0-9/_ only. Used as the directory name; if omitted, derived from name (non-ASCII dropped)."},)"
     R"("plan":{"type":"string","description":"The agreed plan (Markdown), written to PLAN.md. MUST include a `## Tasks` section with one checklist line per screen: `- [ ] tovik/<screen>.tovik — <what to build>`."}},)"
     R"("required":["template","name"]})"},
    {"tovik_find_projects", projectFindCall,
     "Every project this machine knows: the ones opened before, the ones sitting in the projects folder that "
     "were "
     "never opened here, and the ones that exist only in the cloud. Each row carries what it is (`kind`), "
     "where it "
     "is, and what it can be recognised BY (its site domains and its git remote): a TOVIK project has no "
     "name of "
     "its own, so a phrase such as \"the console site\" is matched by those. Use it to resolve any \"open my "
     "…\" "
     "request, then call tovik_open_project with the path, or tovik_download_project for a cloud-only one.",
     R"({"type":"object","properties":{"query":{"type":"string","description":"Optional filter — matched against the name, folder, domains and git remote."}}})"},
    {"tovik_download_project", projectDownloadCall,
     "Bring a cloud-only project down to this machine and open it. Takes the `remoteProjectId` from a "
     "`tovik_find_projects` row whose state is `cloud`. Asks the person first — the card names the folder it "
     "will "
     "create — and returns as soon as it has asked, like the other project tools.",
     R"({"type":"object","properties":{"remoteProjectId":{"type":"string","description":"From the `tovik_find_projects` row."}},"required":["remoteProjectId"]})"},
};

base::Future<base::Json> callProjects(const ProjectMember* member, std::shared_ptr<const LiveStudioLink> link,
                                      base::Json args) {
  StudioProjects* projects = link->studio ? link->studio->projects() : nullptr;
  if (!projects) co_return mdErrorResult(kProjectsNotAvailable);
  auto called = member->call(projects, std::move(args));
  base::Json result = co_await called;
  co_return result;
}

class ProjectTool final : public AgentTool {
 public:
  ProjectTool(const ProjectMember& member, std::shared_ptr<const LiveStudioLink> studio)
      : member_(member), studio_(std::move(studio)) {}
  [[nodiscard]] std::string name() const override { return member_.name; }
  [[nodiscard]] base::Json definition() const override {
    return toolDefinition(member_.name, member_.description, base::parseJson(member_.schema));
  }
  base::Future<base::Json> call(const base::Json& args) override {
    return callProjects(&member_, studio_, args.is_object() ? args : base::Json::object());
  }

 private:
  const ProjectMember& member_;
  std::shared_ptr<const LiveStudioLink> studio_;
};

}  // namespace

std::vector<std::shared_ptr<AgentTool>> projectTools(std::shared_ptr<const LiveStudioLink> studio) {
  std::vector<std::shared_ptr<AgentTool>> tools;
  for (const ProjectMember& member : kProjectMembers)
    tools.push_back(std::make_shared<ProjectTool>(member, studio));
  return tools;
}

}  // namespace tovik::agent_tools
