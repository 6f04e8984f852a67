/*
 * Hands the register one shared instance of each builder for rows, columns, flexes, wraps, stacks,
 * flex children, positioned children and transforms, in a single addAllBuilders() call. Each is
 * made without arguments, so what a builder needs for one element has to reach it later, through
 * the arguments of its build().
 */
#include "render/builders/widgets/flex/flex_builders.h"

#include "render/builders/widgets/flex/tovik_flex_builders.h"
#include "render/builders/widgets/flex/tovik_flex_child_builders.h"
#include "render/builders/widgets/flex/tovik_stack_builders.h"
#include "render/builders/widgets/flex/tovik_transform_builder.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addFlexBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({
      std::make_shared<TovikRowBuilder>(),
      std::make_shared<TovikColumnBuilder>(),
      std::make_shared<TovikFlexBuilder>(),
      std::make_shared<TovikWrapBuilder>(),
      std::make_shared<TovikStackBuilder>(),
      std::make_shared<TovikIndexedStackBuilder>(),
      std::make_shared<TovikExpandedBuilder>(),
      std::make_shared<TovikFlexibleBuilder>(),
      std::make_shared<TovikSpacerBuilder>(),
      std::make_shared<TovikPositionedBuilder>(),
      std::make_shared<TovikTransformBuilder>(),
  });
}

}  // namespace tovik::render
