#pragma once

#include <functional>

namespace quillon {
class Element;
}

namespace tovik::editor {

class DebugControlServer;

// The debug server's "ui.find" hook, for scripts that tap controls where the window shows them:
//   /hook?name=ui.find&key=<key>    a control by its key ("tool-terminal", "topbar-git",
//                                   "preview-mode-edit", "status-problems", ...);
//   /hook?name=ui.find&text=<text>  a text the window shows, exactly.
// It answers {"found":true,"x":..,"y":..,"w":..,"h":..} in logical pixels of the window when
// that is on screen, else {"found":false,"hidden":n} (see `debugFindView`). `inWindow` gives an
// element of the studio's window, or none while the studio is not shown.
// It also registers "ui.texts": every text the window shows (see `debugShownTexts`).
void registerViewFinderHook(DebugControlServer& server, std::function<quillon::Element*()> inWindow);

}  // namespace tovik::editor
