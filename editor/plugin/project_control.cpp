#include "editor/plugin/project_control.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>
#include <variant>

#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"
#include "editor/core/project/editor_paths.h"
#include "editor/core/project/project_service.h"
#include "editor/plugin/project_macros.h"
#include "editor/plugin/project_opening.h"
#include "editor/services/fresh_project_dir.h"
#include "editor/services/project_identifier.h"

namespace tovik::editor {
namespace {

base::Json controlError(std::string message) {
  base::Json answer = base::Json::object();
  answer["error"] = std::move(message);
  return answer;
}

struct NotText {
  std::string key;
};
// A trimmed argument, none when absent (or null), NotText when it holds something else.
using TextArgument = std::variant<std::optional<std::string>, NotText>;

TextArgument trimmedArgument(const base::Json& args, const char* key) {
  if (!args.is_object() || !args.contains(key) || args[key].is_null()) return std::optional<std::string>();
  if (!args[key].is_string()) return NotText{key};
  return std::optional<std::string>(std::string(base::trim(args[key].get<std::string>())));
}

// Fills the named arguments in order; the first that is no text gives its error.
std::optional<base::Json> readTexts(
    const base::Json& args,
    std::initializer_list<std::pair<const char*, std::optional<std::string>*>> wanted) {
  for (const auto& [key, out] : wanted) {
    TextArgument value = trimmedArgument(args, key);
    if (const NotText* bad = std::get_if<NotText>(&value)) return controlError(bad->key + " must be a text");
    *out = std::get<std::optional<std::string>>(std::move(value));
  }
  return std::nullopt;
}

bool blank(const std::optional<std::string>& text) { return !text || text->empty(); }

base::Json projectRow(const ProjectIndexEntry& entry) {
  base::Json row = base::Json::object();
  row["label"] = entry.label();
  row["folder"] = entry.folder;
  row["path"] = entry.path.empty() ? base::Json(nullptr) : base::Json(entry.path);
  row["kinds"] = entry.kinds;
  row["domains"] = entry.domains;
  if (entry.gitRemote) row["gitRemote"] = *entry.gitRemote;
  if (entry.remoteProjectId) row["remoteProjectId"] = *entry.remoteProjectId;
  row["state"] = entry.missing ? "missing" : !entry.path.empty() ? "local" : "cloud";
  return row;
}

// A guarded open that answers an error (the window did not come up) fails the approved action,
// so the agent hears of it through the gate.
base::Future<void> openForAgent(ProjectOpening& opening, base::Json args) {
  base::Future<base::Json> opened = opening.openProjectControl(std::move(args), ProjectOpenOrigin::agent);
  const base::Json answer = co_await opened;
  if (answer.contains("error") && answer["error"].is_string())
    throw std::runtime_error(answer["error"].get<std::string>());
}

}  // namespace

// The cloud's slug, else its name, names the folder only as one plain segment; a name that would
// climb out of the projects folder or reach into another is made an identifier instead.
std::string downloadFolderName(const CloudProjectInfo& item) {
  const std::string wanted = item.slug && !item.slug->empty() ? *item.slug : item.name;
  const bool plain = !wanted.empty() && wanted != "." && wanted != ".." &&
                     wanted.find_first_of("/\\") == std::string::npos &&
                     wanted.find('\0') == std::string::npos;
  return plain ? wanted : projectIdentifier(item.name, item.slug, "");
}

ProjectControl::ProjectControl(Wiring wiring) : wiring_(std::move(wiring)) {}

base::Future<base::Json> ProjectControl::handle(std::string op, base::Json args) {
  if (op == "get") return wiring_.opening().projectSummary();
  if (op == "open") return open_(std::move(args));
  if (op == "list_templates") return listTemplates_();
  if (op == "find_projects") return findProjects_(std::move(args));
  if (op == "download_project") return downloadProject_(std::move(args));
  if (op == "create_project") return createProject_(std::move(args));
  if (op == "list_macros") return listMacros_();
  return base::makeReadyFuture(controlError("unknown op: " + op));
}

base::Future<base::Json> ProjectControl::open_(base::Json args) {
  const auto found = args.is_object() ? args.find("path") : args.end();
  if (found == args.end() || !found->is_string() || found->get<std::string>().empty())
    co_return controlError("path is required");
  const std::string path = found->get<std::string>();
  if (!isAbsolutePath(path)) co_return controlError("path must be absolute");
  if (!base::isDirectory(path)) co_return controlError("not a directory: " + path);
  if (wiring_.projectRoot() == path) {
    // The project already open: nothing changes for the person, so nobody is asked.
    base::Future<base::Json> summary =
        wiring_.opening().openProjectControl(std::move(args), ProjectOpenOrigin::person);
    co_return co_await summary;
  }
  co_return wiring_.gate().ask(ProjectConsentAct::open, path,
                               [this, args] { return openForAgent(wiring_.opening(), args); });
}

base::Future<base::Json> ProjectControl::listTemplates_() {
  base::Future<std::vector<project::ProjectTemplate>> listed = wiring_.templates();
  const std::vector<project::ProjectTemplate> templates = co_await listed;
  base::Json rows = base::Json::array();
  for (const project::ProjectTemplate& each : templates) {
    base::Json row = base::Json::object();
    row["id"] = each.id;
    row["name"] = each.name;
    row["description"] = each.description;
    row["tags"] = each.tags;
    rows.push_back(std::move(row));
  }
  base::Json answer = base::Json::object();
  answer["templates"] = std::move(rows);
  co_return answer;
}

base::Future<base::Json> ProjectControl::findProjects_(base::Json args) {
  base::Json rows = base::Json::array();
  if (ProjectIndex* index = wiring_.index ? wiring_.index() : nullptr) {
    base::Future<void> refreshed = index->refresh();
    co_await refreshed;
    const std::string query = args.is_object() && args.contains("query") && args["query"].is_string()
                                  ? args["query"].get<std::string>()
                                  : "";
    for (const ProjectIndexEntry& entry : index->entries())
      if (projectMatchesQuery(entry, query)) rows.push_back(projectRow(entry));
  }
  base::Json answer = base::Json::object();
  answer["projects"] = std::move(rows);
  co_return answer;
}

base::Future<base::Json> ProjectControl::downloadProject_(base::Json args) {
  std::optional<std::string> id;
  if (std::optional<base::Json> bad = readTexts(args, {{"remoteProjectId", &id}})) co_return *bad;
  if (blank(id)) co_return controlError("remoteProjectId is required");
  std::vector<CloudProjectInfo> catalog;
  if (wiring_.cloudCatalog) {
    base::Future<std::vector<CloudProjectInfo>> loaded = wiring_.cloudCatalog();
    catalog = co_await loaded;
  }
  const auto item = std::find_if(catalog.begin(), catalog.end(),
                                 [&](const CloudProjectInfo& each) { return each.id == *id; });
  if (item == catalog.end() || !wiring_.download)
    co_return controlError("no cloud project with id " + *id + " — call tovik_find_projects again");
  base::Future<std::optional<std::string>> ensured = wiring_.ensureProjectsFolder();
  const std::optional<std::string> projects = co_await ensured;
  if (!projects) co_return controlError("the projects folder is not writable");
  const std::string folder = plannedProjectDir(*projects, downloadFolderName(*item));
  co_return wiring_.gate().ask(
      ProjectConsentAct::download, folder,
      [download = wiring_.download, project = *item, folder] { return download(project, folder); },
      item->name);
}

base::Future<base::Json> ProjectControl::createProject_(base::Json args) {
  std::optional<std::string> templateId, name, slug, plan;
  if (std::optional<base::Json> bad =
          readTexts(args, {{"template", &templateId}, {"name", &name}, {"slug", &slug}, {"plan", &plan}}))
    co_return *bad;
  if (blank(templateId)) co_return controlError("template is required");
  if (blank(name)) co_return controlError("name is required");
  std::string folder;
  std::exception_ptr failure;
  try {
    base::Future<std::optional<std::string>> ensured = wiring_.ensureProjectsFolder();
    const std::optional<std::string> projects = co_await ensured;
    if (!projects) throw std::runtime_error(ProjectScaffolding::kNotWritable);
    folder = plannedProjectDir(*projects, projectIdentifier(*name, slug, *templateId));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) co_return controlError("cannot create project: " + base::exceptionText(failure));
  co_return wiring_.gate().ask(
      ProjectConsentAct::create, folder,
      [this, folder, name = *name, templateId = *templateId, plan, slug] {
        return scaffoldAndOpen_(folder, name, templateId, plan, slug);
      },
      *name, *templateId);
}

base::Future<void> ProjectControl::scaffoldAndOpen_(std::string folder, std::string name,
                                                    std::string templateId, std::optional<std::string> plan,
                                                    std::optional<std::string> slug) {
  ScaffoldOptions options;
  options.dir = folder;
  options.open = false;
  options.plan = std::move(plan);
  options.slug = std::move(slug);
  std::exception_ptr failure;
  try {
    base::Future<std::string> made = wiring_.scaffold(name, templateId, std::move(options));
    (void)co_await made;
  } catch (...) {
    failure = std::current_exception();
  }
  // The gate tells the agent; no hand-over starts.
  if (failure) throw std::runtime_error("cannot create project: " + base::exceptionText(failure));
  wiring_.handOverCreated(std::move(folder), std::move(name));
}

base::Future<base::Json> ProjectControl::listMacros_() {
  const std::optional<std::string> root = wiring_.projectRoot();
  ProjectService& service = wiring_.service();
  const project::BuildConfiguration* selected = service.selectedConfiguration();
  base::Json answer = base::Json::object();
  if (!root || root->empty() || !selected) {
    answer["root"] = nullptr;
    co_return answer;
  }
  base::Future<std::optional<std::string>> resolved = service.resolveEntryPointPath(*selected);
  const std::optional<std::string> entry = co_await resolved;
  if (!entry) co_return controlError("entry point not found for the selected configuration");
  std::optional<std::string> text;
  try {
    if (base::isFile(*entry)) text = base::readTextFile(*entry);
  } catch (...) {
    text.reset();
  }
  if (!text) co_return controlError("could not read the entry file");
  base::Future<base::Json> rows = projectMacroRows(*root, *entry, std::move(*text));
  base::Json macros = co_await rows;
  std::string shown = *entry;
  if (const std::size_t at = shown.find(*root + "/"); at != std::string::npos)
    shown.erase(at, root->size() + 1);
  answer["root"] = *root;
  answer["entry"] = shown;
  answer["macros"] = std::move(macros);
  co_return answer;
}

}  // namespace tovik::editor
