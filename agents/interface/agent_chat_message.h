#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "agents/interface/agent_cards.h"
#include "agents/interface/agent_message_block.h"
#include "agents/interface/ask_question.h"
#include "agents/interface/attachment_ref.h"
#include "agents/interface/reply_text.h"
#include "agents/interface/shared_list.h"

namespace tovik::agents {

enum class AgentMessageRole { user, agent, system };

// What a message may carry besides its id, role and text; a missing list stays none, except
// blocks and attachments, which become the shared empty list, and the time stamp, which
// becomes now.
struct AgentChatMessageOptions {
  std::optional<std::string> agentModel;
  std::optional<std::string> agentRole;
  SharedList<AttachmentRef> attachments;
  SharedList<AgentMessageBlockPtr> blocks;
  std::optional<std::string> clarificationAnswer;
  SharedList<std::string> clarificationAnswers;
  bool clarificationMultiSelect = false;
  SharedList<std::string> clarificationOptions;
  SharedList<AskQuestion> clarificationQuestions;
  SharedList<std::string> clarificationTicks;
  std::shared_ptr<const AgentPlanProposal> planProposal;
  std::shared_ptr<const AgentProjectConsent> projectConsent;
  std::optional<ReplyText> thinkingText;
  std::optional<std::chrono::system_clock::time_point> timestamp;
  bool retryable = false;
};

// What copyWith replaces; an absent member keeps the field, so nothing can be cleared.
struct AgentChatMessageChanges {
  std::optional<std::string> agentModel;
  SharedList<AgentMessageBlockPtr> blocks;
  std::optional<std::string> clarificationAnswer;
  SharedList<std::string> clarificationAnswers;
  std::optional<bool> clarificationMultiSelect;
  SharedList<std::string> clarificationOptions;
  SharedList<std::string> clarificationTicks;
  std::shared_ptr<const AgentPlanProposal> planProposal;
  std::shared_ptr<const AgentProjectConsent> projectConsent;
  std::optional<ReplyText> text;
  std::optional<ReplyText> thinkingText;
  std::optional<bool> retryable;
};

// One entry of a conversation. Immutable and compared by identity: a back end changes a message
// by putting a copy in its place. Lists and cards are shared with the copies, never copied.
class AgentChatMessage {
 public:
  using Options = AgentChatMessageOptions;
  using Changes = AgentChatMessageChanges;

  AgentChatMessage(std::string id, AgentMessageRole role, ReplyText text, Options options = {});

  // id, role, questions, agent role, attachments and time stamp are always kept.
  std::shared_ptr<const AgentChatMessage> copyWith(Changes changes) const;

  const std::string id;
  const AgentMessageRole role;
  const ReplyText text;
  const SharedList<std::string> clarificationOptions;
  const SharedList<AskQuestion> clarificationQuestions;
  const SharedList<std::string> clarificationAnswers;
  const SharedList<std::string> clarificationTicks;
  const std::shared_ptr<const AgentPlanProposal> planProposal;
  const std::shared_ptr<const AgentProjectConsent> projectConsent;
  const std::optional<std::string> clarificationAnswer;
  const bool clarificationMultiSelect;
  const std::chrono::system_clock::time_point timestamp;
  const std::optional<ReplyText> thinkingText;
  const SharedList<AgentMessageBlockPtr> blocks;
  const std::optional<std::string> agentRole;
  const std::optional<std::string> agentModel;
  const SharedList<AttachmentRef> attachments;
  // The reply ended on a failure that asking again may mend (its server sent bytes that are not
  // text, or cut it off): the chat offers to send the question again.
  const bool retryable;
};

using AgentChatMessagePtr = std::shared_ptr<const AgentChatMessage>;
// One published snapshot of a conversation; it never changes afterwards.
using AgentMessageList = SharedList<AgentChatMessagePtr>;

}  // namespace tovik::agents
