#include "editor/services/host_shell_tool.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include "base/async/stream.h"
#include "base/files/file_system.h"
#include "base/loop/timer.h"
#include "base/process/process.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"

namespace tovik::editor {
namespace {

std::string shellScriptFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}

std::string nextScriptPath() {
  static std::atomic<unsigned> sequence{0};
  return shellScriptFolder() + "/tovik_shell_" + std::to_string(::getpid()) + "_" +
         std::to_string(++sequence) + ".sh";
}

// Keeps what fits under the cap shared by both streams; the rest is read and dropped so the
// command is never blocked on a full pipe.
struct CappedOutput {
  std::size_t cap;
  std::size_t kept = 0;
  bool cut = false;

  void append(std::string& into, const std::string& chunk) {
    const std::size_t room = cap - kept;
    if (chunk.size() > room) cut = true;
    const std::size_t taken = std::min(room, chunk.size());
    into.append(chunk, 0, taken);
    kept += taken;
  }
};

// The script is gone however the run ends.
struct ScriptFile {
  std::string path;
  ~ScriptFile() { ::unlink(path.c_str()); }
};

std::string outputCapText(std::size_t bytes) {
  if (bytes >= (std::size_t(1) << 20) && bytes % (std::size_t(1) << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::string decodeShellOutput(const std::string& bytes) {
  if (base::isValidUtf8(bytes)) return bytes;
  std::string text;
  text.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) base::appendCodePoint(text, byte);
  return text;
}

base::Future<agents::AgentToolInvocationResult> runShellHostTool(std::string root, std::string command,
                                                                 ShellToolLimits limits) {
  const ScriptFile script{nextScriptPath()};
  base::writeFileAtomically(script.path, command + "\n");
  base::Process process =
      base::Process::start({.program = "/bin/sh", .arguments = {script.path}, .workingDirectory = root});
  std::string output;
  std::string errors;
  CappedOutput cap{limits.outputCap};
  base::Promise<void> outputClosed;
  base::Promise<void> errorsClosed;
  base::StreamSubscription outputs = process.standardOutput().listen(
      [&](const std::string& chunk) { cap.append(output, chunk); }, {}, [&] { outputClosed.setValue(); });
  base::StreamSubscription errorStream = process.standardError().listen(
      [&](const std::string& chunk) { cap.append(errors, chunk); }, {}, [&] { errorsClosed.setValue(); });
  process.closeStandardInput();
  bool timedOut = false;
  base::Timer deadline(limits.timeLimit, [&] {
    timedOut = true;
    process.kill(SIGKILL);
  });
  const int exitCode = co_await process.exitCode();
  co_await outputClosed.future();
  co_await errorsClosed.future();
  if (timedOut)
    co_return agents::AgentToolInvocationResult{
        "run_shell failed: timed out after " + std::to_string(limits.timeLimit.count()) + " s", true};
  std::string text(base::trim(decodeShellOutput(output) + decodeShellOutput(errors)));
  if (cap.cut) text += "\n[output cut at " + outputCapText(limits.outputCap) + "]";
  co_return agents::AgentToolInvocationResult{std::move(text), exitCode != 0};
}

}  // namespace tovik::editor
