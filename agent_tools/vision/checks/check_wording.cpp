/*
 * Turns nodes, numbers and texts of the screen model into the short strings that findings quote.
 */
#include "agent_tools/vision/checks/check_wording.h"

#include <cmath>

#include "base/json/json.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {

std::string nodeLabel(const ScreenFactNode& node) { return node.name + " e" + std::to_string(node.id); }

std::string formatScreenNumber(double value) {
  // Infinity equals its own truncation, so isfinite has to rule it out, and the bound of 1e15
  // keeps the cast to long long in range.
  if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  return base::formatJsonReal(value);
}

std::string formatScreenRatio(double value) { return base::formatJsonReal(value); }

std::string clipScreenText(std::string_view text, std::size_t limit) {
  if (base::utf16Length(text) <= limit) return std::string(text);
  return base::utf16Substring(text, 0, limit) + "…";
}

std::string trimScreenText(std::string_view text) { return std::string(base::trim(text)); }

}  // namespace tovik::agent_tools
