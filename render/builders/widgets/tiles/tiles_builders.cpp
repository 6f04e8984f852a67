#include "render/builders/widgets/tiles/tiles_builders.h"

#include "render/builders/widgets/tiles/tovik_control_tile_builders.h"
#include "render/builders/widgets/tiles/tovik_cupertino_list_builders.h"
#include "render/builders/widgets/tiles/tovik_expansion_tile_builder.h"
#include "render/builders/widgets/tiles/tovik_list_tile_builder.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addTileBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({
      std::make_shared<TovikListTileBuilder>(),
      std::make_shared<TovikSwitchListTileBuilder>(),
      std::make_shared<TovikCheckboxListTileBuilder>(),
      std::make_shared<TovikRadioListTileBuilder>(),
      std::make_shared<TovikExpansionTileBuilder>(),
      std::make_shared<TovikCupertinoListTileBuilder>(),
      std::make_shared<TovikCupertinoListSectionBuilder>(),
  });
}

}  // namespace tovik::render
