/*
 * Hands the register one new builder for each sliver widget: lists and grids, groups, wrappers
 * around another sliver or box, headers and the app bar. The flexible space bar is added along
 * with them. The builders come from four headers, and this function is where they are gathered.
 */
#include "render/builders/widgets/slivers/sliver_builders.h"

#include "render/builders/widgets/slivers/tovik_sliver_app_bar_builders.h"
#include "render/builders/widgets/slivers/tovik_sliver_group_builders.h"
#include "render/builders/widgets/slivers/tovik_sliver_list_builders.h"
#include "render/builders/widgets/slivers/tovik_sliver_wrapper_builders.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addSliverBuilders(TovikRegister& tovikRegister) {
  // The instances are created on each call, so two registers filled this way share no builders. A
  // builder added to one of the headers also needs an entry in this list.
  tovikRegister.addAllBuilders({
      std::make_shared<TovikSliverToBoxAdapterBuilder>(),
      std::make_shared<TovikSliverListBuilder>(),
      std::make_shared<TovikSliverGridBuilder>(),
      std::make_shared<TovikSliverListBuilderBuilder>(),
      std::make_shared<TovikSliverGridBuilderBuilder>(),
      std::make_shared<TovikSliverPaddingBuilder>(),
      std::make_shared<TovikSliverMainAxisGroupBuilder>(),
      std::make_shared<TovikSliverCrossAxisGroupBuilder>(),
      std::make_shared<TovikSliverFillRemainingBuilder>(),
      std::make_shared<TovikSliverConstrainedBoxBuilder>(),
      std::make_shared<TovikSliverVisibilityBuilder>(),
      std::make_shared<TovikSliverOffstageBuilder>(),
      std::make_shared<TovikSliverOpacityBuilder>(),
      std::make_shared<TovikPinnedHeaderSliverBuilder>(),
      std::make_shared<TovikSliverPersistentHeaderBuilder>(),
      std::make_shared<TovikSliverSafeAreaBuilder>(),
      std::make_shared<TovikSliverAppBarBuilder>(),
      std::make_shared<TovikFlexibleSpaceBarBuilder>(),
  });
}

}  // namespace tovik::render
