#pragma once

namespace tovik::agent_tools {
class PreviewSessionHub;
}

namespace tovik::editor {

class DebugControlServer;

// The debug server's "preview.state" hook: what the preview on screen shows, as JSON text (the
// toolbar's language, where the guest sits in the window, its elements and variables); "{}"
// while no preview panel is on screen. Beside it "preview.action" runs a toolbar action and
// "preview.ticket" answers a one-use address of the website preview's page, "preview.token" the
// run token its cookie is made from (so a test can tell that no cookie carries it). The hub outlives
// the server's hooks.
void registerPreviewDebugHooks(DebugControlServer& server, const agent_tools::PreviewSessionHub& sessions);

}  // namespace tovik::editor
