/*
 * Builds the editor's list of markup element builders out of the services it is handed and returns
 * it in the order of one constant names table. Builders are created in any convenient order;
 * inTableOrder then looks each table name up among them, so the order of the push_back calls has
 * no effect on the result. A table name without a builder gets a placeholder, which keeps the
 * result as long as the table. Builders that need the project state or the studio shell are made
 * only when that service is present.
 */
#include "editor/shell/editor_shell/editor_element_builders.h"

#include <array>
#include <map>
#include <string>

#include "editor/builds/project_builds_data_builder.h"
#include "editor/core/chat/chat_composer_data_builder.h"
#include "editor/core/chat/chat_status_data_builder.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/git_window/git_data_builder.h"
#include "editor/git_window/git_lanes_builder.h"
#include "editor/preview/panel/preview_toolbar_data_builder.h"
#include "editor/preview/panel/tovik_preview_panel_builder.h"
#include "editor/properties/properties_data_builder.h"
#include "editor/services/app_update/editor_update_data_builders.h"
#include "editor/services/design_system/design_system_data_builder.h"
#include "editor/shell/ai_studio/tovik_ai_studio_builder.h"
#include "editor/shell/editor_shell/editor_header_data_builder.h"
#include "editor/shell/editor_shell/tovik_editor_state_builder.h"
#include "editor/version_history/version_history_data_builder.h"
#include "editor/widgets/code_editor/tovik_code_editor_builder.h"
#include "editor/widgets/element_details/saved_data_builder.h"
#include "editor/widgets/file_outline/tovik_file_outline_builder.h"
#include "editor/widgets/file_tree/tovik_file_tree_builder.h"
#include "editor/widgets/layers/layers_data_builder.h"
#include "editor/widgets/search_everywhere/search_panel_data_builder.h"
#include "editor/widgets/search_results/tovik_search_results_builder.h"
#include "editor/widgets/status_bar/tovik_status_bar_builder.h"
#include "render/register/tovik_placeholder_builder.h"

namespace tovik::editor {
namespace {

using render::TovikBuilderKind;

// The same marker that the "EditorBuild" and "EditorUpdates" rows spell out in full, so those two
// rows do not differ from the other data elements.
constexpr std::uint8_t kEditorDataElement = render::kTovikNonVisualMarker;

// Row position decides the position in the returned list. A name here must equal its builder's
// elementName() exactly, otherwise the lookup misses and the placeholder takes the slot. The size
// is written out, so a 24th row does not compile until the number is raised.
constexpr std::array<render::TovikBuiltinElement, 23> kEditorElementNames{{
    {"EditorState", 0, TovikBuilderKind::oneChild, kEditorDataElement},
    {"CodeEditor", 0, TovikBuilderKind::oneChild},
    {"GitData", 0, TovikBuilderKind::oneChild, kEditorDataElement},
    {"GitLanes", 0, TovikBuilderKind::oneChild},
    {"FileTree", 0, TovikBuilderKind::oneChild},
    {"PreviewPanel", 0, TovikBuilderKind::oneChild},
    {"SearchResults", 0, TovikBuilderKind::oneChild},
    {"FileOutline", 0, TovikBuilderKind::oneChild},
    {"EditorBuild", 0, TovikBuilderKind::oneChild, render::kTovikNonVisualMarker},
    {"EditorUpdates", 0, TovikBuilderKind::oneChild, render::kTovikNonVisualMarker},
    {"ChatComposerData", 0, TovikBuilderKind::oneChild, kEditorDataElement},
    {"SearchPanelData", 0, TovikBuilderKind::oneChild, kEditorDataElement},
    {"LayersData", 0, TovikBuilderKind::oneChild, kEditorDataElement},
    {"InspectorData", 0, TovikBuilderKind::oneChild, kEditorDataElement},
    {"DesignSystemData", 0, TovikBuilderKind::oneChild, kEditorDataElement},
    {"SavedData", 0, TovikBuilderKind::oneChild, kEditorDataElement},
    {"ChatStatusData", 0, TovikBuilderKind::oneChild, kEditorDataElement},
    {"EditorHeaderData", 0, TovikBuilderKind::oneChild, kEditorDataElement},
    {"PreviewToolbarData", 0, TovikBuilderKind::oneChild, kEditorDataElement},
    {"ProjectBuildsData", 0, TovikBuilderKind::oneChild, kEditorDataElement},
    {"VersionHistoryData", 0, TovikBuilderKind::oneChild, kEditorDataElement},
    {"StatusBar", 0, TovikBuilderKind::oneChild},
    {"AiStudio", 0, TovikBuilderKind::oneChild},
}};

// The builders in the names table's order; a name without one (the code pane's three without a
// project state) waits visibly behind its placeholder.
std::vector<render::TovikElementBuilderPtr> inTableOrder(
    std::vector<render::TovikElementBuilderPtr> builders) {
  // Only names in the table are read back from this map; a builder under another name is dropped
  // when the function returns.
  std::map<std::string, render::TovikElementBuilderPtr> byName;
  for (render::TovikElementBuilderPtr& builder : builders) {
    const std::string name = builder->elementName();
    // If two builders carry the same element name, the later one replaces the earlier.
    byName[name] = std::move(builder);
  }
  std::vector<render::TovikElementBuilderPtr> ordered;
  for (const render::TovikBuiltinElement& entry : kEditorElementNames) {
    auto found = byName.find(std::string(entry.name));
    // "AiStudio" also takes the placeholder branch when no studio shell was given. The whole table
    // entry goes to the placeholder, not just its name.
    ordered.push_back(found != byName.end() ? found->second : render::makeTovikPlaceholderBuilder(entry));
  }
  return ordered;
}

}  // namespace

// The span views a constant with static storage, so callers may keep it for the life of the
// program.
std::span<const render::TovikBuiltinElement> editorElementNames() { return kEditorElementNames; }

std::vector<render::TovikElementBuilderPtr> editorElementBuilders(const EditorElementServices& services) {
  std::vector<render::TovikElementBuilderPtr> builders;
  // These three builders take the project state by reference, so they cannot be made from a null
  // pointer.
  if (EditorProjectState* state = services.projectState) {
    const auto& files = services.fileSystem;
    // Stays an empty function when there is no file system. Otherwise the lambda holds its own
    // shared pointer, so the file system lives as long as the picker and nothing refers back to
    // `services`.
    EditorStateController::FolderPicker pickFolder;
    if (files) pickFolder = [files] { return files->pickDirectory(); };
    builders.push_back(std::make_shared<TovikEditorStateBuilder>(*state, services.lastAnalysis, pickFolder,
                                                                  services.keymap));
    builders.push_back(std::make_shared<TovikCodeEditorBuilder>(files, *state, services.codeAnalysis,
                                                                      services.codeEditor));
    builders.push_back(std::make_shared<TovikFileTreeBuilder>(files, *state));
  }
  // Made even without a project state: the pointer travels inside the services bundle and may be
  // null there.
  builders.push_back(std::make_shared<TovikPreviewPanelBuilder>(
      PreviewPanelServices{services.fileSystem, services.projectState, services.projectService,
                           services.studioParts, services.inspectorBus}));
  builders.push_back(std::make_shared<TovikSearchResultsBuilder>(services.fileSystem));
  builders.push_back(std::make_shared<TovikFileOutlineBuilder>(services.lastAnalysis));
  // Services such as this one are functions that return a pointer. They are passed on uncalled
  // here, so the object behind them need not exist yet when the list is made.
  builders.push_back(std::make_shared<EditorBuildDataBuilder>(services.appUpdates));
  builders.push_back(std::make_shared<EditorUpdatesDataBuilder>(services.appUpdates));
  builders.push_back(std::make_shared<ChatComposerDataBuilder>());
  builders.push_back(std::make_shared<SearchPanelDataBuilder>());
  builders.push_back(std::make_shared<LayersDataBuilder>());
  builders.push_back(std::make_shared<InspectorDataBuilder>(services.inspector));
  builders.push_back(std::make_shared<DesignSystemDataBuilder>(services.designSystem));
  builders.push_back(std::make_shared<SavedDataBuilder>(services.inspectorBus));
  builders.push_back(std::make_shared<ChatStatusDataBuilder>());
  // The header builder keeps its own copy of the sources, so the struct behind the pointer may go
  // away afterwards, but the notifiers it lists are raw pointers and must stay alive. Without
  // sources the defaults publish an empty revision and the save state "idle".
  builders.push_back(std::make_shared<EditorHeaderDataBuilder>(
      services.projectService, services.headerSources ? *services.headerSources : EditorHeaderSources{}));
  ProjectService* project = services.projectService;
  builders.push_back(std::make_shared<PreviewToolbarDataBuilder>(project, services.diagnosticsHub));
  builders.push_back(std::make_shared<ProjectBuildsDataBuilder>(services.projectBuilds));
  builders.push_back(std::make_shared<VersionHistoryDataBuilder>(services.versionHistory));
  builders.push_back(std::make_shared<GitDataBuilder>(services.gitSession));
  builders.push_back(std::make_shared<GitLanesBuilder>());
  builders.push_back(std::make_shared<TovikStatusBarBuilder>());
  if (services.studioShell) builders.push_back(std::make_shared<TovikAiStudioBuilder>(services.studioShell));
  // Without a project state and a studio shell 19 builders have been pushed by now, and the result
  // still has 23 entries. "GitData" shows the reordering: pushed near the end, it comes out third.
  return inTableOrder(std::move(builders));
}

}  // namespace tovik::editor
