#include "render/builders/widgets/logic/logic_builders.h"

#include <memory>

#include "render/builders/widgets/logic/tovik_animated_builder.h"
#include "render/builders/widgets/logic/tovik_ticker_builder.h"
#include "render/builders/widgets/logic/tovik_time_data_builder.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addLogicBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({std::make_shared<TovikTimeDataBuilder>(), std::make_shared<TovikTickerBuilder>(),
                                std::make_shared<TovikAnimatedBuilder>()});
}

}  // namespace tovik::render
