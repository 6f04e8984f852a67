#include "agent_chat/studio_chat_pane.h"

#include "agent_chat/chat_debug_hooks.h"
#include "agent_chat/chat_panel_widget.h"
#include "agent_chat/controllers/chat_panel_controller.h"
#include "agent_chat/controllers/chat_panel_runtime.h"
#include "agents/router/agent_backend_router.h"
#include "base/json/json.h"
#include "editor/core/host/tovik_editor_plugin.h"
#include "editor/core/platform/editor_platform.h"
#include "editor/services/project_consent_gate.h"
#include "platform/client/account_model/account_state.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "platform/client/controllers/platform_billing_controller.h"

namespace tovik::agent_chat {
namespace {

ChatPanelServices pluginServices() {
  ChatPanelServices services;
  services.selectAgentBackend = [](const std::string& id) {
    return editor::TovikEditorPlugin::instance().selectAgentBackend(id);
  };
  services.backendIds = [] {
    auto* router =
        dynamic_cast<agents::AgentBackendRouter*>(editor::TovikEditorPlugin::instance().agent().get());
    return router ? router->backendIds() : std::vector<std::string>{};
  };
  services.abandonPendingConsent = [] { editor::TovikEditorPlugin::instance().consentGate().abandon(); };
  return services;
}

std::shared_ptr<ChatPanelController> pluginController() {
  editor::TovikEditorPlugin& plugin = editor::TovikEditorPlugin::instance();
  auto creditBalance = []() -> std::optional<double> {
    const auto& credits = editor::TovikEditorPlugin::instance().platform().billing().credits();
    if (!credits) return std::nullopt;
    return static_cast<double>(credits->amount);
  };
  auto signedIn = [] {
    return editor::TovikEditorPlugin::instance().platform().authCubit().state().status ==
           platform::AccountStatus::signedIn;
  };
  auto controller = std::make_shared<ChatPanelController>(plugin.agent(), creditBalance, signedIn);
  controller->decideConsent = [](const std::string& id, bool approved) {
    (void)editor::TovikEditorPlugin::instance().consentGate().decide(id, approved);
  };
  return controller;
}

class StudioChatPaneImpl final : public editor::StudioChatPane {
 public:
  StudioChatPaneImpl()
      : controller_(pluginController()),
        runtime_(std::make_shared<ChatPanelRuntime>(controller_, pluginServices())) {
    runtime_->start();
    registerChatDebugHooks(editor::TovikEditorPlugin::instance().debugServer(), controller_);
  }
  ~StudioChatPaneImpl() override {
    removeChatDebugHooks(editor::TovikEditorPlugin::instance().debugServer(), controller_.get());
    controller_->dispose();
  }
  quillon::ViewRef build() override { return std::make_shared<ChatPanelWidget>(controller_, runtime_); }
  base::Json stateReport() const override { return runtime_->stateReport(); }

 private:
  std::shared_ptr<ChatPanelController> controller_;
  std::shared_ptr<ChatPanelRuntime> runtime_;
};

}  // namespace

editor::StudioChatPaneFactory studioChatPaneFactory() {
  return
      [](editor::EmbeddedMcpService*, editor::GuestInspectorBus&) -> std::shared_ptr<editor::StudioChatPane> {
        return std::make_shared<StudioChatPaneImpl>();
      };
}

}  // namespace tovik::agent_chat
