/*
 * Decides where chat attachments are staged and keeps the one controller that stages them. The
 * controller asks for the root through a callback, so it follows a change of project.
 */
#include "agent_chat/studio_attachments.h"

#include <optional>

#include "agent_chat/attachments/attachment_controller.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/home_session_store.h"

namespace tovik::agent_chat {

std::string agentStagingRoot(editor::TovikEditorPlugin& plugin) {
  const std::optional<std::string>& project = plugin.projectState().projectPath.value();
  // An empty path counts as no project, so both cases end in the draft folder.
  if (project && !project->empty()) return *project;
  return plugin.homeSessions().draftDir();
}

const std::shared_ptr<AttachmentController>& studioAttachmentController(editor::TovikEditorPlugin& plugin) {
  // Built on the first call and kept until the program ends; its callbacks hold that call's
  // plugin, which must outlive their use.
  static const std::shared_ptr<AttachmentController> controller = [&plugin] {
    editor::TovikEditorPlugin* host = &plugin;
    auto made = std::make_shared<AttachmentController>([host] { return agentStagingRoot(*host); });
    // The agent tools may add what the chat staged, wherever the chat stages it.
    made->setStagingFolderListener([host](const std::string& folder) {
      host->studioParts().attachmentStaging().setValue(folder);
    });
    return made;
  }();
  return controller;
}

}  // namespace tovik::agent_chat
