/*
 * Formats scroll view values for its trace lines and passes finished lines to the toolkit's debug
 * print. Tests compare such lines as exact text, for example "offset=100.0" or
 * "AxisDirection.down", so a change to the spelling or number format here breaks those matches.
 */
#include "scroll/trace/scroll_trace.h"

#include <fmt/format.h>

#include "quillon/foundation/debug_print.h"

namespace tovik::scroll {

void scrollTrace(const std::string& line) { quillon::debugPrint(line); }

std::string scrollTraceNumber(double value) { return fmt::format("{:.1f}", value); }

std::string scrollTraceNumber(std::optional<double> value) {
  return value ? scrollTraceNumber(*value) : std::string("null");
}

std::string scrollTraceFlag(bool value) { return value ? "true" : "false"; }

std::string scrollTraceDirection(quillon::AxisDirection direction) {
  switch (direction) {
    case quillon::AxisDirection::up: return "AxisDirection.up";
    case quillon::AxisDirection::right: return "AxisDirection.right";
    case quillon::AxisDirection::down: return "AxisDirection.down";
    case quillon::AxisDirection::left: return "AxisDirection.left";
  }
  // Reached only by a value outside the four enumerators, since each case returns.
  return "null";
}

std::string scrollTraceDirection(std::optional<quillon::AxisDirection> direction) {
  return direction ? scrollTraceDirection(*direction) : std::string("null");
}

std::string scrollTraceAxis(quillon::Axis axis) {
  return axis == quillon::Axis::vertical ? "Axis.vertical" : "Axis.horizontal";
}

}  // namespace tovik::scroll
