/*
 * Registers the plain, rich and selectable text builders in one call, as shared objects whose
 * `build` is const and receives all it needs about an element through its arguments.
 */
#include "render/builders/widgets/text/text_builders.h"

#include <memory>

#include "render/builders/widgets/text/tovik_rich_text_builder.h"
#include "render/builders/widgets/text/tovik_selectable_text_builder.h"
#include "render/builders/widgets/text/tovik_text_builder.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addTextBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({std::make_shared<TovikTextBuilder>(), std::make_shared<TovikRichTextBuilder>(),
                                std::make_shared<TovikSelectableTextBuilder>()});
}

}  // namespace tovik::render
