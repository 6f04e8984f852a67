/*
 * Adds one shared instance of each builder for the popup menu button, both drop-downs and the
 * tooltip to the register it is given.
 */
#include "render/builders/widgets/menus/tovik_menu_builders.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addMenuBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({
      std::make_shared<TovikPopupMenuButtonBuilder>(),
      std::make_shared<TovikDropdownButtonBuilder>(),
      std::make_shared<TovikDropdownMenuBuilder>(),
      std::make_shared<TovikTooltipBuilder>(),
  });
}

}  // namespace tovik::render
