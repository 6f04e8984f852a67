#pragma once

#include <memory>

namespace tovik::editor {

class KnowledgeLibraryUpdate;

// The studio's recipe library: the program's installed pack, updated from the build's store
// address (the debug override while debug control is on) over the shared store cache, logged on
// the diagnostics output.
std::unique_ptr<KnowledgeLibraryUpdate> makeStudioKnowledgeLibrary();

}  // namespace tovik::editor
