/*
 * Shows the router's back ends as a picker and applies the user's choice. The state looks the
 * router up afresh on build and on choice instead of keeping it, so a replaced agent is picked up.
 * A choice is logged, saved to the file and then applied to the router, and the rebuild that
 * follows reads the active id back from it.
 */
#include "agent_chat/sections/home_backend_picker.h"

#include "agent_chat/chat_views.h"
#include "agent_chat/sections/chat_backend_picker.h"
#include "agents/router/agent_backend_router.h"
#include "agents/router/agent_backend_store.h"
#include "quillon/views/layout_views.h"

namespace tovik::agent_chat {
namespace {

class HomeBackendPickerState : public quillon::StateOf<HomeBackendPicker> {
 public:
  void initState() override {
    storePath_ = view().storePath.empty() ? agents::defaultAgentBackendPath() : view().storePath;
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    std::shared_ptr<agents::AgentBackendRouter> router = router_();
    const std::vector<std::string> ids = router ? router->backendIds() : std::vector<std::string>{};
    if (ids.size() < 2) return quillon::SizedBox::shrink();
    return std::make_shared<ChatBackendPicker>(router->activeBackendId(), ids,
                                               [this](const std::string& id) { choose_(id); });
  }

 private:
  std::shared_ptr<agents::AgentBackendRouter> router_() const {
    std::shared_ptr<agents::AgentInterface> agent = view().agent ? view().agent() : nullptr;
    // The cast gives null both for a missing agent and for one that is not a router, so callers
    // need one check.
    return std::dynamic_pointer_cast<agents::AgentBackendRouter>(agent);
  }

  // The active back end chosen again is logged and written too, and changes nothing else.
  void choose_(const std::string& id) {
    std::shared_ptr<agents::AgentBackendRouter> router = router_();
    if (!router) return;
    // Logged before the switch, while activeBackendId still names the old back end.
    router->logUiAction("ui", "Home backend picker: " + router->activeBackendId() + " → " + id);
    agents::writeSavedAgentBackend(storePath_, id);
    router->setBackend(id);
    if (mounted()) setState([] {});
  }

  std::string storePath_;
};

}  // namespace

std::unique_ptr<quillon::State> HomeBackendPicker::createState() const {
  return std::make_unique<HomeBackendPickerState>();
}

}  // namespace tovik::agent_chat
