#pragma once

#include <string>

#include "language/values/tovik_value.h"

namespace tovik::render {
class TovikParams;
}

namespace tovik::editor {

// Writes a published value into the variable a document bound to an output parameter, read
// one by one: only a variable of exactly the plain subscribe class is written (a member path or
// anything else is skipped), an equal value changes nothing, and a quiet write tells no listener.
// Gives whether a value was stored.
bool writeEditorOutput(const language::TovikValue& variable, language::TovikValue value, bool quiet = false);

// The same through the variable's own assignment, for outputs read into a map by name: any
// subscribe variable is assigned, a member path too (which then changes nothing it shows).
bool assignEditorOutput(const language::TovikValue& variable, language::TovikValue value, bool quiet = false);

// An output parameter as the document bound it: none when it is left out, else the variable
// itself. Anything else bound there is a markup error: building fails with a type error that
// names the element and the output.
language::TovikValue editorOutputParam(const render::TovikParams& params, const std::string& element,
                                       const std::string& name);

}  // namespace tovik::editor
