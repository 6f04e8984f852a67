#pragma once

#include <string>

namespace tovik::editor {

class DiagnosticsHub;
class StudioShellModel;
struct StudioCodeEditorLink;

// What the studio on screen shows, as JSON text for the debug server's "studio.state" hook: the
// mode, whether quick open and the problems view are shown, the active file with its caret
// (lines and columns from 1) and the problems the view lists. A missing model reports no shell.
std::string studioStateReport(const StudioShellModel* model, const DiagnosticsHub& hub,
                              const StudioCodeEditorLink& link);

}  // namespace tovik::editor
