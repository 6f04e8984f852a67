/*
 * Answers the agents' project requests through the functions in Wiring, and turns bad arguments
 * and failed lookups into error replies. Requests that only read answer directly. Opening another
 * project, downloading and creating first check their input and settle the folder, then hand the
 * consent gate a closure that does the work. What fails before the card is shown comes back as an
 * error reply; what fails inside the closure is thrown, so that the gate can report it.
 */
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

namespace tools = agent_tools;
using tools::ConsentReply;
using tools::StudioError;
using tools::StudioReply;

// Puts a reply into the optional that the answers carry. Callers that pass an error or a bare list
// name Reply themselves, because deduction would wrap the argument's own type instead.
template <typename Reply>
std::optional<Reply> answered(Reply reply) {
  return std::optional<Reply>(std::move(reply));
}

// A missing key, a null and a value of another type all read as none. This matters for keys such
// as root and projectName, which the opening writes as null when there is nothing to name.
std::optional<std::string> summaryText(const base::Json& summary, const char* key) {
  if (!summary.contains(key) || !summary[key].is_string()) return std::nullopt;
  return summary[key].get<std::string>();
}

// The project opening's summary map read into the typed summary, or its error.
StudioReply<tools::ProjectSummary> summaryOf(const base::Json& map) {
  // An error is looked for first, since an error answer carries none of the summary's keys and
  // would otherwise read as an empty summary. An error that is not a string is passed on as its
  // JSON text.
  if (map.contains("error")) {
    const base::Json& error = map["error"];
    return StudioError{error.is_string() ? error.get<std::string>() : error.dump()};
  }
  tools::ProjectSummary summary;
  summary.root = summaryText(map, "root");
  summary.isProject = map.value("isProject", false);
  summary.projectName = summaryText(map, "projectName");
  summary.entry = summaryText(map, "entry").value_or("");
  summary.selectedConfiguration = summaryText(map, "selectedConfiguration");
  for (const base::Json& each : map.value("configurations", base::Json::array()))
    summary.configurations.push_back(
        {each.value("name", std::string()), each.value("target", std::string()), summaryText(each, "entry")});
  if (map.contains("brandKit") && map["brandKit"].is_object())
    summary.brandKit = tools::ProjectBrandKitRow{map["brandKit"].value("uid", std::string()),
                                                 summaryText(map["brandKit"], "name")};
  summary.note = summaryText(map, "note").value_or("");
  if (map.contains("previewReady") && map["previewReady"].is_boolean())
    summary.previewReady = map["previewReady"].get<bool>();
  summary.alreadyOpen = map.value("alreadyOpen", false);
  return summary;
}

// None and empty text count the same here; text made of spaces is not blank.
bool blank(const std::optional<std::string>& text) { return !text || text->empty(); }

// The last field tells where the project is, and the missing mark is tested before the path: an
// entry marked missing with path "/work/shop" gives "missing", the same entry unmarked gives
// "local", and an unmarked one with an empty path gives "cloud".
tools::KnownProjectRow projectRow(const ProjectIndexEntry& entry) {
  return {entry.label(),
          entry.folder,
          entry.path,
          entry.kinds,
          entry.domains,
          entry.gitRemote,
          entry.remoteProjectId,
          entry.missing         ? "missing"
          : !entry.path.empty() ? "local"
                                : "cloud"};
}

// A guarded open that answers an error (the window did not come up) fails the approved action,
// so the agent hears of it through the gate.
base::Future<void> openForAgent(ProjectOpening& opening, base::Json args) {
  // The opening is held by reference across the wait, so it must outlive the approved action.
  base::Future<base::Json> opened = opening.openProjectControl(std::move(args), ProjectOpenOrigin::agent);
  const base::Json answer = co_await opened;
  if (answer.contains("error") && answer["error"].is_string())
    throw std::runtime_error(answer["error"].get<std::string>());
}

}  // namespace

// The cloud's slug, else its name, names the folder only as one plain segment; a name that would
// climb out of the projects folder or reach into another is made an identifier instead.
std::string downloadFolderName(const CloudProjectInfo& item) {
  // An empty slug counts as no slug. A slug "shop" is used as it is, while "a/b" is not plain, and
  // then the identifier is made from the item's own name and slug, not from the text chosen here.
  const std::string wanted = item.slug && !item.slug->empty() ? *item.slug : item.name;
  const bool plain = !wanted.empty() && wanted != "." && wanted != ".." &&
                     wanted.find_first_of("/\\") == std::string::npos &&
                     wanted.find('\0') == std::string::npos;
  return plain ? wanted : projectIdentifier(item.name, item.slug, "");
}

ProjectControl::ProjectControl(Wiring wiring) : wiring_(std::move(wiring)) {}

tools::StudioAnswer<StudioReply<tools::ProjectSummary>> ProjectControl::summary() {
  return wiring_.opening().projectSummary().then([](base::Json map) { return answered(summaryOf(map)); });
}

tools::StudioAnswer<ConsentReply<tools::ProjectSummary>> ProjectControl::open(std::string path) {
  // These checks come before the gate, so no card is shown for a path that is empty, relative or
  // not a folder.
  if (path.empty()) co_return answered<ConsentReply<tools::ProjectSummary>>(StudioError{"path is required"});
  if (!isAbsolutePath(path))
    co_return answered<ConsentReply<tools::ProjectSummary>>(StudioError{"path must be absolute"});
  if (!base::isDirectory(path))
    co_return answered<ConsentReply<tools::ProjectSummary>>(StudioError{"not a directory: " + path});
  const base::Json args{{"path", path}};
  // The comparison is by exact text, and having no open project never matches. Any other path goes
  // to the consent card.
  if (wiring_.projectRoot() == path) {
    // The project already open: nothing changes for the person, so nobody is asked.
    base::Future<base::Json> opened = wiring_.opening().openProjectControl(args, ProjectOpenOrigin::person);
    const base::Json map = co_await opened;
    StudioReply<tools::ProjectSummary> summary = summaryOf(map);
    if (auto* error = std::get_if<StudioError>(&summary))
      co_return answered<ConsentReply<tools::ProjectSummary>>(*error);
    co_return answered<ConsentReply<tools::ProjectSummary>>(
        std::get<tools::ProjectSummary>(std::move(summary)));
  }
  // The closure runs after the person's answer, when this call may be long over, so it takes its
  // own copy of the arguments. It also keeps this object's address, which has to stay valid while
  // a card is waiting.
  co_return answered(tools::consentReply<tools::ProjectSummary>(wiring_.gate().askForCard(
      ProjectConsentAct::open, path, [this, args] { return openForAgent(wiring_.opening(), args); })));
}

tools::StudioAnswer<StudioReply<tools::ProjectTemplateList>> ProjectControl::listTemplates() {
  base::Future<std::vector<project::ProjectTemplate>> listed = wiring_.templates();
  const std::vector<project::ProjectTemplate> templates = co_await listed;
  tools::ProjectTemplateList list;
  for (const project::ProjectTemplate& each : templates)
    list.templates.push_back({each.id, each.name, each.description, each.tags});
  co_return answered<StudioReply<tools::ProjectTemplateList>>(std::move(list));
}

// The index is refreshed before its entries are read, so the query runs over the refreshed list.
// Without an index the answer is an empty list, not an error.
tools::StudioAnswer<StudioReply<tools::KnownProjectList>> ProjectControl::findProjects(std::string query) {
  tools::KnownProjectList list;
  if (ProjectIndex* index = wiring_.index ? wiring_.index() : nullptr) {
    base::Future<void> refreshed = index->refresh();
    co_await refreshed;
    for (const ProjectIndexEntry& entry : index->entries())
      if (projectMatchesQuery(entry, query)) list.projects.push_back(projectRow(entry));
  }
  co_return answered<StudioReply<tools::KnownProjectList>>(std::move(list));
}

tools::StudioAnswer<ConsentReply<tools::ProjectLanded>> ProjectControl::downloadProject(
    std::optional<std::string> id) {
  using Reply = ConsentReply<tools::ProjectLanded>;
  if (blank(id)) co_return answered<Reply>(StudioError{"remoteProjectId is required"});
  // Without a catalog function the list stays empty, so every id ends in the same "no cloud
  // project" reply. A missing download function gives that reply too, before any card is shown.
  std::vector<CloudProjectInfo> catalog;
  if (wiring_.cloudCatalog) {
    base::Future<std::vector<CloudProjectInfo>> loaded = wiring_.cloudCatalog();
    catalog = co_await loaded;
  }
  const auto item = std::find_if(catalog.begin(), catalog.end(),
                                 [&](const CloudProjectInfo& each) { return each.id == *id; });
  if (item == catalog.end() || !wiring_.download)
    co_return answered<Reply>(
        StudioError{"no cloud project with id " + *id + " — call tovik_find_projects again"});
  // This runs before the person is asked, because the card has to name the target folder and that
  // folder lies under the projects folder.
  base::Future<std::optional<std::string>> ensured = wiring_.ensureProjectsFolder();
  const std::optional<std::string> projects = co_await ensured;
  if (!projects) co_return answered<Reply>(StudioError{"the projects folder is not writable"});
  const std::string folder = plannedProjectDir(*projects, downloadFolderName(*item));
  // The folder is settled once and goes both to the card and to the download, so the person
  // approves the same path that is used. The project is copied because the iterator points into
  // the local catalog, which ends with this call.
  co_return answered(tools::consentReply<tools::ProjectLanded>(wiring_.gate().askForCard(
      ProjectConsentAct::download, folder,
      [download = wiring_.download, project = *item, folder] { return download(project, folder); },
      item->name)));
}

tools::StudioAnswer<ConsentReply<tools::ProjectLanded>> ProjectControl::createProject(
    tools::ProjectCreateRequest request) {
  using Reply = ConsentReply<tools::ProjectLanded>;
  const std::optional<std::string> templateId = request.templateId, name = request.name, slug = request.slug,
                                   plan = request.plan;
  if (blank(templateId)) co_return answered<Reply>(StudioError{"template is required"});
  if (blank(name)) co_return answered<Reply>(StudioError{"name is required"});
  std::string folder;
  std::exception_ptr failure;
  // Failures in finding or planning the folder are gathered here and answered as one error reply
  // before any card. Failures of the scaffolding itself come only after approval, from
  // scaffoldAndOpen_.
  try {
    base::Future<std::optional<std::string>> ensured = wiring_.ensureProjectsFolder();
    const std::optional<std::string> projects = co_await ensured;
    if (!projects) throw std::runtime_error(ProjectScaffolding::kNotWritable);
    folder = plannedProjectDir(*projects, projectIdentifier(*name, slug, *templateId));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    co_return answered<Reply>(StudioError{"cannot create project: " + base::exceptionText(failure)});
  // Both required values were checked above, so they can be dereferenced here. The closure holds
  // copies of them, as the request does not last until the person answers.
  co_return answered(tools::consentReply<tools::ProjectLanded>(wiring_.gate().askForCard(
      ProjectConsentAct::create, folder,
      [this, folder, name = *name, templateId = *templateId, plan, slug] {
        return scaffoldAndOpen_(folder, name, templateId, plan, slug);
      },
      *name, *templateId)));
}

// The approved half of createProject. It throws on failure instead of returning an error, since
// its future carries no value.
base::Future<void> ProjectControl::scaffoldAndOpen_(std::string folder, std::string name,
                                                    std::string templateId, std::optional<std::string> plan,
                                                    std::optional<std::string> slug) {
  ScaffoldOptions options;
  options.dir = folder;
  // The scaffolding only makes the project; opening it is left to handOverCreated, so the project
  // is not opened twice.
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
  // Reached only when the scaffolding succeeded, so a project that could not be made is never
  // handed over.
  wiring_.handOverCreated(std::move(folder), std::move(name));
}

tools::StudioAnswer<StudioReply<tools::ProjectMacroList>> ProjectControl::listMacros() {
  using Reply = StudioReply<tools::ProjectMacroList>;
  const std::optional<std::string> root = wiring_.projectRoot();
  ProjectService& service = wiring_.service();
  const project::BuildConfiguration* selected = service.selectedConfiguration();
  // With no project open or no configuration selected there is nothing to list, so the answer is
  // an empty list. An entry file that cannot be found or read is an error instead.
  if (!root || root->empty() || !selected) co_return answered<Reply>(tools::ProjectMacroList{});
  base::Future<std::optional<std::string>> resolved = service.resolveEntryPointPath(*selected);
  const std::optional<std::string> entry = co_await resolved;
  if (!entry) co_return answered<Reply>(StudioError{"entry point not found for the selected configuration"});
  std::optional<std::string> text;
  try {
    // A path that is not a file and a read that throws both leave the text empty of a value, and
    // so share one reply below. A file with no content is still read and passed on.
    if (base::isFile(*entry)) text = base::readTextFile(*entry);
  } catch (...) {
    text.reset();
  }
  if (!text) co_return answered<Reply>(StudioError{"could not read the entry file"});
  base::Future<std::vector<tools::ProjectMacroRow>> rows = projectMacroRows(*root, *entry, std::move(*text));
  std::vector<tools::ProjectMacroRow> macros = co_await rows;
  // The entry is shown relative to the project: with root "/work/shop", "/work/shop/ui/main.tovik"
  // loses 11 characters, the root's 10 and the slash, and becomes "ui/main.tovik". An entry that
  // does not contain the root is shown in full. The stored entry itself stays whole.
  std::string shown = *entry;
  if (const std::size_t at = shown.find(*root + "/"); at != std::string::npos)
    shown.erase(at, root->size() + 1);
  co_return answered<Reply>(tools::ProjectMacroList{*root, shown, std::move(macros)});
}

}  // namespace tovik::editor
