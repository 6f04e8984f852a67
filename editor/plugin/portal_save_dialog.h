#pragma once

#include <string>

#include "editor/core/fs/portal_file_chooser.h"
#include "editor/core/fs/screenshot_saver.h"

namespace tovik::editor {

// The save dialog the studio's savers use: the desktop portal's, else `fallback` (the studio's own
// path dialog) when no portal answers.
SaveDialog portalSaveDialog(std::string title, FileChooserFallback fallback);

}  // namespace tovik::editor
