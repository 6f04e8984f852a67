#pragma once

#include <memory>
#include <string>
#include <vector>

#include "language/expression/tovik_expression_function.h"

namespace tovik::language {

// The seventeen text functions, in table order (the function table starts with them).
std::vector<std::shared_ptr<const TovikExpressionFunction>> tovikTextFunctions();

// Unicode case mapping independent of any locale.
std::string tovikLowerCase(const std::string& text);
std::string tovikUpperCase(const std::string& text);

// An address slug from a display name ("Привет, Мир!" → "privet-mir").
std::string tovikSlugify(const std::string& text);

}  // namespace tovik::language
