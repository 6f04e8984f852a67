#pragma once

// Keeps the diagnostics hub complete for the whole project, not only for the open document: a
// sweep analyses every document (the editor's unsaved text where it has one), publishes each
// file's findings under the analyzer origin, clears files that left the project and rebuilds the
// project-level advisories. After a sweep of the watched project, the next one asked for by the
// watch or a save reads again only the files the watch named and analyses again only the
// documents whose findings can have changed: those whose text changed, whose findings someone
// else wrote meanwhile, and those whose imports asked for a name that a changed, added or removed
// file answers; what it publishes is what a whole sweep would. Requests within 700 ms of each other make one sweep, and a request
// during a sweep makes exactly one more. A sweep publishes only while its project is the open one:
// once the project changes, or the sweeper goes, its work on the workers is abandoned and what
// comes back is dropped.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "agent_tools/mcp/project_content.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/async/stream_subscription.h"
#include "base/loop/timer.h"
#include "editor/services/design_system/library_entries.h"

namespace base {
class DirectoryWatch;
}

namespace tovik::analysis {
class BuilderRegistry;
}

namespace tovik::agent_tools {
class TovikContentProvider;
}

namespace tovik::editor {

class DiagnosticsHub;

class ProjectDiagnosticsSweeper {
 public:
  struct Inputs {
    std::function<std::optional<std::string>()> projectRoot;
    // The project for which the builder registry last finished loading; a sweep waits for it.
    std::function<std::optional<std::string>()> registryRoot;
    std::function<std::shared_ptr<const analysis::BuilderRegistry>()> registry;
    std::function<std::shared_ptr<agent_tools::TovikContentProvider>()> contentProvider;
    // The provider's tree as work for a worker (none: the provider's tree is taken on the loop).
    std::function<std::function<std::vector<std::string>()>()> projectFilesAway;
    // The theme, asset and font catalogues and the build kinds, handed to the analyzer unchanged.
    analysis::AnalyzerCollaborators analyzerInputs;
    std::function<base::Future<std::vector<VendoredArtifactStatus>>(std::string root)> outdatedVendored;
    // Whether the editor has already analysed and published exactly this text of the file; such
    // a file keeps the editor's findings and is not analysed a second time.
    std::function<bool(const std::string& key, const std::string& text)> analysedInEditor;
  };

  static constexpr std::chrono::milliseconds kDebounce{700};

  ProjectDiagnosticsSweeper(DiagnosticsHub& hub, Inputs inputs);
  ~ProjectDiagnosticsSweeper();
  ProjectDiagnosticsSweeper(const ProjectDiagnosticsSweeper&) = delete;
  ProjectDiagnosticsSweeper& operator=(const ProjectDiagnosticsSweeper&) = delete;

  // A whole sweep 700 ms after the last request.
  void scheduleSweep();
  // The same, for what changed on the disk since the last sweep (a saved document): the watch has
  // heard it, so only what it touches is analysed again; without a watch, a whole sweep.
  void scheduleSweepOfChanges();
  // Sweeps now what changed since the last sweep, as scheduleSweepOfChanges does after its wait.
  base::Future<void> sweepChanges() { return sweepAsked_(); }
  // Sweeps the whole project now; folded into a running sweep (which then sweeps once more) when
  // one runs, and done when that further sweep is.
  base::Future<void> sweep();
  // Follows ".tovik" changes below the folder; none or a missing folder watches nothing. A sweep
  // of another folder that is still running is abandoned.
  void watchProject(const std::optional<std::string>& root);

  [[nodiscard]] int completedSweeps() const { return completedSweeps_; }
  // How many documents the last completed sweep analysed.
  [[nodiscard]] std::size_t analysedInLastSweep() const { return analysedInLastSweep_; }
  [[nodiscard]] bool running() const { return running_; }

 private:
  // What the last completed sweep knows of one document.
  struct SweptDocument {
    // The stems of the names its imports asked for.
    std::vector<std::string> asked;
    // The hub's stamp of its analyzer issues once this sweep published them; none when they are
    // not the sweep's own (the editor's, or a failed analysis), so the next sweep looks again.
    std::optional<std::uint64_t> stamp;
  };
  // What the last completed sweep read and analysed against.
  struct Swept {
    std::string root;
    std::shared_ptr<const agent_tools::ProjectDocuments> documents;
    // The documents whose text was the editor's, not the disk's.
    std::set<std::string> fromEditor;
    std::unordered_map<std::string, SweptDocument> byKey;
    std::shared_ptr<const void> registry, theme, assets, fonts;
    std::set<std::string> kinds;
  };
  base::Future<void> sweepAsked_();
  static base::Future<void> sweepQuietly(ProjectDiagnosticsSweeper& sweeper);
  // False when the sweep was abandoned or its project is no longer the open one.
  base::Future<bool> sweepOnce_();
  [[nodiscard]] Swept sweptInputs_(const std::string& root, const analysis::AnalyzerCollaborators& collaborators) const;
  base::Future<bool> publishAdvisories_(std::shared_ptr<const agent_tools::ProjectDocuments> documents,
                                        std::string root, std::shared_ptr<const analysis::BuilderRegistry> registry,
                                        std::shared_ptr<const std::atomic<bool>> abandoned);
  // Whether the sweep of `root` that `abandoned` belongs to may still publish; asked only while
  // the sweeper lives.
  bool sweepHolds_(const std::string& root, const std::shared_ptr<const std::atomic<bool>>& abandoned) const;
  void abandonRunningSweep_();

  DiagnosticsHub& hub_;
  Inputs inputs_;
  base::Timer timer_;
  bool running_ = false;
  bool again_ = false;
  // Set when the running sweep's project changes or the sweeper goes; read by its workers.
  std::shared_ptr<std::atomic<bool>> abandoned_ = std::make_shared<std::atomic<bool>>(false);
  // Callers folded into the running sweep, answered when the sweep after it is done.
  std::vector<base::Promise<void>> waiting_;
  int completedSweeps_ = 0;
  std::size_t analysedInLastSweep_ = 0;
  // None until a sweep completes, and after one fails or is abandoned: the next one is whole.
  std::optional<Swept> swept_;
  // Files the watch reported since the last sweep began, relative to the watched root.
  std::set<std::string> heard_;
  bool wholeAsked_ = true;
  // The watch ran out of room: changes below the root may go unheard.
  bool watchLost_ = false;
  std::set<std::string> lastFiles_;
  std::optional<std::string> watchedRoot_;
  std::unique_ptr<base::DirectoryWatch> watch_;
  base::StreamSubscription watchSubscription_;
  base::Lifetime alive_;
};

}  // namespace tovik::editor
