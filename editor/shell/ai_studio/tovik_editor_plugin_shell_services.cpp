/*
 * Gathers the plug-in's services into the one struct that the studio shell and its panes work
 * from. Long-lived objects go in as plain pointers, while things that may change or be made late
 * go in as functions that ask the plug-in at each call. The code, preview and platform groups are
 * filled last, because they copy entries set on the shell before them. The functions capture the
 * plug-in, so it must outlive the returned struct.
 */
#include <memory>

#include "editor/services/editor_diagnostics_services.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/plugin/theme_locale_sources.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/shell/ai_studio/studio_shell_services.h"

namespace tovik::editor {

std::shared_ptr<const StudioShellServices> TovikEditorPlugin::studioShellServices() {
  auto shell = std::make_shared<StudioShellServices>();
  // Borrowed: the struct does not own the project state or the other objects passed by address.
  shell->projectState = services_->projectState.get();
  shell->projectService = &projectService();
  shell->lastAnalysis = services_->lastAnalysis;
  shell->diagnostics = &diagnostics();
  shell->themeSources = &themeSources();
  shell->brandKits = &brandKits();
  // The return type is spelled out because a lambda with a deduced type would return a copy
  // instead of the reference.
  shell->gitService = [this]() -> GitService& { return gitService(); };
  shell->studioParts = [this] { return &studioParts(); };
  shell->agent = [this] { return agent(); };
  shell->debugServer = [this] { return debugServer(); };
  shell->registry = [this] { return effectiveRegistry(); };
  shell->keymap = [this] { return keymap(); };
  shell->productWindow = [this]() -> const ProductWindowLink& { return productWindow(); };
  shell->attachShell = [this](StudioShellLink link) { attachStudioShell(std::move(link)); };
  shell->detachShell = [this](const GuestInspectorBus* bus) { detachStudioShell(bus); };
  shell->launchPrompt = [this](const std::string& prompt) { launchRoutePrompt(prompt); };
  // Taken once, here: a factory set on the plug-in later does not reach a struct already made.
  shell->chatPaneFactory = chatPaneFactory();
  shell->loadMarkup = [this](const std::string& name) { return loadChromeMarkup(name); };

  // A reference into the struct, so the assignments below fill the shell's own code group.
  StudioCodePaneServices& code = shell->code;
  code.projectState = shell->projectState;
  code.lastAnalysis = shell->lastAnalysis;
  code.saveStatus = saveStatus();
  code.analysis.registry = shell->registry;
  // The three catalogs are snapshots taken at each call, so an analysis sees the theme sources as
  // they are then.
  code.analysis.themeCatalog = [this] { return themeSources().themeCatalogSnapshot(); };
  code.analysis.fontCatalog = [this] { return themeSources().fontCatalogSnapshot(); };
  code.analysis.assetCatalog = [this] { return themeSources().assetCatalogSnapshot(); };
  code.analysis.projectKinds = [this] { return projectKinds(); };
  // Through the diagnostics, which start no sweep once the exit stopped sweeping. The editor asks
  // after it wrote documents, which the sweeper's watch hears.
  code.scheduleSweep = [this] { diagnostics().scheduleSweepOfChanges(); };
  code.studioParts = shell->studioParts;
  code.agent = shell->agent;
  code.gitService = shell->gitService;
  code.loadMarkup = shell->loadMarkup;

  // Copies of the entries above, so the preview and the shell use the same project objects and
  // loader.
  shell->preview.projectService = shell->projectService;
  shell->preview.projectState = shell->projectState;
  shell->preview.studioParts = shell->studioParts;
  shell->preview.loadMarkup = shell->loadMarkup;

  StudioPlatformSectionServices& platformSection = shell->platform;
  platformSection.platform = [this]() -> EditorPlatform& { return platform(); };
  platformSection.gitService = shell->gitService;
  platformSection.projectBuilds = [this] { return projectBuildsSession(); };
  platformSection.versionHistorySync = &versionHistorySync();
  platformSection.versionHistory = &versionHistory();
  platformSection.loadMarkup = shell->loadMarkup;
  // Returned as a pointer to const: holders can call the functions but not replace them.
  return shell;
}

}  // namespace tovik::editor
