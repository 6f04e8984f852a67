#pragma once

#include <functional>
#include <memory>

#include "quillon/scheduler/ticker.h"

namespace tovik::scroll {

// Makes the frame tickers of the objects a view state owns.
using TickerFactory = std::function<std::unique_ptr<quillon::Ticker>(quillon::Ticker::TickCallback)>;

}  // namespace tovik::scroll
