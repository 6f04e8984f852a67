#include "render/builders/widgets/chips/chips_builders.h"

#include "render/builders/widgets/chips/tovik_chip_builders.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addChipBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({
      std::make_shared<TovikChipBuilder>(),
      std::make_shared<TovikActionChipBuilder>(),
      std::make_shared<TovikInputChipBuilder>(),
      std::make_shared<TovikFilterChipBuilder>(),
      std::make_shared<TovikChoiceChipBuilder>(),
  });
}

}  // namespace tovik::render
