#pragma once

#include "quillon/foundation/color.h"
#include "quillon/views/view.h"

namespace tovik::editor {

// No icon font is installed, so the layers panel paints its two icons itself.

// Stacked layers: two flat diamonds, one above the other.
quillon::ViewRef layersStackGlyph(double size, quillon::Color color);

// An eye crossed out: an element that shows nothing of its own.
quillon::ViewRef layersVisibilityOffGlyph(double size, quillon::Color color);

}  // namespace tovik::editor
