#pragma once

#include "quillon/views/view.h"

namespace tovik::editor {

// The studio's cloud corner over the plug-in's platform group: everything in the native top bar
// (`full`), only the builds button in the header document's slot. Empty in the guest preview.
quillon::ViewRef studioPlatformSection(bool full);

}  // namespace tovik::editor
