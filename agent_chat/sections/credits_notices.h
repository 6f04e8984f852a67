#pragma once

#include <functional>
#include <optional>
#include <string>

#include "agents/interface/agent_state_records.h"
#include "base/async/future.h"
#include "quillon/views/stateless_view.h"

namespace quillon {
class Element;
}

namespace tovik::platform {
class BillingController;
}

namespace tovik::agent_chat {

// Reads a studio interface document by name without extension ("chrome/credits_topup").
using ChatMarkupLoader = std::function<base::Future<std::optional<std::string>>(const std::string& name)>;

// Why the chat cannot send, and the way out: the document "chrome/components/agent_credits_notice"
// gets `reason`, `topUpAction` and `signInAction`; the native notice names the issue and, out of
// credits, offers "Top up".
class AgentCreditsNotice : public quillon::StatelessView {
 public:
  AgentCreditsNotice(agents::AgentBillingIssue issue, ChatMarkupLoader markup, std::function<void()> onTopUp,
                     std::function<void()> onSignIn)
      : issue(issue), markup(std::move(markup)), onTopUp(std::move(onTopUp)), onSignIn(std::move(onSignIn)) {}
  agents::AgentBillingIssue issue;
  ChatMarkupLoader markup;
  std::function<void()> onTopUp;
  std::function<void()> onSignIn;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// The notice's own handling of the document's actions: true for the two it knows, whether or
// not a callback was given.
bool handleCreditsNoticeAction(const std::string& action, const std::function<void()>& onTopUp,
                               const std::function<void()>& onSignIn);

// The credits top-up dialog over "chrome/credits_topup": "chat:credits:close" closes it, every
// other action goes to the billing controller ("billing:credits:<pack>" starts that checkout).
// Completes when the dialog closes.
base::Future<void> showCreditsTopUpDialog(platform::BillingController& billing,
                                          const quillon::Element& context, ChatMarkupLoader markup);

// Over the chat while the back end cannot run: what happened, and "How to set up →", which opens
// the set-up.
class ChatAgentSetupBanner : public quillon::StatelessView {
 public:
  explicit ChatAgentSetupBanner(std::function<void()> onSetUp) : onSetUp(std::move(onSetUp)) {}
  std::function<void()> onSetUp;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// The set-up page of a back end: the fixed pages of the HTTP and coding agents, none for the
// local one, else what the back end names.
std::optional<std::string> agentSetupAddress(const std::string& backendId,
                                             std::optional<std::string> ownPage);

}  // namespace tovik::agent_chat
