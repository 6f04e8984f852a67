#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "agents/interface/ask_question.h"
#include "quillon/views/stateful_view.h"

namespace tovik::agent_chat {

// One question with its offered answers: a single choice with an optional free answer, or ticks
// confirmed together. A stand-alone card locks at its first answer; in a group it only records.
class ClarificationCard : public quillon::StatefulView {
 public:
  explicit ClarificationCard(quillon::KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  std::string question;
  std::vector<std::string> options;
  // Shown under the question in a list that scrolls; see `AskQuestion::details`.
  std::vector<std::string> details;
  std::function<void(const std::string&)> onPick;
  std::function<void(const std::string&)> onText;
  std::function<void(const std::vector<std::string>&)> onMulti;
  bool multiSelect = false;
  bool standalone = true;
  std::optional<std::string> answer;
  // Prefix of the keys of its rows, so a click can find them.
  std::string keyPrefix = "chat.clarify";
  std::unique_ptr<quillon::State> createState() const override;
};

// Several questions answered together with "Отправить ответы"; one question is one stand-alone card.
class ClarificationGroup : public quillon::StatefulView {
 public:
  explicit ClarificationGroup(quillon::KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  std::vector<agents::AskQuestion> questions;
  std::function<void(const std::vector<std::string>&)> onSubmit;
  std::optional<std::string> answer;
  std::unique_ptr<quillon::State> createState() const override;
};

// The answers a group sends: one per question in order, "—" where none was given.
std::vector<std::string> groupAnswers(std::size_t questionCount,
                                      const std::map<std::size_t, std::string>& given);

}  // namespace tovik::agent_chat
