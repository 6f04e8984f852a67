#include "agent_chat/studio_home_chat.h"

#include "agent_chat/attachments/attachment_controller.h"
#include "agent_chat/controllers/home_chat.h"
#include "agent_chat/home_chat_pane.h"
#include "agent_chat/message_rows.h"
#include "agent_chat/sections/home_composer_island.h"
#include "agent_chat/studio_agent_setup.h"
#include "agent_chat/studio_attachments.h"
#include "agent_chat/studio_chat_pane.h"
#include "base/json/json.h"
#include "editor/core/chat/chat_panel_model.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/services/platform/editor_platform.h"
#include "editor/services/project_consent_gate.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/account_model/account_state.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "platform/client/controllers/platform_billing_controller.h"

namespace tovik::agent_chat {
namespace {

HomeChat::Inputs pluginInputs(editor::TovikEditorPlugin& plugin) {
  editor::TovikEditorPlugin* host = &plugin;
  HomeChat::Inputs inputs;
  inputs.agent = plugin.agent();
  inputs.creditBalance = [host]() -> std::optional<double> {
    const auto& credits = host->platform().billing().credits();
    if (!credits) return std::nullopt;
    return static_cast<double>(credits->amount);
  };
  inputs.signedIn = [host] {
    return host->platform().authCubit().state().status == platform::AccountStatus::signedIn;
  };
  inputs.attachments = studioAttachmentController(plugin);
  inputs.startGeneration = [host](const std::string& prompt, std::vector<agents::AttachmentRef> attachments) {
    (void)host->startHomeGeneration(prompt, std::move(attachments));
  };
  inputs.selectBackend = [host](const std::string& id) {
    (void)host->selectAgentBackend(id);
  };
  inputs.decideConsent = [host](const std::string& id, bool approved) {
    (void)host->consentGate().decide(id, approved);
  };
  inputs.allowConsentAlways = [host](const std::string& id) { host->consentGate().decideAlways(id); };
  return inputs;
}

class StudioHomeChat final : public editor::HomeChatSlot {
 public:
  explicit StudioHomeChat(editor::TovikEditorPlugin& plugin)
      : plugin_(plugin), chat_(std::make_shared<HomeChat>(pluginInputs(plugin))) {}
  bool handleAction(const std::string& action) override { return chat_->handleAction(action); }
  void setDraft(const std::string& text) override { chat_->controller()->setDraft(text); }
  base::Json stateReport() override {
    base::Json report = base::Json::object();
    report["draft"] = chat_->controller()->draft();
    report["attachments"] = chatAttachmentChipsJson(chat_->controller()->attachments());
    report["panelBound"] = chat_->panelBound();
    const std::optional<agents::AgentBillingIssue> issue = chat_->controller()->billingIssue();
    report["billingIssue"] = issue ? base::Json(editor::billingIssueName(*issue)) : base::Json(nullptr);
    return report;
  }
  quillon::ViewRef buildIsland() override {
    editor::TovikEditorPlugin* host = &plugin_;
    HomeIslandServices services;
    services.markup = [host](const std::string& name) { return host->loadChromeMarkup(name); };
    services.billing = &host->platform().billing();
    services.signIn = [host] { (void)host->platform().authCubit().signIn(); };
    services.debugServer = host->debugServer();
    services.attachments = studioAttachmentController(plugin_);
    services.agent = [host] { return host->agent(); };
    return std::make_shared<HomeComposerIsland>(chat_, std::move(services));
  }
  quillon::ViewRef buildPanel() override {
    return homeChatPane(studioChatPaneMaker(plugin_, ChatPaneInspector::studioShell), chat_);
  }
  void openAgentSetup(const quillon::Element& context) override {
    (void)showAgentSetup(context, studioAgentSetupOffer(plugin_),
                         editor_ui::editorLocalizationsOrEnglish(const_cast<quillon::Element&>(context)));
  }

 private:
  editor::TovikEditorPlugin& plugin_;
  std::shared_ptr<HomeChat> chat_;
};

}  // namespace

editor::HomeChatFactory studioHomeChatFactory(editor::TovikEditorPlugin& plugin) {
  return [&plugin]() -> std::shared_ptr<editor::HomeChatSlot> {
    return std::make_shared<StudioHomeChat>(plugin);
  };
}

}  // namespace tovik::agent_chat
