#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/debounce/debouncer.h"
#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/async/owner_bound_promise.h"
#include "base/async/stream.h"
#include "base/async/stream_controller.h"
#include "base/async/stream_subscription.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/core/project/editor_path_rules.h"
#include "editor/core/project/insertion_ordered_set.h"
#include "project/manifest/project_manifest.h"
#include "quillon/foundation/change_notifier.h"

namespace base {
class DirectoryWatch;
struct DirectoryChange;
}  // namespace base

namespace tovik::editor {

class EditorProjectState;
class LocalEditorFileSystem;

// An event without payload.
using ProjectSignal = std::monostate;
// Opens the recursive watch of a project folder (null or a throw when it cannot start).
using ProjectWatchOpener = std::function<std::unique_ptr<base::DirectoryWatch>(const std::string& root)>;

// The open project as a whole: its manifest and selected build configuration, and its files'
// changes turned into three debounced streams (documents and data, ambient files, images). It
// follows the project that the editor state opens. The studio drops it as it ends, while reads
// may still wait: its coroutines are bound to it and end, unresumed, with it.
class ProjectService {
 public:
  static constexpr std::chrono::milliseconds kDocumentDelay{400};
  static constexpr std::chrono::milliseconds kAmbientDelay{600};
  static constexpr std::chrono::milliseconds kAssetDelay{400};

  explicit ProjectService(EditorProjectState& state,
                          std::shared_ptr<LocalEditorFileSystem> fileSystem = nullptr,
                          DiagnosticPrint print = printDiagnosticLine,
                          ProjectWatchOpener openWatch = nullptr);
  ~ProjectService();
  ProjectService(const ProjectService&) = delete;
  ProjectService& operator=(const ProjectService&) = delete;

  base::Future<void> reload();
  [[nodiscard]] base::LifetimeToken waitToken() const { return alive_.token(); }
  // Writes project.json and applies the manifest; a write failure reaches the caller.
  base::Future<void> save(project::ProjectManifest manifest);
  bool isProject() const { return manifest.value().has_value(); }
  std::optional<std::string> projectName() const { return root_ ? projectNameOf(*root_) : std::nullopt; }
  // The last non-empty segment, backslashes read as forward slashes.
  static std::optional<std::string> projectNameOf(const std::string& root);
  const project::BuildConfiguration* selectedConfiguration() const;
  void selectConfiguration(const std::string& name);
  void selectConfigurationFromPreview(const std::optional<std::string>& name);
  base::Future<std::optional<std::string>> resolveEntryPointPath(project::BuildConfiguration configuration);
  // An empty document event: the previews render the project again.
  void requestPreviewReload();
  // Routes one change of the watched folder (the watch calls it).
  void routeChange(const base::DirectoryChange& change);

  static bool isTovikPath(std::string_view path, std::string_view root);
  static bool isDataFile(std::string_view path, std::string_view root);
  static bool isAmbientPath(std::string_view path, std::string_view root);
  static bool isAssetPath(std::string_view path, std::string_view root);

  // Absolute paths of changed documents and data files.
  base::Stream<InsertionOrderedSet> tovikFileChanges() const { return tovikFileEvents_.stream(); }
  base::Stream<ProjectSignal> ambientChanges() const { return ambientEvents_.stream(); }
  // Project-relative paths (forward slashes) of changed images.
  base::Stream<InsertionOrderedSet> assetChanges() const { return assetEvents_.stream(); }
  const std::optional<std::string>& root() const { return root_; }
  bool watching() const;

  quillon::ValueNotifier<std::optional<project::ProjectManifest>> manifest{std::nullopt};
  // Why project.json could not be read, while it cannot; none when it was read or is absent.
  quillon::ValueNotifier<std::optional<std::string>> manifestProblem{std::nullopt};
  quillon::ValueNotifier<std::optional<std::string>> selectedConfigurationName{std::nullopt};

 private:
  void onProjectRoot(const std::optional<std::string>& root);
  void restartWatch();
  void watchFailed(const std::string& error);
  void routePath(const std::string& path);
  void flushDocumentsLater();
  void signalAmbientLater();
  void apply(std::optional<project::ProjectManifest> next);
  std::string manifestFile() const;

  EditorProjectState& state_;
  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
  DiagnosticPrint print_;
  ProjectWatchOpener openWatch_;
  std::optional<std::string> root_;
  // Counts root events, so a reload begun for an older root never applies.
  std::uint64_t rootGeneration_ = 0;
  base::StreamController<InsertionOrderedSet> tovikFileEvents_;
  base::StreamController<ProjectSignal> ambientEvents_;
  base::StreamController<InsertionOrderedSet> assetEvents_;
  InsertionOrderedSet pendingDocuments_;
  InsertionOrderedSet pendingAssets_;
  app::Debouncer documentDebouncer_{kDocumentDelay};
  app::Debouncer ambientDebouncer_{kAmbientDelay};
  app::Debouncer assetDebouncer_{kAssetDelay};
  std::unique_ptr<base::DirectoryWatch> watch_;
  base::StreamSubscription watchSubscription_;
  base::StreamSubscription rootSubscription_;
  base::Lifetime alive_;
};

}  // namespace tovik::editor

template <class T, class... Args>
struct std::coroutine_traits<base::Future<T>, tovik::editor::ProjectService&, Args...> {
  using promise_type = base::OwnerBoundPromise<T, tovik::editor::ProjectService>;
};
