#pragma once

#include <string>

#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::editor {

// The macros the entry document can use, its own and those its imports bring, sorted by name:
// one row each of "name", "params", "source" ("own" or "imported") and "usage". Imports are read
// only from inside the project folder.
base::Future<base::Json> projectMacroRows(std::string projectRoot, std::string entryPath,
                                          std::string entryText);

}  // namespace tovik::editor
