#pragma once

// The functions through which tools reach the editor. The component that binds a handler owns
// it and clears the slot when it goes; a tool reads its slot when it runs, so an empty slot
// gives that tool's "not available" answer at its next call.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::agents {
struct AskQuestion;
}

namespace tovik::agent_tools {

// An operation and its arguments in, a map out (or nothing when no editor or project answered).
using ToolOperationHandler =
    std::function<base::Future<std::optional<base::Json>>(const std::string& op, const base::Json& args)>;
using ToolQueryHandler = std::function<base::Future<std::optional<base::Json>>()>;
// Shows the questions to the person; true when they were shown.
using AskUserHandler = std::function<bool(const std::vector<agents::AskQuestion>& questions)>;

struct ToolHandlerSlots {
  ToolOperationHandler projectControlHandler;
  ToolOperationHandler gitControlHandler;
  ToolOperationHandler brandKitControlHandler;
  ToolQueryHandler tokensHandler;
  AskUserHandler askUserHandler;
  // The agents' browser session; answers nothing while no page is open.
  ToolOperationHandler browserControlHandler;
};

}  // namespace tovik::agent_tools
