/*
 * Builds the editor's markup elements from the services it is handed and returns them in the order
 * of one fixed name table. Builders are first collected in a map under the name each reports for
 * itself, then the table is walked and every name is looked up there. A name without a builder
 * gets a placeholder, so the result has one entry per table row whichever services are present.
 */
#include "editor/plugin/editor_element_builders.h"

#include <array>
#include <map>
#include <string>

#include "editor/builders/chat_composer_data_builder.h"
#include "editor/builders/chat_status_data_builder.h"
#include "editor/builders/design_system_data_builder.h"
#include "editor/builders/editor_header_data_builder.h"
#include "editor/builders/editor_update_data_builders.h"
#include "editor/builders/git_data_builder.h"
#include "editor/builders/git_lanes_builder.h"
#include "editor/builders/inspector_data_builder.h"
#include "editor/builders/layers_data_builder.h"
#include "editor/builders/preview_toolbar_data_builder.h"
#include "editor/builders/project_builds_data_builder.h"
#include "editor/builders/saved_data_builder.h"
#include "editor/builders/search_panel_data_builder.h"
#include "editor/builders/tovik_code_editor_builder.h"
#include "editor/builders/tovik_editor_state_builder.h"
#include "editor/builders/tovik_file_outline_builder.h"
#include "editor/builders/tovik_file_tree_builder.h"
#include "editor/builders/tovik_preview_panel_builder.h"
#include "editor/builders/tovik_search_results_builder.h"
#include "editor/builders/tovik_status_bar_builder.h"
#include "editor/builders/version_history_data_builder.h"
#include "editor/plugin/widgets/ai_studio/tovik_ai_studio_builder.h"
#include "render/register/tovik_placeholder_builder.h"

namespace tovik::editor {
namespace {

using render::TovikBuilderKind;

// The same value as kTovikNonVisualMarker, which some rows below use directly; both spellings mark
// a row alike.
constexpr std::uint8_t kEditorDataElement = render::kTovikNonVisualMarker;

// The row order is the order of the returned builders, so moving a row changes the registration
// order. The size is written out: a new row needs the 23 raised, or the initialiser does not
// compile. A new element needs both a row here and an add() call below; with the row alone it
// shows as a placeholder.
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

}  // namespace

// The span points into the constant table, which lives as long as the program, so callers may keep
// it.
std::span<const render::TovikBuiltinElement> editorElementNames() { return kEditorElementNames; }

std::vector<render::TovikElementBuilderPtr> editorElementBuilders(const EditorElementServices& services) {
  // Only a lookup by name. Its alphabetical order never reaches the caller, because the result is
  // filled from the table.
  std::map<std::string, render::TovikElementBuilderPtr> built;
  auto add = [&built](render::TovikElementBuilderPtr builder) {
    // The key is the builder's own elementName(), which has to match a table name exactly. A
    // builder whose name is not in the table stays in the map and is never returned, with no
    // error.
    const std::string name = builder->elementName();
    built[name] = std::move(builder);
  };
  // These three builders take the dereferenced project state, so they can only be made when there
  // is one. Without it their names are still returned, as placeholders.
  if (services.projectState) {
    add(std::make_shared<TovikEditorStateBuilder>(*services.projectState, services.lastAnalysis));
    add(std::make_shared<TovikCodeEditorBuilder>(services.fileSystem, *services.projectState,
                                                 services.codeAnalysis));
    add(std::make_shared<TovikFileTreeBuilder>(services.fileSystem, *services.projectState));
  }
  add(std::make_shared<TovikPreviewPanelBuilder>(services.fileSystem));
  add(std::make_shared<TovikSearchResultsBuilder>(services.fileSystem));
  add(std::make_shared<TovikFileOutlineBuilder>(services.lastAnalysis));
  // This builder and the next are handed the same appUpdates, so both draw on one source.
  add(std::make_shared<EditorBuildDataBuilder>(services.appUpdates));
  add(std::make_shared<EditorUpdatesDataBuilder>(services.appUpdates));
  add(std::make_shared<ChatComposerDataBuilder>());
  add(std::make_shared<SearchPanelDataBuilder>());
  add(std::make_shared<LayersDataBuilder>());
  add(std::make_shared<InspectorDataBuilder>(services.inspector));
  add(std::make_shared<DesignSystemDataBuilder>(services.designSystem));
  add(std::make_shared<SavedDataBuilder>(services.inspectorBus));
  add(std::make_shared<ChatStatusDataBuilder>());
  // The conditional yields a value, not a reference: the builder gets a copy of the header
  // sources, or default ones when the pointer is null. Later changes to the caller's struct itself
  // are not seen through it.
  add(std::make_shared<EditorHeaderDataBuilder>(
      services.projectService, services.headerSources ? *services.headerSources : EditorHeaderSources{}));
  add(std::make_shared<PreviewToolbarDataBuilder>(services.projectService, services.diagnosticsHub));
  add(std::make_shared<ProjectBuildsDataBuilder>(services.projectBuilds));
  add(std::make_shared<VersionHistoryDataBuilder>(services.versionHistory));
  add(std::make_shared<GitDataBuilder>(services.gitSession));
  add(std::make_shared<GitLanesBuilder>());
  add(std::make_shared<TovikStatusBarBuilder>());
  add(std::make_shared<TovikAiStudioBuilder>());
  std::vector<render::TovikElementBuilderPtr> builders;
  // Walks the table and not the map, which fixes both the order and the length of the result.
  for (const render::TovikBuiltinElement& entry : kEditorElementNames) {
    auto found = built.find(std::string(entry.name));
    // A gap never shifts the others: without a project state, index 0 ("EditorState") holds a
    // placeholder while "GitData" keeps index 2.
    builders.push_back(found != built.end() ? found->second : render::makeTovikPlaceholderBuilder(entry));
  }
  return builders;
}

}  // namespace tovik::editor
