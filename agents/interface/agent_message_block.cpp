/*
 * Builds changed copies of immutable message blocks: each copyWith makes a new block with the same
 * id and leaves the old one intact for whoever still holds it. Tool-use blocks pass their input
 * through one check at construction, so a finished block has a JSON object there.
 */
#include "agents/interface/agent_message_block.h"

#include <stdexcept>

#include "base/json/json.h"

namespace tovik::agents {

std::shared_ptr<const AgentTextBlock> AgentTextBlock::copyWith(bool streaming,
                                                               std::optional<ReplyText> text) const {
  // An absent text keeps the current one; a given text replaces it whole, so a caller adding a
  // delta passes the grown text.
  return std::make_shared<const AgentTextBlock>(id, text ? std::move(*text) : this->text, streaming);
}

std::shared_ptr<const AgentThinkingBlock> AgentThinkingBlock::copyWith(
    bool streaming, std::optional<ReplyText> text) const {
  return std::make_shared<const AgentThinkingBlock>(id, text ? std::move(*text) : this->text, streaming);
}

namespace {

std::shared_ptr<const base::Json> objectInput(std::shared_ptr<const base::Json> input) {
  // Null becomes an empty object, so readers need no null check.
  if (!input) return std::make_shared<const base::Json>(base::Json::object());
  if (!input->is_object()) throw std::invalid_argument("A tool call's input must be a JSON object");
  return input;
}

}  // namespace

AgentToolUseBlock::AgentToolUseBlock(std::string id, std::string toolUseId, std::string toolName,
                                     std::shared_ptr<const base::Json> input, AgentToolStatus status,
                                     std::shared_ptr<const AgentToolResultBlock> result)
    : AgentMessageBlock(std::move(id)),
      toolUseId(std::move(toolUseId)),
      toolName(std::move(toolName)),
      input(objectInput(std::move(input))),
      status(status),
      result(std::move(result)) {}

std::shared_ptr<const AgentToolUseBlock> AgentToolUseBlock::copyWith(
    AgentToolStatus status, std::shared_ptr<const AgentToolResultBlock> result) const {
  // A null result keeps the one already held, so a copy can't clear it.
  return std::make_shared<const AgentToolUseBlock>(id, toolUseId, toolName, input, status,
                                                   result ? std::move(result) : this->result);
}

}  // namespace tovik::agents
