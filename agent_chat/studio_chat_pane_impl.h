#pragma once

#include <functional>
#include <memory>

#include "agent_chat/chat_panel_widget.h"
#include "agent_chat/controllers/chat_panel_bridge.h"
#include "editor/core/chat/studio_chat_slot.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {
class ChatDraftKeeper;
class DebugControlServer;
class EditorProjectState;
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

// What a pane runs over: the panel's services, its controller (the form's, else one of its own),
// the debug server a free pane's hooks go to, the open project whose files the composer offers,
// the code editor's and the preview's changes, which refresh the context chips, and where a free
// pane keeps its unsent text for the pane after it (any may be none).
struct StudioChatPaneParts {
  ChatPanelServices services;
  std::shared_ptr<ChatPanelController> controller;
  editor::DebugControlServer* debugServer = nullptr;
  editor::EditorProjectState* projectState = nullptr;
  quillon::Listenable* editorChanges = nullptr;
  editor::GuestInspectorBus* inspector = nullptr;
  editor::ChatDraftKeeper* drafts = nullptr;
};

// A chat pane over the agent, consent gate, back-end switch and debug server: its own controller
// and send path, alive as long as the pane.
class StudioChatPaneImpl final : public editor::StudioChatPane {
 public:
  StudioChatPaneImpl(StudioChatPaneParts parts, StudioChatPaneForm form);
  ~StudioChatPaneImpl() override;
  quillon::ViewRef build() override;
  base::Json stateReport(editor::ChatStateTexts texts) const override;
  const std::shared_ptr<ChatPanelRuntime>& runtime() const { return runtime_; }

 private:
  // The text the last pane of this project left is in the box again, and every change is kept.
  void keepDrafts_(editor::ChatDraftKeeper& drafts);

  editor::DebugControlServer* debugServer_;
  editor::EditorProjectState* projectState_;
  StudioChatPaneForm form_;
  std::shared_ptr<ChatPanelController> controller_;
  std::shared_ptr<ChatPanelRuntime> runtime_;
  quillon::ListenerHandle projectPathListening_;
  quillon::ListenerHandle inspectorListening_;
  quillon::ListenerHandle editorChangesListening_;
  quillon::ListenerHandle workspaceListening_;
  quillon::ListenerHandle draftListening_;
};

// Makes a pane of the given form over the editor's services, when a view first shows it.
using StudioChatPaneMaker = std::function<std::unique_ptr<StudioChatPaneImpl>(StudioChatPaneForm form)>;

}  // namespace tovik::agent_chat
