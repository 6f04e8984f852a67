#pragma once

#include "quillon/views/view.h"

namespace tovik::editor {

class TovikEditorPlugin;

// The studio's cloud corner over the plug-in's platform group: everything in the native top bar
// (`full`), only the builds button in the header document's slot. Empty in the guest preview.
quillon::ViewRef studioPlatformSection(TovikEditorPlugin& plugin, bool full);

}  // namespace tovik::editor
