/*
 * Routes an agent's tool call by its name and answers with text and an error flag. Captures, the
 * disabled python tool and names starting with "tovik_" are settled first and need no working
 * folder; what remains goes to the host tools, which do. Shell commands wait for the person's
 * permission before they run. Each call works on its own copies of the functions and limits, so it
 * does not depend on the invoker while it waits.
 */
#include "editor/services/editor_agent_tool_invoker.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "agent_tools/mcp/project_files.h"
#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "editor/services/host_file_tools.h"
#include "editor/services/host_tool_paths.h"

namespace tovik::editor {
namespace {

using agents::AgentToolInvocationResult;

// An empty TMPDIR counts as unset; otherwise the picture's path would start at the filesystem
// root.
std::string capturedPictureFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}

}  // namespace

// Items join without a separator: text "a", an image without a type and text "b" give "a[image
// image/png]b". Items of another type, or text items without a string, add nothing.
AgentToolInvocationResult flattenToolResult(const base::Json& result) {
  AgentToolInvocationResult answer;
  // The flag is read before the content is checked, so an error result without a content array
  // still arrives as an error, with empty text. A flag that is no boolean counts as false.
  answer.isError = result.is_object() && result.contains("isError") && result["isError"].is_boolean() &&
                   result["isError"].get<bool>();
  if (!result.is_object() || !result.contains("content") || !result["content"].is_array()) return answer;
  for (const base::Json& item : result["content"]) {
    if (!item.is_object()) continue;
    const std::string type =
        item.contains("type") && item["type"].is_string() ? item["type"].get<std::string>() : "";
    if (type == "text" && item.contains("text") && item["text"].is_string()) {
      answer.text += item["text"].get<std::string>();
    } else if (type == "image") {
      const bool typed = item.contains("mimeType") && item["mimeType"].is_string();
      answer.text +=
          "[image " + (typed ? item["mimeType"].get<std::string>() : std::string("image/png")) + "]";
    }
  }
  return answer;
}

EditorAgentToolInvoker::EditorAgentToolInvoker(Functions functions, ShellToolLimits shellLimits)
    : functions_(std::move(functions)), shellLimits_(shellLimits) {
  // A capture calls writePng without testing it, so it must be set from here on. The other
  // functions may stay empty and are tested where they are used.
  if (!functions_.writePng) functions_.writePng = defaultWritePng;
}

std::string EditorAgentToolInvoker::defaultWritePng(const Png& bytes) {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  const std::string path = capturedPictureFolder() + "/tovik_preview_" + std::to_string(now.count()) + ".png";
  base::writeFileAtomically(path,
                            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return path;
}

namespace {

using ToolShellAsk = decltype(EditorAgentToolInvoker::Functions::allowShell);

// Parameters are taken by value so that the coroutine owns them across its awaits. Exceptions from
// the tools end here as error results.
base::Future<AgentToolInvocationResult> runHostToolOnCopies(ToolShellAsk allowShell, ShellToolLimits limits,
                                                            std::string root, std::string name,
                                                            base::Json args) {
  std::optional<std::string> failure;
  try {
    if (name == "read_file") co_return readFileHostTool(root, args);
    if (name == "edit_file") co_return editFileHostTool(root, args);
    // Both names write a file; "run_artifact" executes nothing here.
    if (name == "write_file" || name == "run_artifact") co_return writeFileHostTool(root, args);
    if (name == "list_directory") co_return listDirectoryHostTool(root, args);
    if (name == "run_shell") {
      // A missing command, or one that is no string, becomes "" and still goes through the
      // question below.
      const std::string command =
          args.contains("command") && args["command"].is_string() ? args["command"].get<std::string>() : "";
      // Without an allowShell function the answer is unasked, which refuses the command just as a
      // question that could not be put does.
      base::Future<ShellPermission> asked =
          allowShell ? allowShell(root, command) : base::makeReadyFuture(ShellPermission::unasked);
      const ShellPermission permission = co_await asked;
      if (permission == ShellPermission::declined)
        co_return AgentToolInvocationResult{
            "run_shell: the person declined to run this command. Do not run it again unless they ask for it.",
            true};
      if (permission == ShellPermission::unasked)
        co_return AgentToolInvocationResult{
            "run_shell: the person could not be asked to allow this command (another card waits for their "
            "answer), so it did not run.",
            true};
      // Only an allowed command gets this far, since the other two answers have returned above.
      // Awaiting inside the try keeps a failure while it runs within the handlers below.
      base::Future<AgentToolInvocationResult> ran = runShellHostTool(root, command, limits);
      co_return co_await ran;
    }
    // Reached only with a working folder; without one, an unknown name gets the message about the
    // missing project instead.
    co_return AgentToolInvocationResult{"unknown tool: " + name, true};
  } catch (const PathLeavesRoot& refused) {
    failure = "path leaves the working folder: " + std::string(refused.what());
  } catch (const PathIsStudioOwn& refused) {
    failure = std::string(refused.what()) +
              " is one of the studio's own files (its settings, the person's confirmations, credentials), which "
              "no agent tool reads or writes";
  } catch (const PathIsGitInternal& refused) {
    failure = agent_tools::gitInternalRefusal(refused.what());
  } catch (...) {
    failure = base::exceptionText(std::current_exception());
  }
  // Every handler above sets failure, so it holds a text here, for example "read_file failed: path
  // leaves the working folder: ...".
  co_return AgentToolInvocationResult{name + " failed: " + *failure, true};
}

// The tool runs on copies of the invoker's functions: the agent that holds the invoker may let go of
// it while a call waits (a capture, a tool call, the person's answer about a command).
base::Future<AgentToolInvocationResult> invokeToolOnCopies(EditorAgentToolInvoker::Functions functions,
                                                           ShellToolLimits limits, std::string name,
                                                           base::Json args) {
  using Png = EditorAgentToolInvoker::Png;
  // The tools look arguments up by key, so anything but an object, null included, is replaced by
  // an empty one.
  if (!args.is_object()) args = base::Json::object();
  if (name == "capture_preview" || name == "capture_screen") {
    std::optional<Png> bytes;
    if (functions.capturePreview) {
      base::Future<std::optional<Png>> captured = functions.capturePreview(1.0);
      bytes = co_await captured;
    }
    // No capture function, no picture and an empty picture all get the same answer; writePng never
    // sees empty bytes.
    if (!bytes || bytes->empty())
      co_return AgentToolInvocationResult{
          "no live preview to capture (engine not running or not yet rendered)", true};
    // The agent receives the text writePng returns, by default the path of the file, and not the
    // image itself.
    co_return AgentToolInvocationResult{functions.writePng(*bytes), false};
  }
  if (name == "run_python") co_return AgentToolInvocationResult{"python execution is disabled", true};
  if (name.starts_with("tovik_")) {
    std::optional<base::Json> result;
    if (functions.callTool) {
      base::Future<std::optional<base::Json>> called = functions.callTool(name, args);
      result = co_await called;
    }
    // None means that the service does not know the name, or that no callTool function was given.
    if (!result) co_return AgentToolInvocationResult{"unknown tool: " + name, true};
    co_return flattenToolResult(*result);
  }
  // The folder is asked for anew at each call, so a project switch takes effect with the next
  // call.
  const std::optional<std::string> root = functions.projectRoot ? functions.projectRoot() : std::nullopt;
  if (!root || root->empty())
    co_return AgentToolInvocationResult{"no open project — file tools are unavailable", true};
  base::Future<AgentToolInvocationResult> ran =
      runHostToolOnCopies(std::move(functions.allowShell), limits, *root, name, std::move(args));
  co_return co_await ran;
}

}  // namespace

base::Future<AgentToolInvocationResult> EditorAgentToolInvoker::invoke(std::string name,
                                                                       base::Json args) const {
  // This is no coroutine itself: the by-value parameters are copied while the invoker still
  // exists, and the future returned does not refer to it.
  return invokeToolOnCopies(functions_, shellLimits_, std::move(name), std::move(args));
}

}  // namespace tovik::editor
