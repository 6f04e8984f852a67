#pragma once

#include <memory>

namespace tovik::editor {

class BrandKitRepository;
class StudioFontLibraries;

// The studio's font libraries: the build's store address on its stable channel (the debug
// override while debug control is on), the shared store cache, the platform's trust, kits found
// by uid among the library's listed ones, and the desktop's file chooser (the studio's own path
// dialog without one).
std::unique_ptr<StudioFontLibraries> makeStudioFontLibraries(BrandKitRepository& kits);

}  // namespace tovik::editor
