/*
 * Adjusts a default register on the one instance it returns, so each call gives its caller a
 * separate inspector registry.
 */
#include "editor/edit_canvas/artboard_register.h"

#include "editor/edit_canvas/edit_tag_registry.h"
#include "render/register/tovik_register.h"

namespace tovik::editor {

std::unique_ptr<render::TovikRegister> makeArtboardRegister() {
  std::unique_ptr<render::TovikRegister> made = render::TovikRegister::registerDefault();
  made->setLenientBuilds(true);
  made->setOwnInspectorRegistry(std::make_shared<EditInspectorRegistry>());
  return made;
}

}  // namespace tovik::editor
