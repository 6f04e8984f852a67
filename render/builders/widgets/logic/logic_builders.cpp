#include "render/builders/widgets/logic/logic_builders.h"

#include <memory>

#include "render/builders/widgets/logic/tovik_animated_builder.h"
#include "render/builders/widgets/logic/tovik_callback_runner_builders.h"
#include "render/builders/widgets/logic/tovik_device_builders.h"
#include "render/builders/widgets/logic/tovik_filter_data_builder.h"
#include "render/builders/widgets/logic/tovik_map_value_builder.h"
#include "render/builders/widgets/logic/tovik_pointer_data_builders.h"
#include "render/builders/widgets/logic/tovik_viewport_builders.h"
#include "render/builders/widgets/logic/tovik_ticker_builder.h"
#include "render/builders/widgets/logic/tovik_time_data_builder.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addLogicBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({std::make_shared<TovikTimeDataBuilder>(), std::make_shared<TovikTickerBuilder>(),
                                std::make_shared<TovikAnimatedBuilder>(), std::make_shared<TovikMapValueBuilder>(),
                                std::make_shared<TovikFilterDataBuilder>(), std::make_shared<TovikSubscribesBuilder>(),
                                std::make_shared<TovikInitializesBuilder>(), std::make_shared<TovikPointerDataBuilder>(),
                                std::make_shared<TovikHoveredBuilder>(), std::make_shared<TovikInViewBuilder>(),
                                std::make_shared<TovikScrollDataBuilder>(), std::make_shared<TovikViewportDataBuilder>(),
                                std::make_shared<TovikGeoDataBuilder>(), std::make_shared<TovikPermissionDataBuilder>(),
                                std::make_shared<TovikClipboardBuilder>()});
}

}  // namespace tovik::render
