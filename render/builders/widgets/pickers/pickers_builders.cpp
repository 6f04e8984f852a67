/*
 * Hands the register a newly made builder for each wheel picker and for the activity spinner; they
 * are shared pointers, and nothing here keeps them afterwards.
 */
#include "render/builders/widgets/pickers/pickers_builders.h"

#include "render/builders/widgets/pickers/tovik_cupertino_picker_builders.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addPickerBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({
      std::make_shared<TovikCupertinoPickerBuilder>(),
      std::make_shared<TovikCupertinoDatePickerBuilder>(),
      std::make_shared<TovikCupertinoTimerPickerBuilder>(),
      std::make_shared<TovikCupertinoActivityIndicatorBuilder>(),
  });
}

}  // namespace tovik::render
