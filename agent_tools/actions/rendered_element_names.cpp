#include "agent_tools/actions/rendered_element_names.h"

#include <string>

#include "analysis/metadata/builtin_element_names.h"
#include "render/builders/widgets/text/tovik_rich_text_builder.h"
#include "render/register/tovik_builtin_elements.h"
#include "render/register/tovik_register.h"

namespace tovik::agent_tools {

analysis::AutofixEngine::RenderedName renderedElementName() {
  return [](std::string_view name) {
    if (analysis::isBuiltinElementName(name) || name == render::TovikRichTextBuilder::kRunElementName)
      return true;
    for (const render::TovikBuiltinElement& element : render::tovikHostDependentElements()) {
      if (element.name == name) return true;
    }
    return render::TovikRegister::hasDefaultRegister() &&
           render::TovikRegister::defaultRegister().builderFor(std::string(name)) != nullptr;
  };
}

}  // namespace tovik::agent_tools
