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

 private:
  std::optional<std::string> id_;
  std::string prompt_;
  bool homeVisible_ = false;
  std::optional<std::string> refusal_;
};

}  // namespace tovik::product_ui
