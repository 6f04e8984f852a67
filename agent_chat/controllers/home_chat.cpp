/*
 * Routes the home composer's sends and actions either to a bound chat panel or to the home
 * screen's own handling. The controller is built on first request, and its send handler leads back
 * here, where the bridge in place at that moment is asked first. Without one, text starting with a
 * slash goes to the agent and other text starts a generation with the staged files. The composer's
 * rows are refreshed from here only while no panel is bound.
 */
#include "agent_chat/controllers/home_chat.h"

#include <charconv>
#include <utility>

namespace tovik::agent_chat {
namespace {

constexpr std::string_view kRemoveAttachment = "chat:attach:remove:";
constexpr std::string_view kBackend = "agent-backend:";

// Accepts both separators: "a/b\c.png" gives "c.png". A path ending in a separator gives an empty
// name.
std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

HomeChat::HomeChat(Inputs inputs) : inputs_(std::move(inputs)) {}

HomeChat::~HomeChat() {
  if (controller_) controller_->dispose();
}

const std::shared_ptr<ChatPanelController>& HomeChat::controller() {
  if (controller_) return controller_;
  // The conversation shows exactly while a panel is bound; the composer alone shows none.
  controller_ = std::make_shared<ChatPanelController>(inputs_.agent, inputs_.creditBalance, inputs_.signedIn,
                                                      [this] { return panel_.has_value(); });
  controller_->setSendHandler([this](const std::string& text) { return send_(text); });
  controller_->decideConsent = inputs_.decideConsent;
  controller_->allowConsentAlways = inputs_.allowConsentAlways;
  if (inputs_.attachments)
    attachmentsListener_ = inputs_.attachments->addListener([this] {
      // A bound panel suspends these updates; bindPanel catches up when the bridge goes.
      if (!panel_) publish_();
    });
  publish_();
  return controller_;
}

// Needs controller_ to exist. Each row's action carries its position in the staged list, so the
// rows must be rebuilt whenever that list changes.
void HomeChat::publish_() {
  std::vector<editor::ChatAttachmentChip> rows;
  if (inputs_.attachments) {
    const std::vector<agents::AttachmentRef> staged = inputs_.attachments->attachments();
    for (std::size_t index = 0; index < staged.size(); ++index)
      rows.push_back({fileNameOf(staged[index].path), std::string(kRemoveAttachment) + std::to_string(index)});
  }
  controller_->setCanAttach(inputs_.attachments != nullptr);
  controller_->setAttachments(std::move(rows));
  controller_->setContextChips({});
  controller_->setProjectFiles({});
}

base::Future<void> HomeChat::send_(const std::string& text) {
  if (panel_ && panel_->send) return panel_->send(text);
  if (text.starts_with("/")) {
    return inputs_.agent ? inputs_.agent->sendSlashCommand(text) : base::makeReadyFuture();
  }
  return startGeneration_(text);
}

// Takes the text by value because the coroutine may suspend at takeAll, after the caller's
// reference has ended. The local pointer keeps the staging controller alive meanwhile.
base::Future<void> HomeChat::startGeneration_(std::string text) {
  std::vector<agents::AttachmentRef> attachments;
  if (std::shared_ptr<AttachmentController> staging = inputs_.attachments) attachments = co_await staging->takeAll();
  if (inputs_.startGeneration) inputs_.startGeneration(text, std::move(attachments));
}

bool HomeChat::handleAction(const std::string& action) {
  if (panel_ && panel_->handleAction) return panel_->handleAction(action);
  if (action == "chat:attach") {
    if (inputs_.attachments) (void)inputs_.attachments->pick();
    return true;
  }
  if (action.starts_with(kRemoveAttachment)) {
    const std::string_view rest = std::string_view(action).substr(kRemoveAttachment.size());
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), index);
    // The whole remainder must be a number: "chat:attach:remove:2" removes index 2, while "2x"
    // stops before the end and removes nothing, though the action still counts as handled.
    if (error == std::errc() && end == rest.data() + rest.size() && !rest.empty() && inputs_.attachments)
      inputs_.attachments->removeAt(static_cast<std::int64_t>(index));
    return true;
  }
  if (action.starts_with(kBackend)) {
    if (inputs_.selectBackend) inputs_.selectBackend(action.substr(kBackend.size()));
    return true;
  }
  return controller()->handleAction(action);
}

void HomeChat::bindPanel(std::optional<ChatPanelBridge> panel) {
  panel_ = std::move(panel);
  if (!panel_ && controller_) publish_();
}

}  // namespace tovik::agent_chat
