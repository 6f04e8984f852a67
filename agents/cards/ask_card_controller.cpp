/*
 * Drives a question card through its life: shown as one agent message, ticked and answered step by
 * step, then locked with a final answer. Each change replaces the message in the shared list with
 * an edited copy and reports it through the callback. Progress is not stored separately: the
 * number of answers recorded on the message is the current step, while the open card's id and
 * questions are held here until it is closed.
 */
#include "agents/cards/ask_card_controller.h"

#include <algorithm>

#include "quillon/services/app_lifecycle.h"

namespace tovik::agents {

namespace {

constexpr const char* kNoAnswer = "—";

}  // namespace

void AskCardController::show(const std::string& id, std::vector<AskQuestion> questions) {
  if (open_) lock(open_->first, kNoAnswer);
  // A lone question doubles as the message text; with several, the text is empty and only the
  // options carry them.
  const std::string text = questions.size() == 1 ? questions.front().question : std::string();
  AgentChatMessage::Options options;
  // Has to run before the move into open_ below, which takes the questions away.
  options.clarificationQuestions = shareList(questions);
  open_.emplace(id, std::move(questions));
  messages_.push_back(
      std::make_shared<const AgentChatMessage>(id, AgentMessageRole::agent, text, std::move(options)));
  onChange_();
}

void AskCardController::lock(const std::string& id, const std::string& answer) {
  auto found = std::find_if(messages_.begin(), messages_.end(),
                            [&id](const AgentChatMessagePtr& message) { return message->id == id; });
  // An id with no message changes nothing and triggers no callback.
  if (found == messages_.end()) return;
  *found = (*found)->copyWith({.clarificationAnswer = answer.empty() ? std::string(kNoAnswer) : answer});
  onChange_();
}

std::optional<std::vector<AskQuestion>> AskCardController::close(const std::string& answer) {
  if (!open_) return std::nullopt;
  // Taken out and forgotten before lock runs, so that a change callback that looks at this
  // controller already finds no open card.
  auto [id, questions] = std::move(*open_);
  open_.reset();
  lock(id, answer);
  return std::move(questions);
}

std::optional<std::size_t> AskCardController::openStep_(int step) const {
  if (!open_) return std::nullopt;
  auto found = std::find_if(messages_.begin(), messages_.end(), [this](const AgentChatMessagePtr& message) {
    return message->id == open_->first;
  });
  if (found == messages_.end()) return std::nullopt;
  // With two answers recorded the current step is 2: a late click on step 1 or an early one on
  // step 3 gets no position.
  const std::size_t answered = (*found)->clarificationAnswers ? (*found)->clarificationAnswers->size() : 0;
  if (step < 0 || static_cast<std::size_t>(step) != answered) return std::nullopt;
  return static_cast<std::size_t>(found - messages_.begin());
}

void AskCardController::replace_(std::size_t position, AgentChatMessage::Changes changes) {
  messages_[position] = messages_[position]->copyWith(std::move(changes));
  onChange_();
}

void AskCardController::toggleTick(int step, const std::string& option) {
  const std::optional<std::size_t> position = openStep_(step);
  if (!position) return;
  const AgentChatMessage& card = *messages_[*position];
  std::vector<std::string> ticks =
      card.clarificationTicks ? *card.clarificationTicks : std::vector<std::string>();
  auto found = std::find(ticks.begin(), ticks.end(), option);
  if (found != ticks.end()) {
    ticks.erase(found);
  } else {
    ticks.push_back(option);
  }
  replace_(*position, {.clarificationTicks = shareList(std::move(ticks))});
}

std::optional<std::vector<std::string>> AskCardController::recordStep(int step, const std::string& answer) {
  const std::optional<std::size_t> position = openStep_(step);
  if (!position) return std::nullopt;
  const AgentChatMessage& card = *messages_[*position];
  std::vector<std::string> answers =
      card.clarificationAnswers ? *card.clarificationAnswers : std::vector<std::string>();
  answers.push_back(answer);
  // Read before replace_, whose callback runs outside code. With three questions, the third answer
  // makes this true.
  const bool complete = answers.size() >= open_->second.size();
  SharedList<std::string> shared = shareList(answers);
  // Ticks belong to one step, so recording its answer empties them for the next.
  replace_(*position, {.clarificationAnswers = shared, .clarificationTicks = emptyList<std::string>()});
  if (!complete) return std::nullopt;
  return answers;
}

std::string AskCardController::compose(const std::vector<AskQuestion>& questions,
                                       const std::vector<std::string>& answers) {
  // The person's own message, so in the studio's language.
  const bool russian = quillon::AppLifecycle::preferredLanguageAmong({"en", "ru"}) == "ru";
  std::string text;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    if (i > 0) text += "\n";
    text += (russian ? "Ответ на «" : "Answer to \u201C") + questions[i].question +
            (russian ? "»: " : "\u201D: ") + (i < answers.size() ? answers[i] : std::string(kNoAnswer));
  }
  return text;
}

}  // namespace tovik::agents
