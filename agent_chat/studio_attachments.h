#pragma once

#include <memory>
#include <string>

namespace tovik::editor {
class TovikEditorPlugin;
}

namespace tovik::agent_chat {

class AttachmentController;

// The studio's one attachment controller, shared by every chat: it stages in the open project's
// folder, else in the home sessions' draft folder.
const std::shared_ptr<AttachmentController>& studioAttachmentController(editor::TovikEditorPlugin& plugin);
std::string agentStagingRoot(editor::TovikEditorPlugin& plugin);

}  // namespace tovik::agent_chat
