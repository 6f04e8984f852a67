/*
 * Gives a chat view one object to read: getters return the current state, while setters,
 * handleAction and send are the ways in from outside. ChatPanelRuntime works on it from the other
 * side: it listens for changes, installs the send handler, and pushes chips, attachments and
 * project files in. From the phase, model status, billing issue and draft it reads here, the
 * runtime decides whether a message goes, waits or is held. Getters that return references are
 * valid only while the controller lives, and later changes show through them.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_chat/message_rows.h"
#include "agents/interface/agent_interface.h"
#include "base/async/future.h"
#include "base/async/stream_subscription.h"
#include "editor/core/chat/chat_panel_model.h"

namespace tovik::agent_chat {

// The observable state behind one chat panel: it mirrors what the agent publishes, keeps the
// composer's draft and rows, queues texts sent while the agent is busy, keeps the panel's toggles
// and the picks of multi-select questions, and turns "chat:" action strings into agent calls.
class ChatPanelController : public editor::ChatPanelModel,
                            public std::enable_shared_from_this<ChatPanelController> {
 public:
  using CreditBalance = std::function<std::optional<double>()>;
  using SignedIn = std::function<bool()>;
  using SendHandler = std::function<base::Future<void>(const std::string&)>;

  ChatPanelController(std::shared_ptr<agents::AgentInterface> agent, CreditBalance creditBalance,
                      SignedIn isSignedIn, std::function<bool()> conversationGate = nullptr);
  ~ChatPanelController() override;

  // A reference to the member: a coroutine that needs the agent after a co_await takes its own
  // shared_ptr copy, as submit and dispatch_ do, so the agent outlives the wait.
  const std::shared_ptr<agents::AgentInterface>& agent() const { return agent_; }
  const agents::AgentMessageList& messages() const override { return messages_; }
  const std::optional<std::string>& phase() const override { return phase_; }
  const std::vector<agents::AgentSubagentStatus>& subagents() const { return subagents_; }
  const std::vector<agents::AgentChatSession>& sessions() const { return sessions_; }
  const agents::AgentLimitsPtr& limits() const override { return limits_; }
  agents::AgentModelStatus modelStatus() const override { return modelStatus_; }
  const std::vector<std::string>& slashCommands() const override { return slashCommands_; }
  std::vector<std::string> queued() const override { return queue_; }
  bool sessionsOpen() const { return sessionsOpen_; }
  bool terminalOpen() const override { return terminalOpen_; }
  const ExpandedSet& expandedBlocks() const { return expanded_; }
  std::optional<agents::AgentPermissionRequest> pendingPermission() const;
  std::size_t pendingPermissionCount() const override { return pendingPermissions_.size(); }

  const std::string& draft() const override { return draft_; }
  void setDraft(const std::string& text) override;
  const std::vector<editor::ChatAttachmentChip>& attachments() const override { return attachments_; }
  void setAttachments(std::vector<editor::ChatAttachmentChip> rows);
  const std::vector<editor::ChatContextChip>& contextChips() const override { return contextChips_; }
  void setContextChips(std::vector<editor::ChatContextChip> rows);
  const std::vector<std::string>& projectFiles() const override { return projectFiles_; }
  void setProjectFiles(std::vector<std::string> files);
  bool canAttach() const override { return canAttach_; }
  // Only stores the flag and notifies no listener; publishComposerRows_ sets it just before it
  // hands over the attachment rows.
  void setCanAttach(bool can) { canAttach_ = can; }
  // Passing nullptr removes the handler; the runtime's destructor does this for the handler it
  // installed.
  void setSendHandler(SendHandler handler) { sendHandler_ = std::move(handler); }
  const SendHandler& sendHandler() const { return sendHandler_; }
  // Where a consent card's answer goes (the editor's consent gate).
  std::function<void(const std::string& id, bool approved)> decideConsent;
  // Empty until someone assigns it, and calling an empty std::function throws, so test it first.
  std::function<void(const std::string& id)> allowConsentAlways;

  std::optional<std::string> activeSessionId() const;
  bool spendsCredits() const override;
  bool showsConversation() const override;
  bool hasTerminal() const override;
  std::string backendId() const;
  std::string permissionMode() const override;
  std::vector<std::string> permissionModes() const override;
  std::vector<std::string> models() const override;
  std::string selectedModel() const override;
  std::string respondingModel() const override;
  std::optional<agents::AgentBillingIssue> billingIssue() const override;
  // "cancel" while the agent is busy, else "blocked" with a billing issue, else "send".
  std::string sendState() const override;

  // Handles a "chat:" action string; false for any other action.
  bool handleAction(const std::string& action);
  // Sends, hands over or queues the trimmed draft.
  base::Future<void> send();
  void dispose();

 private:
  void subscribe_();
  void set_(const std::function<void()>& change);
  void onPhase_(const std::optional<std::string>& phase);
  base::Future<void> flushQueue_();
  // Asks the last question again, as the person's send would.
  base::Future<void> retry_();
  void togglePick_(const std::string& messageId, const std::string& option);
  void respondToPermission_(const std::string& id, const std::string& decision);
  bool handleClarify_(const std::string& action);

  std::shared_ptr<agents::AgentInterface> agent_;
  CreditBalance creditBalance_;
  SignedIn isSignedIn_;
  // Null when the constructor's last argument is left out, so it must be tested before a call.
  std::function<bool()> conversationGate_;
  std::vector<base::StreamSubscription> subscriptions_;
  bool disposed_ = false;
  // Starts as an empty list, not null: stateReport dereferences messages() without a check, so
  // whatever is stored here later must be non-null too.
  agents::AgentMessageList messages_ = agents::emptyList<agents::AgentChatMessagePtr>();
  // A value means the agent is busy, no value means idle. The runtime sends its next queued
  // message when this goes from set to empty.
  std::optional<std::string> phase_;
  ExpandedSet expanded_;
  std::vector<agents::AgentSubagentStatus> subagents_;
  std::vector<agents::AgentChatSession> sessions_;
  // Can be null; the /cost command tests it before it reads the figures.
  agents::AgentLimitsPtr limits_;
  agents::AgentModelStatus modelStatus_ = agents::AgentModelStatus::notLoaded;
  std::vector<std::string> slashCommands_;
  std::vector<agents::AgentPermissionRequest> pendingPermissions_;
  std::string draft_;
  // Texts alone. The runtime keeps a separate queue whose entries carry attachments, and it is
  // that one stateReport writes out.
  std::vector<std::string> queue_;
  bool sessionsOpen_ = false;
  std::vector<editor::ChatContextChip> contextChips_;
  std::vector<editor::ChatAttachmentChip> attachments_;
  // Stays false until the runtime publishes its composer rows, and then tells whether an
  // attachment service exists.
  bool canAttach_ = false;
  bool terminalOpen_ = false;
  std::vector<std::string> projectFiles_;
  SendHandler sendHandler_;
  std::map<std::string, std::vector<std::string>> picks_;
};

}  // namespace tovik::agent_chat
