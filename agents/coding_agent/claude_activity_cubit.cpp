/*
 * Turns reports about the agent into one activity state, published only when it differs from the
 * last. Two flags and a timer decide when a turn ends: work has to be seen first, then an idle
 * report starts the delay, and a work, status or question report that comes before it runs out
 * cancels it.
 */
#include "agents/coding_agent/claude_activity_cubit.h"

namespace tovik::agents {

std::string_view claudeActivityName(ClaudeActivity activity) {
  switch (activity) {
    case ClaudeActivity::idle: return "idle";
    case ClaudeActivity::sending: return "sending";
    case ClaudeActivity::thinking: return "thinking";
    case ClaudeActivity::retrying: return "retrying";
  }
  return "idle";
}

void ClaudeActivityCubit::emit_(ClaudeActivityState state) {
  if (states_.isClosed() || state == state_) return;
  state_ = std::move(state);
  states_.add(state_);
}

bool ClaudeActivityCubit::busy_() const {
  return state_.activity == ClaudeActivity::thinking || state_.activity == ClaudeActivity::retrying;
}

void ClaudeActivityCubit::beginTurn() {
  idleTimer_.cancel();
  // A screen still idle from before the send must not end the new turn, so onIdle is ignored until
  // work is reported.
  workSeen_ = false;
  questionOpen_ = false;
  emit_({ClaudeActivity::sending, "Sending…", std::nullopt});
}

void ClaudeActivityCubit::onWorking() {
  idleTimer_.cancel();
  workSeen_ = true;
  if (!busy_()) emit_({ClaudeActivity::thinking, std::nullopt, std::nullopt});
}

void ClaudeActivityCubit::onStatus(const AgentStatusData& status) {
  idleTimer_.cancel();
  workSeen_ = true;
  emit_({status.isRetry ? ClaudeActivity::retrying : ClaudeActivity::thinking, std::nullopt, status});
}

void ClaudeActivityCubit::onIdle() {
  // Repeated idle reports leave a running timer alone: with a 1200 ms delay, reports at 0 and 500
  // ms still confirm at 1200, not 1700.
  if (!workSeen_ || questionOpen_ || idleTimer_.isActive()) return;
  idleTimer_ = base::Timer(idleConfirmation_, [this] { confirmIdle_(); });
}

void ClaudeActivityCubit::confirmIdle_() {
  idleTimer_.cancel();
  if (questionOpen_) return;
  workSeen_ = false;
  emit_({ClaudeActivity::idle, std::nullopt, std::nullopt});
}

void ClaudeActivityCubit::questionPending() {
  idleTimer_.cancel();
  questionOpen_ = true;
  // Counts as work, so that once the question is cleared the next idle report can end the turn.
  workSeen_ = true;
  if (!busy_()) emit_({ClaudeActivity::thinking, std::nullopt, std::nullopt});
}

void ClaudeActivityCubit::clearQuestion() { questionOpen_ = false; }

void ClaudeActivityCubit::endTurnNow() {
  idleTimer_.cancel();
  workSeen_ = false;
  questionOpen_ = false;
  if (state_.activity != ClaudeActivity::idle) emit_({ClaudeActivity::idle, std::nullopt, std::nullopt});
}

void ClaudeActivityCubit::close() {
  idleTimer_.cancel();
  states_.close();
}

}  // namespace tovik::agents
