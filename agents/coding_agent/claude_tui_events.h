#pragma once

#include <string>
#include <variant>

#include "agents/coding_agent/claude_agent_events.h"
#include "agents/coding_agent/screen_dialogs.h"
#include "agents/coding_agent/screen_pickers.h"

namespace tovik::agents {

// What the agent's screen says, on its edges.
struct ClaudeWorkingEvent {};
struct ClaudeIdleEvent {};
struct ClaudeAnswerEvent {
  std::string text;
  // The screen was busy when the text was read.
  bool working = false;
};
// A menu stood still for 150 ms, or a shown menu's selection moved.
struct ClaudeQuestionPendingEvent {
  ScreenPicker picker;
};
struct ClaudeQuestionGoneEvent {};
// A boxed dialog stood still for 150 ms, or a shown one's selection moved; menus under it are not
// reported.
struct ClaudeDialogEvent {
  BoxedDialog dialog;
};
struct ClaudeDialogGoneEvent {};
struct ClaudePermissionModeEvent {
  std::string mode;
};
// The review screen of a question form came up (once per appearance).
struct ClaudeSubmitPromptEvent {};

using ClaudeTuiEvent =
    std::variant<ClaudeWorkingEvent, ClaudeIdleEvent, ClaudeStatusEvent, ClaudeAnswerEvent, ClaudeQuestionPendingEvent,
                 ClaudeQuestionGoneEvent, ClaudeDialogEvent, ClaudeDialogGoneEvent, ClaudePermissionModeEvent,
                 ClaudeSubmitPromptEvent>;

// The screen shows work again after a turn was taken to have ended on idle: its working edge or a
// status line reopens that turn.
inline bool reopensIdleEndedTurn(const ClaudeTuiEvent& event) {
  return std::holds_alternative<ClaudeWorkingEvent>(event) || std::holds_alternative<ClaudeStatusEvent>(event);
}

}  // namespace tovik::agents
