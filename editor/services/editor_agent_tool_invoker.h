#pragma once

// How the in-process agents call tools: the preview's picture, every "tovik_" tool through the
// agent tool service, and six host tools of its own on the agent's working folder (a shell
// command only once the person allowed it). Host tools
// answer their failures as error results; the capture's and the tool service's failures reach
// the caller.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "agents/interface/agent_state_records.h"
#include "base/async/future.h"
#include "base/json/json_fwd.h"
#include "editor/services/host_shell_tool.h"

namespace tovik::editor {

enum class ShellPermission { allowed, declined, unasked };

class EditorAgentToolInvoker {
 public:
  using Png = std::vector<std::uint8_t>;
  struct Functions {
    std::function<base::Future<std::optional<Png>>(double pixelRatio)> capturePreview;
    std::function<base::Future<std::optional<base::Json>>(const std::string& name, const base::Json& args)>
        callTool;
    // The agent's working folder: the open project, else the home conversation's folder.
    std::function<std::optional<std::string>()> projectRoot;
    // Where a captured picture goes; a temporary file unless replaced.
    std::function<std::string(const Png& bytes)> writePng;
    // Whether the person lets run_shell run this command in this folder; without it no command runs.
    std::function<base::Future<ShellPermission>(const std::string& folder, const std::string& command)>
        allowShell;
  };

  explicit EditorAgentToolInvoker(Functions functions, ShellToolLimits shellLimits = {});

  base::Future<agents::AgentToolInvocationResult> invoke(std::string name, base::Json args) const;

  // "tovik_preview_<ms since the epoch>.png" in the temporary folder.
  static std::string defaultWritePng(const Png& bytes);

 private:
  Functions functions_;
  ShellToolLimits shellLimits_;
};

// The text and error flag of an agent tool result: its text items joined as they are, an image
// item as "[image <type>]".
agents::AgentToolInvocationResult flattenToolResult(const base::Json& result);

}  // namespace tovik::editor
