/*
 * Hands one instance of each box builder to the register in a single call, so that this function
 * is the one place where the headers of the group come together with the register.
 */
#include "render/builders/widgets/boxes/boxes_builders.h"

#include "render/builders/widgets/boxes/tovik_alignment_builders.h"
#include "render/builders/widgets/boxes/tovik_container_builder.h"
#include "render/builders/widgets/boxes/tovik_paint_box_builders.h"
#include "render/builders/widgets/boxes/tovik_sized_box_builders.h"
#include "render/builders/widgets/boxes/tovik_sizing_builders.h"
#include "render/builders/widgets/boxes/tovik_visibility_builders.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

// A box builder added to one of the included headers must also be listed here to be registered by
// this call. The register receives shared pointers to single instances, so a builder should keep
// no state of one element between builds; the values of an element come in through the arguments
// of build. The names under which elements find their builders are not repeated here but set in
// the builders' own constructors.
void addBoxBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({
      std::make_shared<TovikContainerBuilder>(),        std::make_shared<TovikPaddingBuilder>(),
      std::make_shared<TovikCenterBuilder>(),           std::make_shared<TovikAlignBuilder>(),
      std::make_shared<TovikSizedBoxBuilder>(),         std::make_shared<TovikSizedBoxSquareBuilder>(),
      std::make_shared<TovikSizedBoxExpandBuilder>(),   std::make_shared<TovikSizedBoxShrinkBuilder>(),
      std::make_shared<TovikConstrainedBoxBuilder>(),   std::make_shared<TovikFractionallySizedBoxBuilder>(),
      std::make_shared<TovikAspectRatioBuilder>(),      std::make_shared<TovikFittedBoxBuilder>(),
      std::make_shared<TovikLimitedBoxBuilder>(),       std::make_shared<TovikOverflowBoxBuilder>(),
      std::make_shared<TovikUnconstrainedBoxBuilder>(), std::make_shared<TovikIntrinsicWidthBuilder>(),
      std::make_shared<TovikIntrinsicHeightBuilder>(),  std::make_shared<TovikBaselineBuilder>(),
      std::make_shared<TovikOffstageBuilder>(),         std::make_shared<TovikOpacityBuilder>(),
      std::make_shared<TovikColoredBoxBuilder>(),       std::make_shared<TovikDecoratedBoxBuilder>(),
      std::make_shared<TovikClipRRectBuilder>(),        std::make_shared<TovikPlaceholderBuilder>(),
      std::make_shared<TovikVisibilityBuilder>(),
  });
}

}  // namespace tovik::render
