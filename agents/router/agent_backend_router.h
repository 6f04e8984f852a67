#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "agents/interface/agent_interface.h"
#include "base/async/stream_controller.h"
#include "base/async/stream_subscription.h"

namespace tovik::agents {

// An agent that owns several back ends and forwards everything to the one the user picked.
// Its ten streams stay the same objects across switches: a switch rebinds them to the new back
// end and re-emits that back end's state. Events reach the router's listeners in a later
// microtask than the back end's own listeners.
class AgentBackendRouter final : public AgentInterface {
 public:
  // Back ends by id, in routing order (of backendIds, initialisation and disposal).
  using Backends = std::vector<std::pair<std::string, std::shared_ptr<AgentInterface>>>;

  // Throws std::invalid_argument "Unknown active backend id: <id>".
  AgentBackendRouter(Backends backends, std::string activeBackendId);
  ~AgentBackendRouter() override;

  const Backends& backends() const { return backends_; }
  std::vector<std::string> backendIds() const;
  const std::string& activeBackendId() const { return activeBackendId_; }
  // Switches the active back end; the same id does nothing. Throws std::invalid_argument
  // "Unknown backend id: <id>" and then changes nothing.
  void setBackend(const std::string& id);

  std::string toString() const override { return "AgentBackendRouter"; }
  base::Future<void> initialize() override;

  std::string backendId() const override { return activeBackendId_; }
  bool isHidden() const override { return false; }
  AgentModelStatus modelStatus() const override { return active_().modelStatus(); }
  base::Stream<AgentModelStatus> modelStatusStream() const override { return modelStatus_.stream(); }
  std::optional<std::string> currentPhase() const override { return active_().currentPhase(); }
  base::Stream<std::optional<std::string>> currentPhaseStream() const override { return phase_.stream(); }
  SharedList<std::string> availableModels() const override { return active_().availableModels(); }
  std::string selectedModel() const override { return active_().selectedModel(); }
  void setSelectedModel(const std::string& model) override { active_().setSelectedModel(model); }
  std::optional<std::string> respondingModel() const override { return active_().respondingModel(); }
  std::string permissionMode() const override { return active_().permissionMode(); }
  void setPermissionMode(const std::string& mode) override { active_().setPermissionMode(mode); }
  SharedList<std::string> availablePermissionModes() const override {
    return active_().availablePermissionModes();
  }
  // The active back end's own stream at the moment of the call; it is not rebound.
  base::Stream<std::string> permissionModeStream() const override { return active_().permissionModeStream(); }
  bool spendsPlatformCredits() const override { return active_().spendsPlatformCredits(); }
  std::optional<std::string> setupDocsUrl() const override { return active_().setupDocsUrl(); }
  std::shared_ptr<ClaudeTerminalSession> terminalSession() const override {
    return active_().terminalSession();
  }
  bool usesInlineDiscovery() const override { return active_().usesInlineDiscovery(); }
  bool canResumeHomeSession() const override { return active_().canResumeHomeSession(); }

  AgentMessageList messages() const override { return active_().messages(); }
  base::Stream<AgentMessageList> messagesStream() const override { return messages_.stream(); }
  base::Stream<AgentLogEntryPtr> logStream() const override { return log_.stream(); }
  SharedList<AgentChatSession> sessions() const override { return active_().sessions(); }
  base::Stream<SharedList<AgentChatSession>> sessionsStream() const override { return sessions_.stream(); }
  std::optional<std::string> activeSessionId() const override { return active_().activeSessionId(); }
  AgentLimitsPtr limitsSnapshot() const override { return active_().limitsSnapshot(); }
  base::Stream<AgentLimitsPtr> limitsStream() const override { return limits_.stream(); }
  AgentBillingPtr billingSnapshot() const override { return active_().billingSnapshot(); }
  base::Stream<AgentBillingPtr> billingStream() const override { return billing_.stream(); }
  SharedList<std::string> availableSlashCommands() const override {
    return active_().availableSlashCommands();
  }
  base::Stream<SharedList<std::string>> availableSlashCommandsStream() const override {
    return slashCommands_.stream();
  }
  base::Stream<AgentPermissionRequestPtr> permissionRequestStream() const override {
    return permissionRequests_.stream();
  }
  SharedList<AgentSubagentStatus> subagents() const override { return active_().subagents(); }
  base::Stream<SharedList<AgentSubagentStatus>> subagentsStream() const override {
    return subagents_.stream();
  }

  base::Future<void> ensureRunning() override { return active_().ensureRunning(); }
  // Disposes every back end and closes every stream even when one back end fails; the first
  // failure is raised afterwards.
  base::Future<void> dispose() override;
  base::Future<void> sendMessage(const std::string& text,
                                 const std::optional<AgentMessageContext>& context = std::nullopt) override {
    return active_().sendMessage(text, context);
  }
  base::Future<void> sendSystemTurn(const std::string& text,
                                    const std::optional<std::string>& note) override {
    return active_().sendSystemTurn(text, note);
  }
  base::Future<void> cancelMessage() override { return active_().cancelMessage(); }
  base::Future<void> sendSlashCommand(const std::string& command) override {
    return active_().sendSlashCommand(command);
  }
  base::Future<AgentAnalysisResult> analyzeCurrentFile() override { return active_().analyzeCurrentFile(); }
  void logUiAction(const std::string& category, const std::string& message) override {
    active_().logUiAction(category, message);
  }

  base::Future<void> newSession() override { return active_().newSession(); }
  base::Future<void> switchSession(const std::string& id) override { return active_().switchSession(id); }
  base::Future<void> renameSession(const std::string& id, const std::string& title) override {
    return active_().renameSession(id, title);
  }
  base::Future<void> archiveSession(const std::string& id) override { return active_().archiveSession(id); }
  base::Future<void> unarchiveSession(const std::string& id) override {
    return active_().unarchiveSession(id);
  }
  base::Future<void> deleteSession(const std::string& id) override { return active_().deleteSession(id); }
  base::Future<void> resumeHomeSession(std::string id) override {
    return active_().resumeHomeSession(std::move(id));
  }

  bool showQuestion(const std::vector<AskQuestion>& questions) override {
    return active_().showQuestion(questions);
  }
  base::Future<void> answerQuestion(int step, const std::string& answer) override {
    return active_().answerQuestion(step, answer);
  }
  base::Future<void> answerQuestions(const std::vector<std::string>& answers) override {
    return active_().answerQuestions(answers);
  }
  base::Future<void> toggleQuestionTick(int step, const std::string& option) override {
    return active_().toggleQuestionTick(step, option);
  }
  base::Future<void> answerPickerOption(const std::string& option) override {
    return active_().answerPickerOption(option);
  }
  base::Future<void> answerPickerText(const std::string& text) override {
    return active_().answerPickerText(text);
  }
  base::Future<void> answerPickerMultiSelect(const std::vector<std::string>& options) override {
    return active_().answerPickerMultiSelect(options);
  }

  base::Future<void> approvePlan() override { return active_().approvePlan(); }
  base::Future<void> refinePlan(const std::string& feedback) override {
    return active_().refinePlan(feedback);
  }
  bool showProjectConsent(const AgentProjectConsent& consent) override;
  void lockProjectConsent(const std::string& id, bool approved) override {
    active_().lockProjectConsent(id, approved);
  }

  void respondToPermission(const std::string& id, const std::string& decision) override {
    active_().respondToPermission(id, decision);
  }
  void approveToolForSession(const std::string& tool) override { active_().approveToolForSession(tool); }
  base::Future<void> approveToolAlways(const std::string& tool) override {
    return active_().approveToolAlways(tool);
  }

  // Every back end prepares the folder, one after the other.
  base::Future<void> prepareWorkspace(const std::string& directory) override;
  base::Future<bool> adoptWorkingDir(const std::string& directory) override {
    return active_().adoptWorkingDir(directory);
  }
  base::Future<bool> beginProjectHandoff(const std::string& path) override {
    return active_().beginProjectHandoff(path);
  }

  // Every back end gets these, so that a later switch finds them in place.
  void setContentProvider(std::shared_ptr<EditorContentProvider> provider) override;
  void setToolInvoker(AgentToolInvoker invoker) override;
  void setToolDefinitionsProvider(AgentToolDefinitionsProvider provider) override;
  void setPlatformTokenProvider(PlatformTokenProvider provider) override;
  void setMcpConfigProvider(McpConfigProvider provider) override;
  void setProjectPathStream(base::Stream<std::optional<std::string>> stream) override;
  // Only the active back end works in the scratch folder.
  void setDiscoveryWorkingDir(std::optional<std::string> directory) override {
    active_().setDiscoveryWorkingDir(std::move(directory));
  }

 private:
  AgentInterface& active_() const;
  AgentInterface* find_(const std::string& id) const;
  void bind_();
  void unbind_();
  void reEmit_();
  void closeControllers_();

  const Backends backends_;
  std::string activeBackendId_;
  base::StreamController<AgentMessageList> messages_{base::StreamDelivery::asynchronous};
  base::StreamController<std::optional<std::string>> phase_{base::StreamDelivery::asynchronous};
  base::StreamController<AgentModelStatus> modelStatus_{base::StreamDelivery::asynchronous};
  base::StreamController<AgentLogEntryPtr> log_{base::StreamDelivery::asynchronous};
  base::StreamController<SharedList<AgentChatSession>> sessions_{base::StreamDelivery::asynchronous};
  base::StreamController<AgentLimitsPtr> limits_{base::StreamDelivery::asynchronous};
  base::StreamController<AgentBillingPtr> billing_{base::StreamDelivery::asynchronous};
  base::StreamController<SharedList<std::string>> slashCommands_{base::StreamDelivery::asynchronous};
  base::StreamController<AgentPermissionRequestPtr> permissionRequests_{base::StreamDelivery::asynchronous};
  base::StreamController<SharedList<AgentSubagentStatus>> subagents_{base::StreamDelivery::asynchronous};
  std::vector<base::StreamSubscription> subscriptions_;
};

}  // namespace tovik::agents
