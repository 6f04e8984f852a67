#pragma once

#include <memory>

namespace tovik::editor {

class DebugControlServer;
struct StudioPreviewLink;

// The debug server's "preview.state" hook: what the preview on screen shows, as JSON text (the
// toolbar's language, where the guest sits in the window, its elements and variables); "{}"
// while no preview panel is on screen. Beside it "preview.action" runs a toolbar action and
// "preview.ticket" answers a one-use address of the website preview's page.
void registerPreviewStateHook(DebugControlServer& server, std::weak_ptr<StudioPreviewLink> link);

}  // namespace tovik::editor
