/*
 * Hands the register one shared instance of each button builder in a single call, which is how the
 * button elements become known to it.
 */
#include "render/builders/widgets/buttons/buttons_builders.h"

#include "render/builders/widgets/buttons/tovik_cupertino_button_builder.h"
#include "render/builders/widgets/buttons/tovik_floating_action_button_builder.h"
#include "render/builders/widgets/buttons/tovik_icon_button_builder.h"
#include "render/builders/widgets/buttons/tovik_style_button_builders.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addButtonBuilders(TovikRegister& tovikRegister) {
  // One instance can serve many elements, because build is const and receives each element's
  // attributes and child as arguments.
  tovikRegister.addAllBuilders({
      std::make_shared<TovikElevatedButtonBuilder>(),
      std::make_shared<TovikTextButtonBuilder>(),
      std::make_shared<TovikOutlinedButtonBuilder>(),
      std::make_shared<TovikFilledButtonBuilder>(),
      std::make_shared<TovikIconButtonBuilder>(),
      std::make_shared<TovikFloatingActionButtonBuilder>(),
      std::make_shared<TovikCupertinoButtonBuilder>(),
  });
}

}  // namespace tovik::render
