#pragma once

#include <optional>
#include <string>

#include "quillon/foundation/change_notifier.h"

namespace tovik::product_ui {

// Which home conversation is open, with its prompt, and whether the home screen is shown.
class HomeConversationController : public quillon::ChangeNotifier {
 public:
  const std::optional<std::string>& id() const { return id_; }
  const std::string& prompt() const { return prompt_; }
  bool homeVisible() const { return homeVisible_; }
  // Why the last prompt started nothing ("agentNotSetUp"); none once a conversation opens.
  const std::optional<std::string>& refusal() const { return refusal_; }

  void open(const std::string& id, const std::string& prompt);
  void refuse(const std::string& reason);
  void close();
  void setHomeVisible(bool visible);

  // What the home screen's prompt box holds, kept while the screen is away (the studio open), so
  // that coming back finds it there. The box tells every edit; nothing is announced, as the box
  // already shows it.
  const std::string& typedPrompt() const { return typedPrompt_; }
  void holdTypedPrompt(const std::string& text) { typedPrompt_ = text; }

 private:
  std::optional<std::string> id_;
  std::string prompt_;
  bool homeVisible_ = false;
  std::optional<std::string> refusal_;
  std::string typedPrompt_;
};

}  // namespace tovik::product_ui
