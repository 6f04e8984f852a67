/*
 * Registers the form, text form field and autofill group builders with the given register in one
 * call. A further form builder has to join this list to be registered with them.
 */
#include "render/builders/widgets/forms/forms_builders.h"

#include "render/builders/widgets/forms/tovik_autofill_group_builder.h"
#include "render/builders/widgets/forms/tovik_form_builder.h"
#include "render/builders/widgets/forms/tovik_text_form_field_builder.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addFormsBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({
      std::make_shared<TovikFormBuilder>(),
      std::make_shared<TovikTextFormFieldBuilder>(),
      std::make_shared<TovikAutofillGroupBuilder>(),
  });
}

}  // namespace tovik::render
