#pragma once

#include <string>

namespace tovik::editor {
class TovikEditorPlugin;
}

namespace tovik::product_ui {

// Hands the editor plug-in the product window: the product elements (registered after the
// editor's own), the product part of the "studio.state" report and the debug hook that posts a
// notification.
void installProductInterface(editor::TovikEditorPlugin& plugin);

// The product window's fields of "studio.state": "route", "palette", "themeMode", "isDark",
// "unread", "capturing" and the "surfaces" on screen.
std::string productStateReport();

}  // namespace tovik::product_ui
