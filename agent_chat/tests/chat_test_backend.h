/*
 * Turns the chat's commands into plain text lines a test can compare, and answers the chat's
 * queries from public fields the test sets. A command builds its line and hands it to noted(),
 * which appends it to the vector behind calls and returns a future. The two sides are not linked:
 * a recorded session switch or mode change leaves activeSession and mode as they were, so a test
 * that needs the new state sets the field itself.
 */
#pragma once

#include <string>
#include <vector>

#include "agents/coding_agent/claude_terminal_session.h"
#include "agents/tests/scripted_backend.h"

namespace tovik::agent_chat::testing {

// The scripted back end with the calls the chat makes written into the journal, and a session
// list the test sets.
class ChatTestBackend : public agents::testing::ScriptedBackend {
 public:
  using ScriptedBackend::ScriptedBackend;
  base::Future<void> cancelMessage() override { return noted("cancel"); }
  base::Future<void> newSession() override { return noted("new session"); }
  base::Future<void> switchSession(const std::string& id) override { return noted("switch " + id); }
  base::Future<void> archiveSession(const std::string& id) override { return noted("archive " + id); }
  base::Future<void> renameSession(const std::string& id, const std::string& title) override {
    return noted("rename " + id + " " + title);
  }
  base::Future<void> deleteSession(const std::string& id) override { return noted("delete " + id); }
  base::Future<void> sendSlashCommand(const std::string& text) override { return noted("slash " + text); }
  base::Future<void> answerPickerOption(const std::string& option) override {
    return noted("pick " + option);
  }
  base::Future<void> answerPickerText(const std::string& text) override { return noted("text " + text); }
  // The choices share one line: {"a", "b"} is recorded as "multi a|b", and an empty list as "multi
  // " with its trailing space.
  base::Future<void> answerPickerMultiSelect(const std::vector<std::string>& options) override {
    return noted("multi " + joined(options));
  }
  base::Future<void> answerQuestions(const std::vector<std::string>& answers) override {
    return noted("answers " + joined(answers));
  }
  // The step is written as received, with no shift: step 2 answered "Red" gives "step 2 Red".
  base::Future<void> answerQuestion(int step, const std::string& answer) override {
    return noted("step " + std::to_string(step) + " " + answer);
  }
  base::Future<void> toggleQuestionTick(int step, const std::string& value) override {
    return noted("tick " + std::to_string(step) + " " + value);
  }
  base::Future<void> approvePlan() override { return noted("approve plan"); }
  base::Future<void> refinePlan(const std::string& text) override { return noted("refine " + text); }
  // The interface returns nothing here, so the future from noted() is dropped on purpose.
  void setPermissionMode(const std::string& mode) override { (void)noted("mode " + mode); }
  void respondToPermission(const std::string& id, const std::string& decision) override {
    (void)noted("permission " + id + " " + decision);
  }
  // Off unless logUi is set, because tests compare the whole calls vector and these lines would
  // add entries to it.
  void logUiAction(const std::string& category, const std::string& line) override {
    if (logUi) (void)noted("log " + category + " " + line);
  }
  agents::SharedList<agents::AgentChatSession> sessions() const override {
    return agents::shareList(sessionList);
  }
  std::optional<std::string> activeSessionId() const override { return activeSession; }
  bool spendsPlatformCredits() const override { return spends; }
  std::shared_ptr<agents::ClaudeTerminalSession> terminalSession() const override { return terminal; }
  agents::SharedList<std::string> availableModels() const override { return agents::shareList(modelList); }
  std::string selectedModel() const override { return model; }
  std::optional<std::string> respondingModel() const override { return responding; }
  agents::SharedList<std::string> availablePermissionModes() const override {
    return agents::shareList(modeList);
  }
  std::string permissionMode() const override { return mode; }
  base::Stream<agents::SharedList<std::string>> availableSlashCommandsStream() const override {
    return commandEvents.stream();
  }
  // The controller is created with asynchronous delivery, so do not count on listeners having the
  // names when this returns.
  void offerCommands(std::vector<std::string> names) {
    commandEvents.add(agents::shareList(std::move(names)));
  }

  std::vector<agents::AgentChatSession> sessionList;
  std::vector<std::string> modelList{"default"};
  std::string model = "default";
  std::optional<std::string> responding;
  std::vector<std::string> modeList;
  std::string mode = "bypassPermissions";
  std::optional<std::string> activeSession;
  bool spends = false;
  bool logUi = false;
  std::shared_ptr<agents::ClaudeTerminalSession> terminal;
  // Not owned, and null records nothing. The vector must outlive the last command sent to this
  // back end.
  std::vector<std::string>* calls = nullptr;
  base::StreamController<agents::SharedList<std::string>> commandEvents{base::StreamDelivery::asynchronous};

 private:
  base::Future<void> noted(const std::string& what) {
    if (calls) calls->push_back(what);
    return base::makeReadyFuture();
  }
  // The separator depends on the text gathered so far, not on the position: {"a", "", "b"} gives
  // "a||b", while an empty part at the front leaves no mark.
  static std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "|") + part;
    return text;
  }
};

}  // namespace tovik::agent_chat::testing
