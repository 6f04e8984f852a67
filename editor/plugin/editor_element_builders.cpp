#include "editor/plugin/editor_element_builders.h"

#include <array>

#include "editor/plugin/builders/search_panel_data_builder.h"
#include "editor/plugin/builders/tovik_editor_state_builder.h"
#include "editor/plugin/builders/tovik_file_tree_builder.h"
#include "editor/plugin/builders/tovik_search_results_builder.h"
#include "editor/plugin/widgets/ai_studio/tovik_ai_studio_builder.h"
#include "render/register/tovik_placeholder_builder.h"

namespace tovik::editor {
namespace {

using render::TovikBuilderKind;

constexpr std::uint8_t kEditorDataElement = render::kTovikNonVisualMarker;

constexpr std::array<render::TovikBuiltinElement, 23> kEditorElementNames{{
    {"EditorState", 0, TovikBuilderKind::oneChild, kEditorDataElement},
    {"CodeEditor", 0, TovikBuilderKind::oneChild},
    {"GitData", 0, TovikBuilderKind::oneChild, kEditorDataElement},
    {"GitLanes", 0, TovikBuilderKind::oneChild},
    {"FileTree", 0, TovikBuilderKind::oneChild},
    {"PreviewPanel", 0, TovikBuilderKind::oneChild},
    {"SearchResults", 0, TovikBuilderKind::oneChild},
    {"FileOutline", 0, TovikBuilderKind::oneChild},
    {"EditorBuild", 0, TovikBuilderKind::oneChild},
    {"EditorUpdates", 0, TovikBuilderKind::oneChild},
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

std::span<const render::TovikBuiltinElement> editorElementNames() { return kEditorElementNames; }

std::vector<render::TovikElementBuilderPtr> editorElementBuilders(
    std::shared_ptr<LocalEditorFileSystem> fileSystem, EditorProjectState& projectState,
    std::shared_ptr<AnalysisNotifier> lastAnalysis) {
  std::vector<render::TovikElementBuilderPtr> builders;
  for (const render::TovikBuiltinElement& entry : kEditorElementNames) {
    builders.push_back(render::makeTovikPlaceholderBuilder(entry));
  }
  // The builders written so far replace their placeholders.
  builders.push_back(std::make_shared<TovikEditorStateBuilder>(projectState, std::move(lastAnalysis)));
  builders.push_back(std::make_shared<TovikFileTreeBuilder>(fileSystem, projectState));
  builders.push_back(std::make_shared<TovikSearchResultsBuilder>(std::move(fileSystem)));
  builders.push_back(std::make_shared<SearchPanelDataBuilder>());
  builders.push_back(std::make_shared<TovikAiStudioBuilder>());
  return builders;
}

}  // namespace tovik::editor
