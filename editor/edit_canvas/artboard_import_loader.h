#pragma once

// Loads the documents an artboard imports, from the project only.

#include <string>

#include "editor/edit_canvas/route_board.h"
#include "language/parser/tovik_element_parser.h"

namespace tovik::editor {

// Tries, in order, base/name, base/name.tovik, name and name.tovik, and gives the first text the
// reader returns. Candidates outside `projectRoot` are not read.
language::TovikImportLoader tovikImportLoader(std::string baseFolder, BoardFileReader reader,
                                              std::string projectRoot);

}  // namespace tovik::editor
