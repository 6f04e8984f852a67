// The plug-in hands its services to the editor's elements here, in the shell's layer, which sees both
// the plug-in and every element's builder; the plug-in's own files never include the builders.
#include <memory>
#include <string>
#include <vector>

#include "analysis/catalog/tovik_theme_catalog.h"
#include "editor/core/agent_service/editor_content_provider.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/host/editor_services.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/core/preview/guest_variable_row.h"
#include "editor/plugin/theme_locale_sources.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/services/app_update/studio_app_updates.h"
#include "editor/services/editor_diagnostics_services.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor/services/editor_save_status.h"
#include "editor/services/git/git_service.h"
#include "editor/services/platform/editor_platform.h"
#include "editor/services/project_builds_session.h"
#include "editor/services/version_history_session.h"
#include "editor/shell/editor_shell/editor_element_builders.h"
#include "editor/shell/editor_shell/editor_header_data_builder.h"
#include "git/session/git_session.h"

namespace tovik::editor {

// Gathers the services in one EditorElementServices and turns it into the element builders. Most
// entries are lambdas over `this` that look their service up when called, so an element sees what
// the plug-in holds at that moment and not what it held here. None of them may be called after the
// plug-in is gone.
std::vector<render::TovikElementBuilderPtr> TovikEditorPlugin::elementBuilders() {
  EditorElementServices services;
  services.fileSystem = LocalEditorFileSystem::shared();
  // The projectState pointer is read once, here, and services_ keeps the ownership. Unlike the
  // lambdas below, it would not follow a later replacement of the object.
  services.projectState = services_->projectState.get();
  services.lastAnalysis = services_->lastAnalysis;
  services.keymap = keymap();
  services.projectService = &projectService();
  services.versionHistory = [this] { return &versionHistory(); };
  services.projectBuilds = [this] { return projectBuildsSession(); };
  services.gitSession = [this] { return &gitService().session(); };
  services.diagnosticsHub = [this] { return &diagnostics().hub(); };
  services.designSystem = [this] { return &themeSources().designSystem(); };
  // The bus can be null when it is asked for, which is why the variables getter below tests it
  // first.
  services.inspectorBus = [this] { return shellLink_.inspectorBus; };
  services.appUpdates = [this] { return appUpdates_.get(); };
  services.studioParts = [this] { return &studioParts(); };
  services.studioShell = studioShellServices();
  services.inspector.registry = [this] { return effectiveRegistry(); };
  services.inspector.themeColors = [this] {
    InspectorThemeColors colours;
    // Without a catalog snapshot the list stays empty. "colors." has seven characters, so
    // substr(7) leaves the bare name: "colors.primary" is listed as "primary", while a path such
    // as "spacing.small" is passed over.
    if (const auto catalog = themeSources().themeCatalogSnapshot())
      for (const auto& [path, token] : catalog->tokens.entries())
        if (path.starts_with("colors.")) colours.emplace_back(path.substr(7), token.value);
    return colours;
  };
  services.inspector.variables = [this] {
    return shellLink_.inspectorBus ? shellLink_.inspectorBus->variables() : std::vector<InspectorVarRow>{};
  };
  services.codeAnalysis.registry = [this] { return effectiveRegistry(); };
  services.codeAnalysis.themeCatalog = [this] { return themeSources().themeCatalogSnapshot(); };
  services.codeAnalysis.fontCatalog = [this] { return themeSources().fontCatalogSnapshot(); };
  services.codeAnalysis.assetCatalog = [this] { return themeSources().assetCatalogSnapshot(); };
  services.codeAnalysis.projectKinds = [this] { return projectKinds(); };
  services.codeEditor.setContentProvider = [this](std::shared_ptr<EditorContentProvider> provider) {
    studioParts().openTexts().setValue(std::move(provider));
  };
  services.codeEditor.attachBuffers = [this](WorktreeBuffers buffers) { gitService().attachBuffers(std::move(buffers)); };
  // The header shows the code editor's save state as the native top bar does.
  EditorHeaderSources header;
  // The saveState lambda copies this shared pointer, so the status lives at least as long as the
  // lambda does. header.changes gets only a raw pointer, so whoever keeps that list must keep
  // saveState, or another owner, with it.
  std::shared_ptr<EditorSaveStatus> status = saveStatus();
  header.saveState = [status] { return std::string(editorSaveStateName(status->value())); };
  header.changes.push_back(status.get());
  // The label of the last sync; the cloud group is made on first use, after the builders.
  header.revisionLabel = [this]() -> std::string {
    // While madePlatform() gives null there is no sync service and the label is empty. A sync
    // state without a revision label gives the empty string too.
    EditorPlatformSyncService* sync = services_->madePlatform() ? services_->madePlatform()->syncService() : nullptr;
    return sync ? sync->state().value().revisionLabel.value_or("") : std::string();
  };
  // Answers null until a sync service exists. The lookup runs anew on each call, so a caller that
  // got null has to ask again later to find the listenable.
  header.revisionChanges = [this]() -> quillon::Listenable* {
    EditorPlatformSyncService* sync = services_->madePlatform() ? services_->madePlatform()->syncService() : nullptr;
    return sync ? &sync->stateChanges() : nullptr;
  };
  // Only the address of a local is passed on, and it ends with this function. Whatever the
  // builders need from the header sources must be copied during the call below.
  services.headerSources = &header;
  return editorElementBuilders(services);
}

}  // namespace tovik::editor
