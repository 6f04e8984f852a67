/*
 * Hands the register one new builder for each selection control: the toggles, the sliders and the
 * controls that choose among children. They go in as a single list, so a further control needs its
 * header included here and an entry in that list.
 */
#include "render/builders/widgets/selection/selection_builders.h"

#include "render/builders/widgets/selection/tovik_choice_builders.h"
#include "render/builders/widgets/selection/tovik_slider_builders.h"
#include "render/builders/widgets/selection/tovik_toggle_builders.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addSelectionBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({
      std::make_shared<TovikCheckboxBuilder>(),
      std::make_shared<TovikRadioBuilder>(),
      std::make_shared<TovikSwitchBuilder>(),
      std::make_shared<TovikSliderBuilder>(),
      std::make_shared<TovikCupertinoSwitchBuilder>(),
      std::make_shared<TovikCupertinoSliderBuilder>(),
      std::make_shared<TovikToggleButtonsBuilder>(),
      std::make_shared<TovikSegmentedButtonBuilder>(),
  });
}

}  // namespace tovik::render
