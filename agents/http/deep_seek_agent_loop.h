#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "agents/interface/cancel_token.h"
#include "agents/http/chat_message.h"
#include "agents/http/deep_seek_event_stream.h"
#include "agents/http/loop_event.h"
#include "agents/interface/ask_question.h"
#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::agents {

// One user turn against a model that calls tools: completion, tool calls, their results, and
// again, until the model answers without tools or the step ceiling is reached. It knows nothing
// of HTTP; completions and tools come from the functions it is given. Build one per turn and keep
// it alive until the turn's future completes.
// survives-wait(this): each turn keeps its loop in its own frame and waits there for the turn to end.
class DeepSeekAgentLoop {
 public:
  // The messages are the source's own: a long history is moved into the request, not copied.
  using CompletionSource = std::function<std::unique_ptr<DeepSeekEventStream>(
      base::Json messages, const base::Json& tools, bool reasoning)>;
  // The same given the history itself, for a source that keeps its messages' wire form.
  using HistoryCompletionSource = std::function<std::unique_ptr<DeepSeekEventStream>(
      const std::vector<ChatMessage>& history, const base::Json& tools, bool reasoning)>;
  using ToolExecutor =
      std::function<base::Future<ToolOutcome>(const std::string& name, const std::string& arguments)>;
  using AskUserGate = std::function<base::Future<std::vector<std::string>>(const std::vector<AskQuestion>&)>;
  using Listener = std::function<void(const LoopEvent&)>;

  struct Setup {
    bool autoEscalate = true;
    // The conversation; the turn appends to this very list.
    std::shared_ptr<std::vector<ChatMessage>> history;
    int stepCeiling = 50;
    CompletionSource completions;
    // Taken before `completions` when set.
    HistoryCompletionSource historyCompletions;
    // Function-tool definitions sent with every completion.
    std::shared_ptr<const base::Json> tools;
    ToolExecutor executor;
    // Without one, a question call runs as any other tool.
    AskUserGate askUserGate;
    bool reasoningEnabled = false;
  };

  static constexpr std::chrono::seconds kToolTimeout{60};

  explicit DeepSeekAgentLoop(Setup setup);

  // Runs the turn, telling `listener` each event. Completes after LoopDone, or early after `stop`;
  // fails with the error of a completion or of the gate.
  base::Future<void> runTurn(std::string userText, Listener listener);
  // The turn ends before the next event it would tell, a running tool left to itself; what joined
  // the history stays.
  void stop() {
    stopped_ = true;
    stop_->cancel();
  }

 private:
  enum class StepKind { plan, toolChain };

  bool tell(const LoopEvent& event);
  bool reasoningFor(StepKind kind, int failureStreak) const;
  bool lastIsToolMessage() const;
  base::Future<ToolOutcome> execute(const ToolCall& call);
  base::Future<bool> askTheUser(const std::vector<ToolCall>& calls);

  Setup setup_;
  Listener listener_;
  bool stopped_ = false;
  std::shared_ptr<CancelToken> stop_ = std::make_shared<CancelToken>();
};

// Text longer than 24,000 characters (UTF-16 units, never splitting a pair) is cut there with a
// note of its full length.
std::string truncateToolResult(const std::string& text);

}  // namespace tovik::agents
