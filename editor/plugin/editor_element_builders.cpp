#include "editor/plugin/editor_element_builders.h"

namespace tovik::editor {

std::vector<render::TovikElementBuilderPtr> editorElementBuilders() {
  std::vector<render::TovikElementBuilderPtr> builders;
  // Hand-over point: the studio shell's builders (AiStudio and the shell's data elements) are
  // appended here, by the one function the shell provides, when the shell joins the build.
  return builders;
}

}  // namespace tovik::editor
