/*
 * Prints through a fixed format, so a percent sign in the line stays literal.
 */
#include "editor/core/project/diagnostic_print.h"

#include <cstdio>

namespace tovik::editor {

void printDiagnosticLine(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace tovik::editor
