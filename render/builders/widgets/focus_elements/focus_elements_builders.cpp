/*
 * Registers the focus, shortcut, pop-scope and semantics builders in one call, one shared instance
 * of each. The element names are not passed here, because the builder declarations already tie
 * each class to its name.
 */
#include "render/builders/widgets/focus_elements/focus_elements_builders.h"

#include <memory>

#include "render/builders/widgets/focus_elements/tovik_focus_builders.h"
#include "render/builders/widgets/focus_elements/tovik_shortcuts_builders.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addFocusElementBuilders(TovikRegister& tovikRegister) {
  // A builder missing from this list is not registered by this function, even if its class is
  // declared.
  tovikRegister.addAllBuilders({
      std::make_shared<TovikFocusBuilder>(),
      std::make_shared<TovikFocusScopeBuilder>(),
      std::make_shared<TovikFocusTraversalGroupBuilder>(),
      std::make_shared<TovikFocusTraversalOrderBuilder>(),
      std::make_shared<TovikFocusableActionDetectorBuilder>(),
      std::make_shared<TovikCallbackShortcutsBuilder>(),
      std::make_shared<TovikPopScopeBuilder>(),
      std::make_shared<TovikSemanticsBuilder>(),
  });
}

}  // namespace tovik::render
