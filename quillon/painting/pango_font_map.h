#pragma once

// Internal to painting/: the one Pango font map of the process, rebuilt when fonts are registered.
#include <pango/pango.h>

namespace quillon {

PangoFontMap* sharedFontMap();

}  // namespace quillon
