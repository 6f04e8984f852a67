#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "agents/interface/agent_status_data.h"
#include "base/async/stream_controller.h"
#include "base/loop/timer.h"

namespace tovik::agents {

enum class ClaudeActivity { idle, sending, thinking, retrying };

std::string_view claudeActivityName(ClaudeActivity activity);

struct ClaudeActivityState {
  ClaudeActivity activity = ClaudeActivity::idle;
  std::optional<std::string> label;
  std::optional<AgentStatusData> status;

  bool operator==(const ClaudeActivityState&) const = default;
};

// What the coding agent is doing during a turn, and when the turn is over: an idle screen counts
// only once it has stayed idle for the confirmation delay, after work was seen, with no question
// open.
class ClaudeActivityCubit {
 public:
  explicit ClaudeActivityCubit(std::chrono::milliseconds idleConfirmation = std::chrono::milliseconds(1200))
      : idleConfirmation_(idleConfirmation) {}

  const ClaudeActivityState& state() const { return state_; }
  base::Stream<ClaudeActivityState> states() const { return states_.stream(); }

  void beginTurn();
  void onWorking();
  void onStatus(const AgentStatusData& status);
  void onIdle();
  void questionPending();
  void clearQuestion();
  void endTurnNow();
  void close();

 private:
  void emit_(ClaudeActivityState state);
  bool busy_() const;
  void confirmIdle_();

  std::chrono::milliseconds idleConfirmation_;
  ClaudeActivityState state_;
  base::StreamController<ClaudeActivityState> states_;
  base::Timer idleTimer_;
  bool workSeen_ = false;
  bool questionOpen_ = false;
};

}  // namespace tovik::agents
