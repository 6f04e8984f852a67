#pragma once

// The editor plug-in's diagnostics: the project's hub, the issue fixes over the editor's documents
// and the ignore step that keeps the hub in line with what it wrote.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "base/async/future.h"
#include "editor/services/design_system/library_entries.h"

namespace tovik::analysis {
class BuilderRegistry;
struct TovikIssue;
}  // namespace tovik::analysis

namespace tovik::editor {

class DiagnosticsHub;
class EditorContentProvider;
class IssueFixService;
class ProjectDiagnosticsSweeper;

class EditorDiagnosticsServices {
 public:
  using RegistryProvider = std::function<base::Future<std::shared_ptr<const analysis::BuilderRegistry>>()>;

  // `projectRoot` gives the open project's folder, or none. Without `registry` the studio's
  // installed vocabulary is used.
  explicit EditorDiagnosticsServices(std::function<std::optional<std::string>()> projectRoot,
                                     RegistryProvider registry = nullptr);
  ~EditorDiagnosticsServices();
  EditorDiagnosticsServices(const EditorDiagnosticsServices&) = delete;
  EditorDiagnosticsServices& operator=(const EditorDiagnosticsServices&) = delete;

  // The hub reads a file's directives from the editor's unsaved text, else from disk.
  DiagnosticsHub& hub() { return *hub_; }
  // Created on first use.
  IssueFixService& issueFixService();
  // The whole project's findings in the hub; created on first use, and none once sweeping
  // stopped, so nothing asked for during the exit makes a watch or a timer the loop outlives.
  ProjectDiagnosticsSweeper* sweeper();
  // A sweep 700 ms from now; nothing once sweeping stopped, so work that ends during the exit
  // starts none.
  void scheduleSweep();
  // The same after the editor wrote documents: the sweep takes in what the watch heard of them.
  void scheduleSweepOfChanges();
  // Ends the sweeper's watch and timer and abandons its running sweep (at exit, while the loop
  // still runs).
  void stopSweeping();
  // Whether the sweeper was made and not stopped since.
  bool isSweeping() const { return sweeper_ != nullptr; }
  // Follows the folder for sweeps; nothing once sweeping stopped.
  void watchProject(const std::optional<std::string>& root);
  // Sweeps the whole project now; done at once once sweeping stopped.
  base::Future<void> sweep();
  // The theme, asset and font catalogues and the build kinds that the sweeps and the fixes hand
  // to the analyzer; set before the first use of either.
  void setAnalyzerInputs(analysis::AnalyzerCollaborators inputs) { analyzerInputs_ = std::move(inputs); }
  // The outdated font and icon font copies under a project root, which the sweeps report.
  void setOutdatedVendored(
      std::function<base::Future<std::vector<VendoredArtifactStatus>>(std::string root)> outdated) {
    outdatedVendored_ = std::move(outdated);
  }
  // The vocabulary in effect for the sweeps.
  void setSweepRegistry(std::function<std::shared_ptr<const analysis::BuilderRegistry>()> registry) {
    sweepRegistry_ = std::move(registry);
  }
  // The project whose vocabulary is in effect, none while it loads: a sweep waits until it is
  // the open project's. Unset, the vocabulary is taken to serve every project.
  void setSweepRegistryRoot(std::function<std::optional<std::string>()> root) {
    sweepRegistryRoot_ = std::move(root);
  }

  // The code editor's documents while it is on screen; none otherwise.
  void setContentProvider(std::shared_ptr<EditorContentProvider> provider) { contentProvider_ = std::move(provider); }
  const std::shared_ptr<EditorContentProvider>& contentProvider() const { return contentProvider_; }

  // True when a directive line went in (the hub's issues below it moved down); false when the
  // code joined a directive or nothing changed (the hub filtered its issues again).
  base::Future<bool> ignoreIssue(analysis::TovikIssue issue, std::string reason);

 private:
  std::shared_ptr<const std::string> sourceOf_(const std::string& key) const;

  std::function<std::optional<std::string>()> projectRoot_;
  RegistryProvider registry_;
  std::shared_ptr<EditorContentProvider> contentProvider_;
  std::unique_ptr<DiagnosticsHub> hub_;
  std::unique_ptr<IssueFixService> issueFixService_;
  analysis::AnalyzerCollaborators analyzerInputs_;
  std::function<std::shared_ptr<const analysis::BuilderRegistry>()> sweepRegistry_;
  std::function<std::optional<std::string>()> sweepRegistryRoot_;
  std::function<base::Future<std::vector<VendoredArtifactStatus>>(std::string root)> outdatedVendored_;
  std::unique_ptr<ProjectDiagnosticsSweeper> sweeper_;
  bool stopped_ = false;
};

}  // namespace tovik::editor
