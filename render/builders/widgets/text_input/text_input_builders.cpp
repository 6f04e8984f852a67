/*
 * Gives the register the builders of the material text field, its iOS-style counterpart and the
 * search bar together; a further input element from this folder would join the same list.
 */
#include "render/builders/widgets/text_input/text_input_builders.h"

#include "render/builders/widgets/text_input/tovik_cupertino_text_field_builder.h"
#include "render/builders/widgets/text_input/tovik_search_bar_builder.h"
#include "render/builders/widgets/text_input/tovik_text_field_builder.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addTextInputBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({
      std::make_shared<TovikTextFieldBuilder>(),
      std::make_shared<TovikCupertinoTextFieldBuilder>(),
      std::make_shared<TovikSearchBarBuilder>(),
  });
}

}  // namespace tovik::render
