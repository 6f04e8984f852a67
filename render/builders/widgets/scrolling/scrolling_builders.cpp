/*
 * Creates one instance of each scrolling builder and hands them all to the register in a single
 * call.
 */
#include "render/builders/widgets/scrolling/scrolling_builders.h"

#include "render/builders/widgets/scrolling/tovik_grid_builders.h"
#include "render/builders/widgets/scrolling/tovik_list_builders.h"
#include "render/builders/widgets/scrolling/tovik_scroll_builder.h"
#include "render/builders/widgets/scrolling/tovik_scroll_frame_builders.h"
#include "render/builders/widgets/scrolling/tovik_scroll_view_builders.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addScrollingBuilders(TovikRegister& tovikRegister) {
  // The register receives shared pointers, so the builders outlive this function if it keeps them.
  // A new scrolling builder needs an entry in this list and its header included above; without the
  // entry, this function does not register it.
  tovikRegister.addAllBuilders({
      std::make_shared<TovikStaticListViewBuilder>(),
      std::make_shared<TovikListViewBuilder>(),
      std::make_shared<TovikGridViewBuilder>(),
      std::make_shared<TovikGridViewBuilderBuilder>(),
      std::make_shared<TovikPageViewBuilder>(),
      std::make_shared<TovikCustomScrollViewBuilder>(),
      std::make_shared<TovikSingleChildScrollViewBuilder>(),
      std::make_shared<TovikScrollbarBuilder>(),
      std::make_shared<TovikRefreshIndicatorBuilder>(),
      std::make_shared<TovikInteractiveViewerBuilder>(),
      std::make_shared<TovikScrollBuilder>(),
  });
}

}  // namespace tovik::render
