/*
 * Stacks the credits notice, the composer and the back-end picker around the home chat's
 * controller. The state listens to that controller, so a change in its billing issue or draft
 * rebuilds the column. Actions from the composer pass through handleAction_, which keeps the
 * top-up for itself and hands the rest to the home chat.
 */
#include "agent_chat/sections/home_composer_island.h"

#include "agent_chat/chat_debug_hooks.h"
#include "agent_chat/chat_views.h"
#include "agent_chat/controllers/chat_panel_controller.h"
#include "agent_chat/controllers/home_chat.h"
#include "agent_chat/sections/chat_composer_surface.h"
#include "agent_chat/sections/home_backend_picker.h"
#include "quillon/views/layout_views.h"
#include "editor/core/chat/chat_panel_model.h"
#include "quillon/views/keyed_subtree.h"

namespace tovik::agent_chat {
namespace {

class HomeComposerIslandState : public quillon::StateOf<HomeComposerIsland> {
 public:
  void initState() override {
    controller_ = view().chat->controller();
    registerChatDebugHooks(view().services.debugServer, controller_, view().services.attachments);
    listening_ = controller_->addListener([this] {
      if (mounted()) setState([] {});
    });
  }
  void dispose() override {
    // Listening stops first; the hooks are then removed for the same controller that initState
    // registered.
    listening_.reset();
    removeChatDebugHooks(view().services.debugServer, controller_.get());
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const HomeIslandServices& services = view().services;
    quillon::ViewList parts;
    if (const std::optional<agents::AgentBillingIssue> issue = controller_->billingIssue()) {
      // At most one of the two is filled: top-up when out of credits and billing exists, sign-in
      // when signed out. Otherwise both stay empty and the notice has no callback to run.
      std::function<void()> topUp, signIn;
      if (*issue == agents::AgentBillingIssue::outOfCredits && services.billing)
        topUp = [this] { openTopUp_(); };
      if (*issue == agents::AgentBillingIssue::signedOut) signIn = services.signIn;
      parts.push_back(
          std::make_shared<AgentCreditsNotice>(*issue, services.markup, std::move(topUp), std::move(signIn)));
    }
    parts.push_back(std::make_shared<ChatComposerSurface>(
        services.markup, [this](const std::string& action) { return handleAction_(action); }));
    // storePath is left empty, so the picker falls back to the default back-end file.
    auto picker = std::make_shared<HomeBackendPicker>();
    picker->agent = services.agent;
    parts.push_back(quillon::makeView<quillon::Align>(quillon::Alignment::centerLeft(), std::move(picker)));
    // The scope wraps the whole column, which puts the controller above the composer surface and
    // the notice.
    return std::make_shared<editor::ChatPanelScope>(
        controller_, quillon::makeView<quillon::KeyedSubtree>(views::column(std::move(parts), 8),
                                                              views::key("home.composer")));
  }

 private:
  bool handleAction_(const std::string& action) {
    // Reported as handled even without a billing controller, when openTopUp_ does nothing; the
    // home chat never sees this action.
    if (action == "chat:credits:topup") {
      openTopUp_();
      return true;
    }
    return view().chat->handleAction(action);
  }

  void openTopUp_() {
    const HomeIslandServices& services = view().services;
    // The future is dropped because nothing here waits for the dialog to close.
    if (services.billing) (void)showCreditsTopUpDialog(*services.billing, context(), services.markup);
  }

  std::shared_ptr<ChatPanelController> controller_;
  quillon::ListenerHandle listening_;
};

}  // namespace

std::unique_ptr<quillon::State> HomeComposerIsland::createState() const {
  return std::make_unique<HomeComposerIslandState>();
}

}  // namespace tovik::agent_chat
