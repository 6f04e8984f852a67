#pragma once

#include "project/design/tovik_colors.h"
#include "quillon/foundation/color.h"

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::editor {

// The studio palette that matches the enclosing theme's brightness.
const project::TovikColors& previewPanelColors(quillon::BuildContext& context);

inline quillon::Color previewColor(uint32_t argb) { return quillon::Color(argb); }

}  // namespace tovik::editor
