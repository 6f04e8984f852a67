#pragma once

#include <optional>
#include <string>

namespace tovik::agents {

// A plan the agent proposes before it acts; decided "approved" or "refined".
struct AgentPlanProposal {
  std::string markdown;
  bool isCreate = false;
  std::optional<std::string> decision;

  AgentPlanProposal copyWith(std::string decision) const { return {markdown, isCreate, std::move(decision)}; }
};

// A request for the user's consent before the agent creates, opens, downloads or clones a
// project, pulls or pushes with git, or runs a shell command (act "shell", `path` its folder);
// decided "approved" or "declined".
struct AgentProjectConsent {
  std::string id;
  std::string act;
  std::optional<std::string> path;
  std::optional<std::string> name;
  std::optional<std::string> templateName;
  std::optional<std::string> decision;
  // The command line of a shell command's card.
  std::optional<std::string> command;

  // "pc_" followed by the current time in microseconds, in base 36.
  static std::string newId();
  AgentProjectConsent copyWith(std::string decision) const;
};

}  // namespace tovik::agents
