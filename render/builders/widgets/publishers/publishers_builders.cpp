/*
 * Adds the theme, media query, layout, orientation and sliver layout builders to the given
 * register in a single call, so a new publisher builder in this folder becomes available by
 * joining the list passed to addAllBuilders.
 */
#include "render/builders/widgets/publishers/publishers_builders.h"

#include <memory>

#include "render/builders/widgets/publishers/tovik_layout_publisher_builders.h"
#include "render/builders/widgets/publishers/tovik_media_query_builder.h"
#include "render/builders/widgets/publishers/tovik_theme_builder.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addPublisherBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({std::make_shared<TovikThemeBuilder>(), std::make_shared<TovikMediaQueryBuilder>(),
                                std::make_shared<TovikLayoutBuilderBuilder>(),
                                std::make_shared<TovikOrientationBuilderBuilder>(),
                                std::make_shared<TovikSliverLayoutBuilderBuilder>()});
}

}  // namespace tovik::render
