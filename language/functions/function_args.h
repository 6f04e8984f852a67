#pragma once

// Reading the argument map of a built-in function, with the library's degrade conventions.

#include <cstdint>
#include <optional>
#include <string>

#include "language/values/tovik_value.h"
#include "language/variables/tovik_callback_variable.h"

namespace tovik::language::args {

// The positional argument at a 0-based position, or none when it was not passed.
const TovikValue& at(const TovikMap& args, int position);
bool passed(const TovikMap& args, int position);
// How many positional arguments were passed, up to the first missing position.
int positionalCount(const TovikMap& args);

// Records "<function>: <message>" with the running evaluation.
void report(const std::string& function, const std::string& message);

// The list rule: argument 1 when it is a list, else the shared empty list (reported unless none).
const TovikList& listRule(const TovikMap& args, const std::string& function);
// The map rule, likewise.
const TovikMap& mapRule(const TovikMap& args, const std::string& function);
const TovikList& emptyList();
const TovikMap& emptyMap();

// The callback at a position, or null; a present, non-null non-callback is reported.
TovikCallbackVariablePtr callback(const TovikMap& args, int position, const std::string& function);

}  // namespace tovik::language::args
