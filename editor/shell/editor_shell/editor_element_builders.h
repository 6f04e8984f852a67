#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "editor/core/editor_state/editor_state_controller.h"
#include "editor/properties/properties_data_builder.h"
#include "editor/widgets/code_editor/analysis_providers.h"
#include "editor/widgets/code_editor/tovik_code_editor_builder.h"
#include "render/pipeline/builders/tovik_element_builder.h"
#include "render/register/tovik_builtin_elements.h"

namespace tovik::editor {

class DesignSystemController;
class DiagnosticsHub;
class StudioParts;
class EditorProjectState;
class GitSession;
class GuestInspectorBus;
class KeymapController;
class LocalEditorFileSystem;
class ProjectService;
class StudioAppUpdates;
struct EditorHeaderSources;
struct StudioShellServices;
class VersionHistorySession;
class ProjectBuildsSession;

// What the editor's elements are given when they are registered.
struct EditorElementServices {
  std::shared_ptr<LocalEditorFileSystem> fileSystem;
  EditorProjectState* projectState = nullptr;
  std::shared_ptr<AnalysisNotifier> lastAnalysis;
  // The keys "EditorState" binds, read when it builds; none binds no keys.
  std::shared_ptr<const KeymapController> keymap;
  ProjectService* projectService = nullptr;
  const EditorHeaderSources* headerSources = nullptr;
  std::function<VersionHistorySession*()> versionHistory;
  std::function<ProjectBuildsSession*()> projectBuilds;
  std::function<GitSession*()> gitSession;
  std::function<DiagnosticsHub*()> diagnosticsHub;
  std::function<DesignSystemController*()> designSystem;
  std::function<GuestInspectorBus*()> inspectorBus;
  std::function<StudioAppUpdates*()> appUpdates;
  std::function<StudioParts*()> studioParts;
  // What the studio shell ("AiStudio") uses; none: not built.
  std::shared_ptr<const StudioShellServices> studioShell;
  InspectorDataProviders inspector;
  // What a code editor placed by a document analyses with, and hands to the agents and to git.
  AnalysisProviders codeAnalysis;
  CodeEditorElementHooks codeEditor;
};

// The editor's 23 markup element names in registration order, with the kind each is built as.
std::span<const render::TovikBuiltinElement> editorElementNames();

// The 23 markup elements the editor adds to the renderer's default register, one per name in
// registration order. A name whose builder is not part of this build shows that it is not built.
std::vector<render::TovikElementBuilderPtr> editorElementBuilders(const EditorElementServices& services);

}  // namespace tovik::editor
