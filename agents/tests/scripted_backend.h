/*
 * Implements the agent interface with state that a test sets by hand and calls that are mostly
 * just written to a journal. The test grows the conversation directly or through the streamer,
 * whose callback publishes a snapshot; phase and status have setters of the same kind. Each of
 * these stores the new value before sending the event, so a getter called by a listener agrees
 * with what the listener received. Several instances may write to one journal, which then shows
 * the order of calls across them.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "agents/interface/agent_interface.h"
#include "agents/interface/agent_message_streamer.h"
#include "base/async/stream_controller.h"

namespace tovik::agents::testing {

// A back end whose conversation the test writes. It keeps every default it can and records what
// it was asked, in one journal shared by the back ends of a test.
class ScriptedBackend : public AgentInterface {
 public:
  // The journal is kept by reference and has to outlive this object.
  ScriptedBackend(std::string id, std::vector<std::string>& journal, bool hidden = false)
      : id_(std::move(id)), hidden_(hidden), journal_(journal) {}

  std::string toString() const override { return "ScriptedBackend(" + id_ + ")"; }
  std::string backendId() const override { return id_; }
  bool isHidden() const override { return hidden_; }
  base::Future<void> initialize() override {
    note("initialize");
    // The call is noted before it fails, so the journal shows the attempt. The exception leaves
    // the call itself, not the returned future; dispose behaves the same way.
    if (failInitialize) throw std::runtime_error(id_ + " did not start");
    return base::makeReadyFuture();
  }
  base::Future<void> dispose() override {
    note("dispose");
    if (failDispose) throw std::runtime_error(id_ + " did not stop");
    return base::makeReadyFuture();
  }
  base::Future<void> prepareWorkspace(const std::string& directory) override {
    note("prepare " + directory);
    return base::makeReadyFuture();
  }

  AgentModelStatus modelStatus() const override { return status_; }
  base::Stream<AgentModelStatus> modelStatusStream() const override { return statusEvents.stream(); }
  std::optional<std::string> currentPhase() const override { return phase_; }
  base::Stream<std::optional<std::string>> currentPhaseStream() const override {
    return phaseEvents.stream();
  }
  bool usesInlineDiscovery() const override { return false; }
  bool canResumeHomeSession() const override { return true; }
  AgentMessageList messages() const override { return snapshot_; }
  base::Stream<AgentMessageList> messagesStream() const override { return messageEvents.stream(); }
  base::Stream<AgentLogEntryPtr> logStream() const override { return logEvents.stream(); }
  std::optional<std::string> activeSessionId() const override { return std::nullopt; }
  // Limits and billing are public members that the test assigns; a change to them sends no event.
  AgentLimitsPtr limitsSnapshot() const override { return limits; }
  AgentBillingPtr billingSnapshot() const override { return billing; }
  base::Stream<std::string> permissionModeStream() const override { return modeEvents.stream(); }

  base::Future<void> sendMessage(const std::string& text,
                                 const std::optional<AgentMessageContext>& context) override {
    // Records whether a context came along, not what it held: for id a and text hi the entry is
    // "a: send hi with context".
    note("send " + text + (context ? " with context" : ""));
    return base::makeReadyFuture();
  }
  base::Future<void> cancelMessage() override { return base::makeReadyFuture(); }
  base::Future<void> newSession() override { return base::makeReadyFuture(); }
  base::Future<void> switchSession(const std::string&) override { return base::makeReadyFuture(); }
  base::Future<void> approvePlan() override { return base::makeReadyFuture(); }
  base::Future<void> refinePlan(const std::string&) override { return base::makeReadyFuture(); }
  bool showProjectConsent(const AgentProjectConsent&) override { return false; }
  void lockProjectConsent(const std::string&, bool) override {}
  void setSelectedModel(const std::string& model) override { note("model " + model); }
  void setDiscoveryWorkingDir(std::optional<std::string> directory) override {
    // An unset directory and an empty one leave the same entry.
    note("discovery " + directory.value_or(""));
  }
  void setProjectPathStream(base::Stream<std::optional<std::string>>) override {
    note("project path stream");
  }
  void setToolInvoker(AgentToolInvoker) override { note("tool invoker"); }

  // The conversation the test grows; publish sends a fresh snapshot.
  void publish() {
    snapshot_ = shareList(conversation);
    messageEvents.add(snapshot_);
  }
  void setPhase(std::optional<std::string> phase) {
    phase_ = std::move(phase);
    phaseEvents.add(phase_);
  }
  void setStatus(AgentModelStatus status) {
    status_ = status;
    statusEvents.add(status);
  }

  std::vector<AgentChatMessagePtr> conversation;
  // Must stay below conversation, which it takes at construction, since members are initialized in
  // the order they are declared. The callback captures this and uses members declared further
  // down, so it must not run before construction ends, and the object must stay at its address.
  AgentMessageStreamer streamer{conversation, [this] { publish(); }};
  AgentLimitsPtr limits;
  AgentBillingPtr billing;
  bool failInitialize = false;
  bool failDispose = false;
  base::StreamController<AgentMessageList> messageEvents{base::StreamDelivery::asynchronous};
  base::StreamController<std::optional<std::string>> phaseEvents{base::StreamDelivery::asynchronous};
  base::StreamController<AgentModelStatus> statusEvents{base::StreamDelivery::asynchronous};
  base::StreamController<AgentLogEntryPtr> logEvents{base::StreamDelivery::asynchronous};
  base::StreamController<std::string> modeEvents{base::StreamDelivery::asynchronous};

 private:
  void note(const std::string& what) { journal_.push_back(id_ + ": " + what); }

  std::string id_;
  bool hidden_;
  std::vector<std::string>& journal_;
  // Starts as an empty list so that messages() has a list to return before the first publish.
  AgentMessageList snapshot_ = emptyList<AgentChatMessagePtr>();
  std::optional<std::string> phase_;
  AgentModelStatus status_ = AgentModelStatus::notLoaded;
};

}  // namespace tovik::agents::testing
