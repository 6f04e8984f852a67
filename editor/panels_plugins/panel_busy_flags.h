#pragma once

#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

// True while any pane layout of the process is being resized (the last writer wins; each clears
// it 100 ms after its own last change). The preview shows its last frame while it is set.
quillon::ValueNotifier<bool>& panelResizeDragNotifier();
// True while the studio shell's layout animates; only the shell sets it.
quillon::ValueNotifier<bool>& previewLayoutBusyNotifier();

}  // namespace tovik::editor
