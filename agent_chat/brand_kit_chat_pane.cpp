/*
 * Keeps one chat pane object alive across rebuilds of the view that hosts it. The returned builder
 * makes a new view on each call, while the state behind that view creates the pane once, forwards
 * each build to it and frees it on dispose.
 */
#include "agent_chat/brand_kit_chat_pane.h"

#include <memory>

#include "agent_chat/studio_chat_pane_impl.h"
#include "editor/core/host/tovik_editor_plugin.h"
#include "quillon/views/stateful_view.h"

namespace tovik::agent_chat {
namespace {

class BrandKitChatPane : public quillon::StatefulView {
 public:
  explicit BrandKitChatPane(editor::TovikEditorPlugin& plugin) : plugin(plugin) {}
  // Held by reference here and in the builder's lambda, so the plugin must outlive both.
  editor::TovikEditorPlugin& plugin;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "BrandKitChatPane"; }
};

class BrandKitChatPaneState : public quillon::StateOf<BrandKitChatPane> {
 public:
  void initState() override {
    editor::TovikEditorPlugin& plugin = view().plugin;
    // The plugin is read once, and the pane gets addresses inside it, not copies. A rebuilt view
    // with another plugin would leave this pane on the first one.
    pane_ = std::make_unique<StudioChatPaneImpl>(plugin, &plugin.studioParts(), nullptr,
                                                 StudioChatPaneForm{true, &plugin.workspaceContext()});
  }
  void dispose() override { pane_.reset(); }
  quillon::ViewRef build(quillon::BuildContext&) override { return pane_->build(); }

 private:
  std::unique_ptr<StudioChatPaneImpl> pane_;
};

std::unique_ptr<quillon::State> BrandKitChatPane::createState() const {
  return std::make_unique<BrandKitChatPaneState>();
}

}  // namespace

std::function<quillon::ViewRef(quillon::BuildContext& context)> brandKitChatPaneBuilder(
    editor::TovikEditorPlugin& plugin) {
  return [&plugin](quillon::BuildContext&) -> quillon::ViewRef {
    return std::make_shared<BrandKitChatPane>(plugin);
  };
}

}  // namespace tovik::agent_chat
