/*
 * Puts the chat panel on the home screen as a view whose state owns one embedded pane. The state
 * creates the pane over the home chat's controller when it starts, hands the pane's bridge to the
 * home chat, and forwards each build to the pane until disposal.
 */
#include "agent_chat/home_chat_pane.h"

#include <optional>

#include "agent_chat/controllers/home_chat.h"
#include "agent_chat/studio_chat_pane_impl.h"
#include "editor/core/host/tovik_editor_plugin.h"
#include "quillon/views/stateful_view.h"

namespace tovik::agent_chat {
namespace {

class HomeChatPane : public quillon::StatefulView {
 public:
  HomeChatPane(editor::TovikEditorPlugin& plugin, std::shared_ptr<HomeChat> chat)
      : plugin(plugin), chat(std::move(chat)) {}
  // Held by reference, so the plug-in must outlive this view and the pane built from it.
  editor::TovikEditorPlugin& plugin;
  std::shared_ptr<HomeChat> chat;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "HomeChatPane"; }
};

class HomeChatPaneState : public quillon::StateOf<HomeChatPane> {
 public:
  void initState() override {
    editor::TovikEditorPlugin& plugin = view().plugin;
    // The callback stored in the form holds the chat weakly, so it doesn't extend the chat's life,
    // and a bridge reported after the chat is gone is dropped.
    std::weak_ptr<HomeChat> chat = view().chat;
    StudioChatPaneForm form;
    form.embedded = true;
    form.controller = view().chat->controller();
    form.onBridge = [chat](std::optional<ChatPanelBridge> bridge) {
      if (std::shared_ptr<HomeChat> living = chat.lock()) living->bindPanel(std::move(bridge));
    };
    pane_ = std::make_unique<StudioChatPaneImpl>(plugin, &plugin.studioParts(), plugin.studioInspectorBus(),
                                                 std::move(form));
  }
  void dispose() override { pane_.reset(); }
  // Relies on initState having made the pane; rebuilds reuse that one.
  quillon::ViewRef build(quillon::BuildContext&) override { return pane_->build(); }

 private:
  std::unique_ptr<StudioChatPaneImpl> pane_;
};

std::unique_ptr<quillon::State> HomeChatPane::createState() const {
  return std::make_unique<HomeChatPaneState>();
}

}  // namespace

quillon::ViewRef homeChatPane(editor::TovikEditorPlugin& plugin, std::shared_ptr<HomeChat> chat) {
  return std::make_shared<HomeChatPane>(plugin, std::move(chat));
}

}  // namespace tovik::agent_chat
