#pragma once

#include <memory>

#include "agents/interface/agent_message_block.h"
#include "base/async/future.h"
#include "project/design/tovik_colors.h"
#include "quillon/views/view.h"

namespace tovik::agent_chat {

// A tool call's details over the chat: its full name, its input as JSON and, once it answered,
// its result (picture and text) or its error. Closes on a click beside it or Escape.
base::Future<void> showToolCallDialog(quillon::BuildContext& context,
                                      std::shared_ptr<const agents::AgentToolUseBlock> call);

// The dialog's content, for the chip's dialog and the tests.
quillon::ViewRef toolCallDetails(const agents::AgentToolUseBlock& call, const project::TovikColors& colors);

inline constexpr double kToolDialogMaxWidth = 560;
inline constexpr double kToolDialogMaxHeight = 600;

}  // namespace tovik::agent_chat
