#pragma once

#include <vector>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

// The markup elements the editor adds to the renderer's default register, in registration order;
// a later name replaces an earlier builder of the same name.
std::vector<render::TovikElementBuilderPtr> editorElementBuilders();

}  // namespace tovik::editor
