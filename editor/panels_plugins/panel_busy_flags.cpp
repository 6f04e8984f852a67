/*
 * Keeps each flag as a function-local static, created false on first use and returned by reference
 * to all callers.
 */
#include "editor/panels_plugins/panel_busy_flags.h"

namespace tovik::editor {

quillon::ValueNotifier<bool>& panelResizeDragNotifier() {
  static quillon::ValueNotifier<bool> flag(false);
  return flag;
}

quillon::ValueNotifier<bool>& previewLayoutBusyNotifier() {
  static quillon::ValueNotifier<bool> flag(false);
  return flag;
}

}  // namespace tovik::editor
