#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "agents/interface/agent_interface.h"
#include "editor/core/chat/chat_composer_chips.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/views/inherited_notifier.h"

namespace tovik::editor {

// What the chat documents' data elements read of one chat panel, and the draft they write back.
// The chat panel's controller, which lives above the editor, is one.
class ChatPanelModel : public quillon::ChangeNotifier {
 public:
  // The conversation as the agent last published it (the picture store searches it).
  virtual const agents::AgentMessageList& messages() const = 0;
  virtual const std::string& draft() const = 0;
  // Stores and notifies only when the text differs.
  virtual void setDraft(const std::string& text) = 0;
  virtual std::vector<std::string> queued() const = 0;
  // "cancel" while the agent is busy, else "blocked" with a billing issue, else "send".
  virtual std::string sendState() const = 0;
  virtual std::optional<agents::AgentBillingIssue> billingIssue() const = 0;
  virtual std::vector<std::string> models() const = 0;
  virtual std::string selectedModel() const = 0;
  virtual std::string respondingModel() const = 0;
  virtual std::vector<std::string> permissionModes() const = 0;
  virtual std::string permissionMode() const = 0;
  virtual const std::vector<std::string>& slashCommands() const = 0;
  virtual const std::vector<std::string>& projectFiles() const = 0;
  virtual const std::vector<ChatContextChip>& contextChips() const = 0;
  virtual const std::vector<ChatAttachmentChip>& attachments() const = 0;
  virtual bool canAttach() const = 0;
  virtual bool hasTerminal() const = 0;
  virtual bool terminalOpen() const = 0;
  virtual bool spendsCredits() const = 0;
  virtual const std::optional<std::string>& phase() const = 0;
  virtual agents::AgentModelStatus modelStatus() const = 0;
  virtual std::size_t pendingPermissionCount() const = 0;
  virtual bool showsConversation() const = 0;
  virtual const agents::AgentLimitsPtr& limits() const = 0;
};

// Hands the nearest chat panel's state to the chat documents below it.
class ChatPanelScope : public quillon::NotifierScope<ChatPanelModel, ChatPanelScope> {
 public:
  using NotifierScope::NotifierScope;
};

// "outOfCredits", "signedOut" or "unavailable".
const char* billingIssueName(agents::AgentBillingIssue issue);
// "deepseek-v4-flash" → "Flash", "deepseek-v4-pro" → "Pro", "" → "", else the id with a capital.
std::string agentModelLabel(const std::string& modelId);

}  // namespace tovik::editor
