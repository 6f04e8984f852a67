#pragma once

#include "base/json/json_fwd.h"

namespace tovik::editor {
class TovikEditorPlugin;
struct EditorHostSlots;
}

namespace tovik::product_ui {

// Adds the product window to the plug-in's slots: the product elements (registered after the
// editor's own), which lend the product part of the "studio.state" report, and the debug hook
// that posts a notification.
void addProductInterface(editor::TovikEditorPlugin& plugin, editor::EditorHostSlots& slots);

// The product window's fields of "studio.state": "route", "palette", "themeMode", "isDark",
// "unread", "capturing" and the "surfaces" on screen.
base::Json productStateReport();

}  // namespace tovik::product_ui
