#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "agents/interface/agent_chat_message.h"
#include "agents/interface/agent_message_block.h"
#include "base/json/json_fwd.h"
#include "editor/core/chat/chat_composer_chips.h"
#include "editor/core/chat/chat_state_texts.h"

namespace tovik::agent_chat {

// The ids of expanded thinking blocks, tool groups and messages whose finished groups show.
using ExpandedSet = std::set<std::string>;

// What a reply that may be asked again offers: its question sent again.
inline constexpr const char* kChatRetryAction = "chat:retry";

// The plain rows the chat message document (and the native tiles) read: every key always present.
// `agentId` is the registered agent's id, which the consent row names. With `sizes` the texts
// are left out (the message's, its blocks' and the question card's title) and each row and block
// says its text's "size" in bytes instead: what a probe of a long chat needs.
base::Json chatMessageRow(const agents::AgentChatMessage& message, const ExpandedSet& expanded,
                          const std::string& agentId = "",
                          editor::ChatStateTexts texts = editor::ChatStateTexts::whole);

// Who wrote the message as the document draws it: "role", "label", "initials", "accent",
// "accentSoft" and "model". The colours are "#AARRGGBB" texts; absent inputs fall back by role.
struct ChatAuthorLook {
  std::optional<std::string> accent;
  std::optional<std::string> accentSoft;
  std::optional<std::string> initials;
  std::optional<std::string> agentLabel;
  std::string userLabel;
};
base::Json chatAuthorRow(const agents::AgentChatMessage& message, const ChatAuthorLook& look);
base::Json chatBlockRow(const agents::AgentMessageBlock& block, const ExpandedSet& expanded,
                        editor::ChatStateTexts texts = editor::ChatStateTexts::whole);
// What the activity line of a tool group shows of one call.
struct ToolActivity {
  std::string actKey;
  std::string subject;
  // Running, or waiting for the user's approval.
  bool running = false;
  bool isError = false;
};
ToolActivity toolActivityOfCall(const agents::AgentToolUseBlock& call);
// "user", "agent" or "system".
std::string chatRoleName(agents::AgentMessageRole role);
// A picture by its type when it names one, else by its file's extension.
bool attachmentIsPicture(const agents::AttachmentRef& attachment);

// "chatAct…" key and the subject of one tool call.
std::pair<std::string, std::string> toolActivityOf(const std::string& toolName, const base::Json& input);
std::string toolKindOf(const std::string& toolName);
std::string toolSubjectOf(const base::Json& input);
std::string toolWordOf(const std::string& toolName);
// A finished group hides once the agent answered after it, unless the message is expanded.
bool toolGroupSpent(bool answeredAfter, const std::vector<const agents::AgentToolUseBlock*>& calls,
                    bool messageExpanded);

// The composer's chips as the debug server reports them.
base::Json chatContextChipsJson(const std::vector<editor::ChatContextChip>& chips);
base::Json chatAttachmentChipsJson(const std::vector<editor::ChatAttachmentChip>& chips);

std::string chatModelLabel(const std::string& modelId);
std::string micromodelLabel(const std::string& agentRole);

}  // namespace tovik::agent_chat
