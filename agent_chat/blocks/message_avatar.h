#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "quillon/views/stateless_view.h"

namespace tovik::agent_chat {

// The 28 px square before a message: the user's initial on the studio's gradient, the agent's
// initials in its brand colour, or the info icon for the studio's own notes.
class MessageAvatar : public quillon::StatelessView {
 public:
  MessageAvatar(std::string role, std::string initials, std::optional<std::uint32_t> brandColor)
      : role(std::move(role)), initials(std::move(initials)), brandColor(brandColor) {}
  std::string role;
  std::string initials;
  std::optional<std::uint32_t> brandColor;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// "Br", "Ha", "Vi", "Gw" for the micromodel roles, else "AI".
std::string agentRoleInitials(const std::optional<std::string>& agentRole);
// The first character of `label`, upper-cased; "?" for an empty label.
std::string labelInitial(const std::string& label);
// A message's local time as "HH:MM".
std::string messageClockTime(std::chrono::system_clock::time_point at);

}  // namespace tovik::agent_chat
