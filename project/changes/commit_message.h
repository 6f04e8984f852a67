#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "project/changes/change_facts.h"

namespace tovik::project {

struct CommitPrompt {
  std::string system;
  std::string user;
  bool operator==(const CommitPrompt&) const = default;
};

CommitPrompt buildCommitPrompt(const std::vector<ChangeFacts>& facts, std::string_view locale,
                               std::string_view authorNote, std::string_view projectName);

// The commit message in a model's reply, cleaned of fences, quotes and labels; may be empty.
std::string parseCommitReply(std::string_view reply);

// A plain message from the facts alone: Russian when the locale starts with "ru", else English.
std::string fallbackCommitMessage(const std::vector<ChangeFacts>& facts, std::string_view locale);

}  // namespace tovik::project
