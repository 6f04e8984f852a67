#include "agents/interface/agent_chat_message.h"

namespace tovik::agents {

AgentChatMessage::AgentChatMessage(std::string id, AgentMessageRole role, ReplyText text, Options options)
    : id(std::move(id)),
      role(role),
      text(std::move(text)),
      clarificationOptions(std::move(options.clarificationOptions)),
      clarificationQuestions(std::move(options.clarificationQuestions)),
      clarificationAnswers(std::move(options.clarificationAnswers)),
      clarificationTicks(std::move(options.clarificationTicks)),
      planProposal(std::move(options.planProposal)),
      projectConsent(std::move(options.projectConsent)),
      clarificationAnswer(std::move(options.clarificationAnswer)),
      clarificationMultiSelect(options.clarificationMultiSelect),
      timestamp(options.timestamp ? *options.timestamp : std::chrono::system_clock::now()),
      thinkingText(std::move(options.thinkingText)),
      blocks(options.blocks ? std::move(options.blocks) : emptyList<AgentMessageBlockPtr>()),
      agentRole(std::move(options.agentRole)),
      agentModel(std::move(options.agentModel)),
      attachments(options.attachments ? std::move(options.attachments) : emptyList<AttachmentRef>()),
      retryable(options.retryable) {}

namespace {

template <class T>
T either(T given, const T& kept) {
  return given ? std::move(given) : kept;
}

}  // namespace

std::shared_ptr<const AgentChatMessage> AgentChatMessage::copyWith(Changes changes) const {
  Options options;
  options.agentModel = either(std::move(changes.agentModel), agentModel);
  options.agentRole = agentRole;
  options.attachments = attachments;
  options.blocks = either(std::move(changes.blocks), blocks);
  options.clarificationAnswer = either(std::move(changes.clarificationAnswer), clarificationAnswer);
  options.clarificationAnswers = either(std::move(changes.clarificationAnswers), clarificationAnswers);
  options.clarificationMultiSelect = changes.clarificationMultiSelect.value_or(clarificationMultiSelect);
  options.clarificationOptions = either(std::move(changes.clarificationOptions), clarificationOptions);
  options.clarificationQuestions = clarificationQuestions;
  options.clarificationTicks = either(std::move(changes.clarificationTicks), clarificationTicks);
  options.planProposal = either(std::move(changes.planProposal), planProposal);
  options.projectConsent = either(std::move(changes.projectConsent), projectConsent);
  options.thinkingText = either(std::move(changes.thinkingText), thinkingText);
  options.timestamp = timestamp;
  options.retryable = changes.retryable.value_or(retryable);
  return std::make_shared<const AgentChatMessage>(id, role, changes.text ? std::move(*changes.text) : text,
                                                  std::move(options));
}

}  // namespace tovik::agents
