#pragma once

// Attributes of slot children, read as written: a variable or an expression there is not evaluated.

#include <string>
#include <vector>

#include "language/elements/tovik_element.h"

namespace tovik::render {

// The attribute's literal value; none when absent.
language::TovikValue tovikRawAttribute(const language::TovikElement& element, const std::string& name);
// Whether the literal value is the boolean true.
bool tovikRawIsTrue(const language::TovikElement& element, const std::string& name);
// The children whose raw `id` is `slot`, in order.
std::vector<language::TovikElementPtr> tovikSlotChildren(
    const std::vector<language::TovikElementPtr>& children, const std::string& slot);

}  // namespace tovik::render
