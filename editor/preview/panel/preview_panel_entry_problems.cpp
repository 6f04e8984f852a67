/*
 * Works out why the preview's entry cannot be shown and words the reason in English and Russian.
 * An unreadable manifest comes first: both the project check and the missing-entry check ask
 * manifestProblem() before anything else, so it hides what follows from it. The project problem is
 * computed afresh on demand, while the one handed to setEntryProblem() is stored in entryProblem_.
 * Changes to either end in publishRuntimeIssues(), which merges the two.
 */
#include "base/files/file_system.h"
#include "editor/core/diagnostics/editor_finding_texts.h"
#include "editor/core/project/editor_paths.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_service.h"
#include "editor/preview/panel/preview_panel_widget_state.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/manifest/project_manifest.h"

namespace tovik::editor {
namespace {

constexpr const char* kManifestFile = "project.json";

}  // namespace

const std::string& PreviewEntryProblem::in(const editor_ui::EditorLocalizations& texts) const {
  return texts.isRussian() ? messageRu : message;
}

// Without an open project there is nothing to be relative to, so the path comes back unchanged.
std::string PreviewPanelWidgetState::projectRelative(const std::string& path) const {
  const std::optional<std::string> root =
      view().projectState ? view().projectState->projectRoot : std::nullopt;
  if (!root || root->empty()) return path;
  return relativeTo(path, *root);
}

std::optional<PreviewEntryProblem> PreviewPanelWidgetState::manifestProblem() const {
  const ProjectService* service = view().projectService;
  if (!service || !service->manifestProblem.value()) return std::nullopt;
  const std::optional<std::string> root =
      view().projectState ? view().projectState->projectRoot : std::nullopt;
  const FindingMessages messages = manifestUnreadableMessages(*service->manifestProblem.value());
  // The problem is filed against the manifest itself: root "/work/app" gives
  // "/work/app/project.json", and no root gives the bare file name.
  return PreviewEntryProblem{root ? *root + "/" + kManifestFile : kManifestFile, messages.english, messages.russian};
}

std::optional<PreviewEntryProblem> PreviewPanelWidgetState::projectProblem() const {
  if (std::optional<PreviewEntryProblem> unreadable = manifestProblem()) return unreadable;
  const project::ProjectManifest* manifest = loadedManifest();
  const std::optional<std::string> root =
      view().projectState ? view().projectState->projectRoot : std::nullopt;
  if (!manifest || !root || root->empty()) return std::nullopt;
  const std::string entry = manifest->entry.value_or(std::string(project::kDefaultEntry));
  if (base::pathExists(*root + "/" + entry)) return std::nullopt;
  // No configuration is passed, so with a preview source set in the settings this call yields
  // nothing, unless the manifest is unreadable.
  return missingEntryProblem(nullptr);
}

// Does not look at the disk: the caller must already know that the entry is absent. A null
// configuration stands for the project's own entry.
std::optional<PreviewEntryProblem> PreviewPanelWidgetState::missingEntryProblem(
    const project::BuildConfiguration* configuration) const {
  if (std::optional<PreviewEntryProblem> unreadable = manifestProblem()) return unreadable;
  const project::ProjectManifest* manifest = loadedManifest();
  const std::optional<std::string> root =
      view().projectState ? view().projectState->projectRoot : std::nullopt;
  // A chosen configuration the manifest no longer has is no missing file.
  if (!manifest || !root || (settings_.previewSource && !configuration)) return std::nullopt;
  // The configuration's own entry wins, then the manifest's, then the default.
  const std::string entry = configuration && configuration->entry
                                ? *configuration->entry
                                : manifest->entry.value_or(std::string(project::kDefaultEntry));
  const FindingMessages messages = previewEntryMissingMessages(entry);
  return PreviewEntryProblem{*root + "/" + kManifestFile, messages.english, messages.russian};
}

base::Future<std::optional<PreviewEntryProblem>> PreviewPanelWidgetState::unreadableEntryProblem(
    std::string entry, PreviewOverrides overrides) {
  std::shared_ptr<const std::string> text;
  // Unsaved text wins over the disk, so the check judges what the preview would be given.
  if (const auto unsaved = overrides.find(entry); unsaved != overrides.end()) {
    text = unsaved->second;
  } else {
    // The bytes as they are: the editor's reader refuses what is not text.
    try {
      text = std::make_shared<const std::string>(base::readFile(entry));
    } catch (const std::exception&) {
      // The guest says what is wrong with a file it cannot read.
      co_return std::nullopt;
    }
  }
  if (previewableCheck_(text)) co_return std::nullopt;
  const FindingMessages messages = notTextFileMessages(projectRelative(entry));
  co_return PreviewEntryProblem{entry, messages.english, messages.russian};
}

void PreviewPanelWidgetState::setEntryProblem(std::optional<PreviewEntryProblem> problem) {
  // An equal problem causes neither a rebuild nor a new publish.
  if (problem == entryProblem_) return;
  if (mounted()) {
    setState([&] { entryProblem_ = std::move(problem); });
  } else {
    // The value is kept even while unmounted, where setState has no widget to rebuild.
    entryProblem_ = std::move(problem);
  }
  publishRuntimeIssues();
}

// A new manifest may name an entry that is there, or one that is not.
void PreviewPanelWidgetState::onManifestChanged() {
  // Runs before the mounted check because the manifest may carry a new design width for the guest.
  pushEnvironment();
  if (!mounted()) return;
  setState();
  publishRuntimeIssues();
}

// Unlike a plain manifest change this forces a render, since the manifest has just become readable
// or unreadable.
void PreviewPanelWidgetState::onManifestProblemChanged() {
  if (!mounted()) return;
  setState();
  publishRuntimeIssues();
  renderPreview(RenderForce::yes);
}

}  // namespace tovik::editor
