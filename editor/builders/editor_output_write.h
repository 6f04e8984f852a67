#pragma once

#include "language/values/tovik_value.h"

namespace tovik::editor {

// Writes a published value into the variable a document bound to an output parameter, read
// one by one: only a variable of exactly the plain subscribe class is written (a member path or
// anything else is skipped), an equal value changes nothing, and a quiet write tells no listener.
// Gives whether a value was stored.
bool writeEditorOutput(const language::TovikValue& variable, language::TovikValue value, bool quiet = false);

// The same through the variable's own assignment, for outputs read into a map by name: any
// subscribe variable is assigned, a member path too (which then changes nothing it shows).
bool assignEditorOutput(const language::TovikValue& variable, language::TovikValue value, bool quiet = false);

}  // namespace tovik::editor
