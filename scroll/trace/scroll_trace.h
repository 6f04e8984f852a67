#pragma once

#include <optional>
#include <string>

#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/sliver.h"

namespace tovik::scroll {

// Trace lines of the scroll view go to the toolkit's debug print.
void scrollTrace(const std::string& line);

// Offsets with one decimal place.
std::string scrollTraceNumber(double value);
std::string scrollTraceNumber(std::optional<double> value);  // "null" when absent
std::string scrollTraceFlag(bool value);
std::string scrollTraceDirection(quillon::AxisDirection direction);
std::string scrollTraceDirection(std::optional<quillon::AxisDirection> direction);
std::string scrollTraceAxis(quillon::Axis axis);

}  // namespace tovik::scroll
