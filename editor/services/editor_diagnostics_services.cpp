/*
 * Owns the diagnostics hub and makes the two services around it, the issue fixer and the project
 * sweeper, on first use. The hub asks back here for a document's source, and the sweeper is given
 * the hub to work on. Scheduling, watching and sweeping all go through sweeper(), which returns
 * null once sweeping has stopped, so those calls then do nothing.
 */
#include "editor/services/editor_diagnostics_services.h"

#include "analysis/diagnostics/tovik_issue.h"
#include "analysis/metadata/builder_registry_loader.h"
#include "base/files/file_system.h"
#include "base/files/root_path.h"
#include "editor/core/agent_service/editor_content_provider.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/diagnostics/hub_issue_ignoring.h"
#include "editor/core/diagnostics/issue_fix_service.h"
#include "editor/services/project_diagnostics_sweeper.h"

namespace tovik::editor {

// An empty registry provider is replaced by automatic detection. The hub's callback captures this,
// so the object must stay at its address while the hub lives.
EditorDiagnosticsServices::EditorDiagnosticsServices(std::function<std::optional<std::string>()> projectRoot,
                                                     RegistryProvider registry)
    : projectRoot_(std::move(projectRoot)),
      registry_(registry ? std::move(registry) : RegistryProvider(analysis::BuilderRegistryLoader::loadAutoDetect)),
      hub_(std::make_unique<DiagnosticsHub>(
          DiagnosticsHub::SharedSourceOf([this](const std::string& key) { return sourceOf_(key); }))) {}

// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// requires.
EditorDiagnosticsServices::~EditorDiagnosticsServices() = default;

// Looks in the open editor first and on disk second, so unsaved text wins over the saved file.
// Null means that there is no source: no project, or a key that cannot be resolved or read.
std::shared_ptr<const std::string> EditorDiagnosticsServices::sourceOf_(const std::string& key) const {
  const std::optional<std::string> root = projectRoot_ ? projectRoot_() : std::nullopt;
  if (!root || root->empty()) return nullptr;
  try {
    const std::string path = base::resolveInsideRoot(*root, key);
    // The editor's own text of an open document, shared: not a copy, nor a read from disk.
    if (contentProvider_) {
      if (std::shared_ptr<const std::string> text = contentProvider_->sharedFileContent(path)) return text;
    }
    return std::make_shared<const std::string>(base::readTextFile(path));
  } catch (const std::exception&) {
    // Outside the project, gone, or unreadable: no directives to honour.
    return nullptr;
  }
}

IssueFixService& EditorDiagnosticsServices::issueFixService() {
  if (!issueFixService_) {
    IssueFixService::Providers providers;
    providers.registry = registry_;
    // The content provider is fetched at each use, so a later change is seen. The other members
    // are handed over once, when the service is made; assigning them afterwards does not reach it.
    providers.contentProvider = [this] { return contentProvider_; };
    providers.projectRoot = projectRoot_;
    providers.analyzerInputs = analyzerInputs_;
    issueFixService_ = std::make_unique<IssueFixService>(std::move(providers));
  }
  return *issueFixService_;
}

ProjectDiagnosticsSweeper* EditorDiagnosticsServices::sweeper() {
  // Checked before the sweeper is made, so a late call cannot bring it back after stopSweeping.
  if (stopped_) return nullptr;
  if (!sweeper_) {
    ProjectDiagnosticsSweeper::Inputs inputs;
    inputs.projectRoot = projectRoot_;
    // The sweep's own registry root comes first if one is set, even when it answers none; the
    // project root is only used without it.
    inputs.registryRoot = [this]() -> std::optional<std::string> {
      if (sweepRegistryRoot_) return sweepRegistryRoot_();
      return projectRoot_ ? projectRoot_() : std::nullopt;
    };
    inputs.registry = sweepRegistry_;
    inputs.contentProvider = [this]() -> std::shared_ptr<agent_tools::TovikContentProvider> { return contentProvider_; };
    inputs.projectFilesAway = [this]() -> std::function<std::vector<std::string>()> {
      // Without a content provider this returns an empty function, not one that gives an empty
      // list.
      return contentProvider_ ? contentProvider_->projectFilesAway() : nullptr;
    };
    inputs.analyzerInputs = analyzerInputs_;
    inputs.outdatedVendored = outdatedVendored_;
    inputs.analysedInEditor = [this](const std::string& key, const std::string& text) {
      // Without a content provider no text counts as analysed in the editor.
      return contentProvider_ && contentProvider_->analysedText(key, text);
    };
    // The sweeper keeps callbacks into this object and works on the hub, so it must not outlive
    // either.
    sweeper_ = std::make_unique<ProjectDiagnosticsSweeper>(*hub_, std::move(inputs));
  }
  return sweeper_.get();
}

void EditorDiagnosticsServices::scheduleSweep() {
  if (ProjectDiagnosticsSweeper* made = sweeper()) made->scheduleSweep();
}

void EditorDiagnosticsServices::scheduleSweepOfChanges() {
  if (ProjectDiagnosticsSweeper* made = sweeper()) made->scheduleSweepOfChanges();
}

void EditorDiagnosticsServices::watchProject(const std::optional<std::string>& root) {
  if (ProjectDiagnosticsSweeper* made = sweeper()) made->watchProject(root);
}

// After stopSweeping the caller gets a future that is already done, so awaiting it does not hang.
base::Future<void> EditorDiagnosticsServices::sweep() {
  ProjectDiagnosticsSweeper* made = sweeper();
  return made ? made->sweep() : base::makeReadyFuture();
}

void EditorDiagnosticsServices::stopSweeping() {
  // Set before the reset, so that a call arriving while the sweeper is being destroyed gets null
  // instead of making a new one.
  stopped_ = true;
  sweeper_.reset();
}

// Makes the fix service if no one has used it yet; this works after stopSweeping too, as it does
// not need the sweeper.
base::Future<bool> EditorDiagnosticsServices::ignoreIssue(analysis::TovikIssue issue, std::string reason) {
  return ignoreIssueInHub(issueFixService(), *hub_, std::move(issue), std::move(reason));
}

}  // namespace tovik::editor
