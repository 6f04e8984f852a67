/*
 * Follows the root path that the editor state publishes, and for each one restarts the folder
 * watch and reads project.json again. Watched changes get a kind from their path below the root
 * and are gathered behind debouncers, which then emit them on the matching stream. Loading and
 * saving the manifest both end in apply(), which publishes it and settles the selected
 * configuration. Reads suspend, so a root counter decides whether a finished reload still applies.
 */
#include "editor/core/project/project_service.h"

#include <stdexcept>

#include "base/async/exception_text.h"
#include "base/files/directory_watch.h"
#include "base/json/json.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_paths.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_file_kinds.h"

namespace tovik::editor {

ProjectService::ProjectService(EditorProjectState& state, std::shared_ptr<LocalEditorFileSystem> fileSystem,
                               DiagnosticPrint print, ProjectWatchOpener openWatch)
    : state_(state),
      fileSystem_(fileSystem ? std::move(fileSystem) : LocalEditorFileSystem::shared()),
      print_(std::move(print)),
      openWatch_(openWatch ? std::move(openWatch) : ProjectWatchOpener(base::DirectoryWatch::open)) {
  // Made in the body, when every member the callback touches has been initialised.
  rootSubscription_ = state_.projectPathStream().listen(
      [this](const std::optional<std::string>& root) { onProjectRoot(root); });
}

// Defined here because unique_ptr needs the complete DirectoryWatch to delete it. Members go in
// reverse order of declaration: alive_ first, then the subscriptions, then watch_.
ProjectService::~ProjectService() = default;

bool ProjectService::isTovikPath(std::string_view path, std::string_view root) {
  return isProjectDocumentPath(path, root);
}
bool ProjectService::isDataFile(std::string_view path, std::string_view root) {
  return isProjectDataFile(path, root);
}
bool ProjectService::isAmbientPath(std::string_view path, std::string_view root) {
  return isProjectAmbientPath(path, root);
}
bool ProjectService::isAssetPath(std::string_view path, std::string_view root) {
  return isProjectAssetPath(path, root);
}

// Both parts matter: after a watch error the subscription is cancelled while watch_ is still held.
bool ProjectService::watching() const { return watch_ && watchSubscription_.isActive(); }

// Without a root this would name "/project.json", so callers check root_ first.
std::string ProjectService::manifestFile() const { return root_.value_or("") + "/project.json"; }

void ProjectService::onProjectRoot(const std::optional<std::string>& root) {
  root_ = root;
  // Raised before reload() takes its copy, so a reload still waiting for the previous root finds a
  // different number and stops.
  ++rootGeneration_;
  restartWatch();
  (void)reload();
}

void ProjectService::restartWatch() {
  watchSubscription_.cancel();
  watch_.reset();
  documentDebouncer_.cancel();
  ambientDebouncer_.cancel();
  if (!root_) return;
  try {
    watch_ = openWatch_(*root_);
    // Turns a null watch into the same failure as a throw, so both are reported below and leave
    // watch_ null.
    if (!watch_) throw std::runtime_error("the folder cannot be watched");
  } catch (...) {
    watch_.reset();
    watchFailed(base::exceptionText(std::current_exception()));
    return;
  }
  watchSubscription_ =
      watch_->changes().listen([this](const base::DirectoryChange& change) { routeChange(change); },
                               [this](std::exception_ptr error) {
                                 watchSubscription_.cancel();
                                 watchFailed(base::exceptionText(error));
                               });
}

void ProjectService::watchFailed(const std::string& error) {
  print_("[ProjectService] Failed to watch \"" + root_.value_or("") + "\": " + error);
}

// An overflow names no path here, so the document event may carry an empty set, the same signal
// that requestPreviewReload() sends.
void ProjectService::routeChange(const base::DirectoryChange& change) {
  if (change.kind == base::DirectoryChangeKind::overflowed) {
    // Changes were lost: the previews and the ambient files are read again.
    flushDocumentsLater();
    signalAmbientLater();
    return;
  }
  // A save that renames a temporary file onto a document is told by the new path.
  if (change.fromPath) routePath(*change.fromPath);
  routePath(change.path);
}

void ProjectService::routePath(const std::string& path) {
  if (!root_) return;
  const std::optional<std::string> relative = projectRelativePath(path, *root_);
  if (!relative) return;
  switch (projectFileKind(*relative)) {
    case ProjectFileKind::document:
    case ProjectFileKind::data:
      // Documents and data keep the absolute path, images below the relative one, as their streams
      // promise. A path that changes twice before the flush is reported once.
      pendingDocuments_.insert(path);
      flushDocumentsLater();
      break;
    case ProjectFileKind::ambient:
      signalAmbientLater();
      break;
    case ProjectFileKind::asset:
      pendingAssets_.insert(*relative);
      assetDebouncer_.run([this] {
        if (assetEvents_.isClosed()) return;
        // Emptied before the event goes out, so a path routed by a listener joins the next batch.
        // The clear() is needed because a moved-from container may be left with any valid content.
        InsertionOrderedSet changed = std::move(pendingAssets_);
        pendingAssets_.clear();
        assetEvents_.add(changed);
      });
      break;
    case ProjectFileKind::none:
      break;
  }
}

void ProjectService::flushDocumentsLater() {
  documentDebouncer_.run([this] {
    if (tovikFileEvents_.isClosed()) return;
    InsertionOrderedSet changed = std::move(pendingDocuments_);
    pendingDocuments_.clear();
    tovikFileEvents_.add(changed);
  });
}

void ProjectService::signalAmbientLater() {
  ambientDebouncer_.run([this] {
    if (!ambientEvents_.isClosed()) ambientEvents_.add(ProjectSignal{});
  });
}

// Sent at once, without the debouncer; pending paths stay for their own event.
void ProjectService::requestPreviewReload() {
  if (!tovikFileEvents_.isClosed()) tovikFileEvents_.add(InsertionOrderedSet{});
}

base::Future<void> ProjectService::reload() {
  const std::uint64_t generation = rootGeneration_;
  std::optional<project::ProjectManifest> next;
  std::optional<std::string> problem;
  if (root_) {
    const std::string file = manifestFile();
    base::Future<bool> exists = fileSystem_->exists(file);
    // An absent file is no problem: next and problem both stay empty, and the manifest becomes
    // none.
    if (co_await exists) {
      std::exception_ptr failure;
      try {
        base::Future<std::string> read = fileSystem_->readFile(file);
        const std::string text = co_await read;
        const base::Json object = base::parseJson(text);
        if (!object.is_object()) throw std::runtime_error("the file does not hold a JSON object");
        next = project::ProjectManifest::fromJson(object);
      } catch (...) {
        failure = std::current_exception();
      }
      if (failure) {
        problem = base::exceptionText(failure);
        print_("[ProjectService] Failed to load " + file + ": " + *problem);
      }
    }
  }
  // A newer root arrived meanwhile: its own reload applies, not this one.
  if (generation != rootGeneration_) co_return;
  // Set before the manifest, so listeners of the manifest already see the problem that belongs to
  // it.
  manifestProblem.setValue(std::move(problem));
  apply(std::move(next));
}

void ProjectService::apply(std::optional<project::ProjectManifest> next) {
  manifest.setValue(std::move(next));
  const std::optional<project::ProjectManifest>& current = manifest.value();
  // The choice in state_ is left alone here, so it applies again once a later manifest lists it.
  if (!current || current->configurations.empty()) {
    selectedConfigurationName.setValue(std::nullopt);
    return;
  }
  if (state_.selectedConfiguration && current->configurationByName(*state_.selectedConfiguration)) {
    selectedConfigurationName.setValue(state_.selectedConfiguration);
    return;
  }
  // The saved name is missing or unknown to this manifest, so the first configuration takes over
  // and is saved.
  const std::string first = current->configurations.front().name;
  state_.selectedConfiguration = first;
  state_.scheduleSave();
  selectedConfigurationName.setValue(first);
}

base::Future<void> ProjectService::save(project::ProjectManifest next) {
  if (!root_) co_return;
  base::Future<void> written = fileSystem_->writeFile(manifestFile(), base::writePrettyJson(next.toJson()));
  // If the write throws, apply() is not reached and the old manifest stays published.
  co_await written;
  apply(std::move(next));
}

std::optional<std::string> ProjectService::projectNameOf(const std::string& root) {
  const std::string path = toPosix(root);
  std::size_t end = path.size();
  while (end > 0 && path[end - 1] == '/') --end;
  if (end == 0) return std::nullopt;
  // For "C:\work\shop\" the path is "C:/work/shop/", end is 12, slash 7 and start 8, which gives
  // "shop".
  const std::size_t slash = path.rfind('/', end - 1);
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(start, end - start);
}

const project::BuildConfiguration* ProjectService::selectedConfiguration() const {
  const std::optional<project::ProjectManifest>& current = manifest.value();
  const std::optional<std::string>& name = selectedConfigurationName.value();
  if (!current || !name) return nullptr;
  return current->configurationByName(*name);
}

void ProjectService::selectConfiguration(const std::string& name) {
  const std::optional<project::ProjectManifest>& current = manifest.value();
  if (!current || !current->configurationByName(name)) return;
  if (selectedConfigurationName.value() == name) return;
  selectedConfigurationName.setValue(name);
  state_.selectedConfiguration = name;
  state_.scheduleSave();
}

void ProjectService::selectConfigurationFromPreview(const std::optional<std::string>& name) {
  if (name) selectConfiguration(*name);
}

base::Future<std::optional<std::string>> ProjectService::resolveEntryPointPath(
    project::BuildConfiguration configuration) {
  const std::optional<project::ProjectManifest>& current = manifest.value();
  if (!current || !root_) co_return std::nullopt;
  // The configuration's own entry comes first, then the manifest's, then the default. The
  // reference to the manifest is not used after the wait below, during which the manifest may
  // change.
  const std::string entry =
      configuration.entry.value_or(current->entry.value_or(std::string(project::kDefaultEntry)));
  const std::string path = absoluteFrom(entry, root_);
  base::Future<bool> exists = fileSystem_->exists(path);
  if (co_await exists) co_return path;
  co_return std::nullopt;
}

}  // namespace tovik::editor
