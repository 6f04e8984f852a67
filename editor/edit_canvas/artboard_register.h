#pragma once

// The register artboards build with: the default builders, lenient about unknown elements and
// tagging for the inspector, without changing how anything else in the studio renders.

#include <memory>

namespace tovik::render {
class TovikRegister;
}

namespace tovik::editor {

std::unique_ptr<render::TovikRegister> makeArtboardRegister();

}  // namespace tovik::editor
