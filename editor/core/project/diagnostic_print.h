#pragma once

#include <functional>
#include <string>

namespace tovik::editor {

// Where the editor core's diagnostic lines go; tests catch them.
using DiagnosticPrint = std::function<void(const std::string& line)>;

// The line and a line feed on standard error.
void printDiagnosticLine(const std::string& line);

}  // namespace tovik::editor
