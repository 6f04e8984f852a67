#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "agents/interface/agent_chat_message.h"
#include "agents/interface/ask_question.h"

namespace tovik::agents {

// Keeps a back end's multi-step question card. It edits the back end's own message list in
// place and calls `onChange` after every change, so that the back end publishes a snapshot.
// At most one card is open at a time.
class AskCardController {
 public:
  AskCardController(std::vector<AgentChatMessagePtr>& messages, std::function<void()> onChange)
      : messages_(messages), onChange_(std::move(onChange)) {}

  // Opens a card; an open one is locked with "—" first.
  void show(const std::string& id, std::vector<AskQuestion> questions);
  // Sets the final answer of the card message with this id ("" becomes "—").
  void lock(const std::string& id, const std::string& answer);
  // Locks and forgets the open card; its questions, or none when no card was open.
  std::optional<std::vector<AskQuestion>> close(const std::string& answer);
  // Ticks or unticks an option of the current step; other steps are ignored.
  void toggleTick(int step, const std::string& option);
  // Records the current step's answer; the whole list once the last step is answered.
  std::optional<std::vector<std::string>> recordStep(int step, const std::string& answer);
  // One line per question: "Answer to “<question>”: <answer or —>", in the studio's language.
  static std::string compose(const std::vector<AskQuestion>& questions,
                             const std::vector<std::string>& answers);

 private:
  // The open card's message position when `step` is its current step.
  std::optional<std::size_t> openStep_(int step) const;
  void replace_(std::size_t position, AgentChatMessage::Changes changes);

  std::vector<AgentChatMessagePtr>& messages_;
  std::function<void()> onChange_;
  std::optional<std::pair<std::string, std::vector<AskQuestion>>> open_;
};

}  // namespace tovik::agents
