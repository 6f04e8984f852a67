#pragma once

#include <memory>

#include "agent_chat/controllers/chat_panel_bridge.h"
#include "editor/shell/ai_studio/studio_chat_slot.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {
class TovikEditorPlugin;
class WorkspaceContextValue;
}  // namespace tovik::editor

namespace tovik::agent_chat {

class ChatPanelController;
class ChatPanelRuntime;

// How a pane shows: in the studio's own chat column, or embedded in a product screen (no session
// bar, no background of its own), with the workspace context its messages carry.
struct StudioChatPaneForm {
  bool embedded = false;
  editor::WorkspaceContextValue* workspace = nullptr;
  // The home chat's controller and bridge callback: the pane shows that controller, bound, and
  // leaves its send handler, debug hooks and end to the home chat. None: a free pane of its own.
  std::shared_ptr<ChatPanelController> controller;
  ChatPanelBridgeCallback onBridge;
};

// A chat pane over the plug-in's agent, consent gate, back-end switch and debug server: its own
// controller and send path, alive as long as the pane.
class StudioChatPaneImpl final : public editor::StudioChatPane {
 public:
  StudioChatPaneImpl(editor::TovikEditorPlugin& plugin, editor::StudioParts* parts,
                     editor::GuestInspectorBus* inspector, StudioChatPaneForm form);
  ~StudioChatPaneImpl() override;
  quillon::ViewRef build() override;
  base::Json stateReport() const override;
  const std::shared_ptr<ChatPanelRuntime>& runtime() const { return runtime_; }

 private:
  editor::TovikEditorPlugin& plugin_;
  StudioChatPaneForm form_;
  std::shared_ptr<ChatPanelController> controller_;
  std::shared_ptr<ChatPanelRuntime> runtime_;
  quillon::ListenerHandle projectPathListening_;
  quillon::ListenerHandle inspectorListening_;
  quillon::ListenerHandle editorChangesListening_;
  quillon::ListenerHandle workspaceListening_;
};

}  // namespace tovik::agent_chat
