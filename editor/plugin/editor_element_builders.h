#pragma once

#include <memory>
#include <span>
#include <vector>

#include "editor/plugin/widgets/editor_shell/editor_state_controller.h"
#include "render/pipeline/builders/tovik_element_builder.h"
#include "render/register/tovik_builtin_elements.h"

namespace tovik::editor {

class EditorProjectState;
class LocalEditorFileSystem;

// The editor's 23 markup element names in registration order, with the kind each is built as.
std::span<const render::TovikBuiltinElement> editorElementNames();

// The markup elements the editor adds to the renderer's default register, in registration order;
// a later name replaces an earlier builder of the same name. A name whose builder is not part of
// this build shows that it is not built yet.
std::vector<render::TovikElementBuilderPtr> editorElementBuilders(
    std::shared_ptr<LocalEditorFileSystem> fileSystem, EditorProjectState& projectState,
    std::shared_ptr<AnalysisNotifier> lastAnalysis);

}  // namespace tovik::editor
