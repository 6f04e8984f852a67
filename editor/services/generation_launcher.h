#pragma once

// Starts an app generation from a home prompt: a home session's scratch folder becomes the
// agent's working folder, seeded with the built-in skills, and the prompt is sent.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/interface/attachment_ref.h"
#include "base/async/future.h"
#include "editor/services/skills/installable_skill.h"

namespace tovik::agents {
class AgentInterface;
}

namespace tovik::editor {

class HomeSessionStore;

// An agent back end's class name without its namespaces, "none" without one; for log lines.
std::string agentTypeName(const agents::AgentInterface* agent);

// survives-wait(this): one of the studio's services, made once at start-up and kept for its whole run.
class GenerationLauncher {
 public:
  static constexpr std::chrono::milliseconds kSettleDelay{750};

  struct Wiring {
    HomeSessionStore* store = nullptr;
    // The open project's folder, or none.
    std::function<std::optional<std::string>()> projectRoot;
    // Opens the folder as the project without remembering it among the recent ones.
    std::function<base::Future<void>(std::string folder)> openScratch;
    // Tells the agent tool service which folder the agent works in.
    std::function<base::Future<void>(std::string folder)> announceWorkspace;
    std::function<base::Future<std::vector<InstallableSkill>>()> bundledSkills;
    // Lets the coding agent work in the folder without asking.
    std::function<void(const std::string& folder)> trustWorkspace;
    std::function<void(const std::string& line)> print;
    std::chrono::milliseconds settleDelay = kSettleDelay;
  };

  explicit GenerationLauncher(Wiring wiring);

  // The home session's id once the prompt was handed to the agent; failures are printed and
  // passed on.
  base::Future<std::string> launch(std::string prompt, std::shared_ptr<agents::AgentInterface> agent,
                                   std::vector<agents::AttachmentRef> attachments = {},
                                   std::optional<std::string> sessionId = std::nullopt);

 private:
  base::Future<std::string> prepareAndSend_(std::string prompt, std::shared_ptr<agents::AgentInterface> agent,
                                            std::vector<agents::AttachmentRef> attachments, std::string id);
  base::Future<void> seedSkills_(std::string folder);
  base::Future<void> send_(const std::shared_ptr<agents::AgentInterface>& agent, const std::string& prompt,
                           const std::vector<agents::AttachmentRef>& attachments, const std::string& folder);
  void log_(const std::string& line) const;

  Wiring wiring_;
  std::shared_ptr<agents::AgentInterface> serving_;
};

// The prompt as a launch logs it: its first 80 characters and "…" when longer.
std::string launchPromptExcerpt(const std::string& prompt);

}  // namespace tovik::editor
