/*
 * Creates the data table and stepper builders and hands both to the register in one call, as
 * shared instances used through their base.
 */
#include "render/builders/widgets/tables/tables_builders.h"

#include "render/builders/widgets/tables/tovik_data_table_builder.h"
#include "render/builders/widgets/tables/tovik_stepper_builder.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addTableBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({
      std::make_shared<TovikDataTableBuilder>(),
      std::make_shared<TovikStepperBuilder>(),
  });
}

}  // namespace tovik::render
