#include "editor/services/host_shell_tool.h"


#include <csignal>
#include <memory>
#include <optional>

#include "base/async/stream.h"
#include "base/async/stream_subscription.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/loop_end_watch.h"
#include "base/loop/timer.h"
#include "base/process/process.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"

namespace tovik::editor {
namespace {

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

namespace {

// After the shell ends, its output is awaited this much longer: a job it left running in the
// background (a dev server started with "&") may hold the pipes open for as long as it runs.
constexpr std::chrono::milliseconds kOutputAfterExit{200};

// One run of the shell. It outlives the answer while a background job still writes to the
// pipes: that output is read and dropped, so the job never dies of a closed pipe.
struct ShellRun : std::enable_shared_from_this<ShellRun> {
  std::optional<base::Process> process;
  std::string output;
  std::string errors;
  CappedOutput cap;
  bool answered = false;
  int open = 2;
  base::Promise<void> outputsClosed;
  base::StreamSubscription outputs;
  base::StreamSubscription errorStream;
  std::shared_ptr<ShellRun> keptWhileDraining;
  // The run keeps itself only while the loop lives: a job still holding the pipes as the loop
  // ends would otherwise leave the run, its process and its pipes kept by themselves.
  base::LoopEndWatch loopEnd;

  explicit ShellRun(std::size_t outputCap) : cap{outputCap} {}

  void listen() {
    const std::weak_ptr<ShellRun> weak = weak_from_this();
    const auto take = [weak](bool isError) {
      return [weak, isError](const std::string& chunk) {
        if (auto run = weak.lock(); run && !run->answered) run->cap.append(isError ? run->errors : run->output, chunk);
      };
    };
    const auto closed = [weak] {
      if (auto run = weak.lock()) run->streamClosed();
    };
    outputs = process->standardOutput().listen(take(false), {}, closed);
    errorStream = process->standardError().listen(take(true), {}, closed);
  }

  void streamClosed() {
    if (--open > 0) return;
    if (!outputsClosed.isCompleted()) outputsClosed.setValue();
    // The last output is in: the run may go, once its process has finished telling so.
    if (keptWhileDraining) base::EventLoop::current().post([kept = std::move(keptWhileDraining)] {});
  }

  // Answered: what still comes is dropped, and the run stays until its pipes close.
  void finishAnswer() {
    answered = true;
    if (open == 0) return;
    keptWhileDraining = shared_from_this();
    loopEnd = base::LoopEndWatch(base::EventLoop::current(), [this] {
      const std::shared_ptr<ShellRun> released = std::move(keptWhileDraining);
    });
  }
};

// The output's end, or the grace after the exit, whichever comes first.
base::Future<void> outputOrGrace(std::shared_ptr<ShellRun> run) {
  auto done = std::make_shared<base::Promise<void>>();
  auto grace = std::make_shared<base::Timer>();
  *grace = base::Timer(kOutputAfterExit, [done] {
    if (!done->isCompleted()) done->setValue();
  });
  (void)run->outputsClosed.future().then([done, grace] {
    grace->cancel();
    if (!done->isCompleted()) done->setValue();
  });
  return done->future();
}

}  // namespace

base::Future<agents::AgentToolInvocationResult> runShellHostTool(std::string root, std::string command,
                                                                 ShellToolLimits limits) {
  // In a folder of its own that only this account can enter, made under an unpredictable name:
  // no other account can read the command or take its name first. Gone however the run ends.
  const base::TempDir folder("tovik_shell");
  const std::string script = folder.file("command.sh");
  base::writeFileAtomically(script, command + "\n");
  auto run = std::make_shared<ShellRun>(limits.outputCap);
  run->process.emplace(
      base::Process::start({.program = "/bin/sh", .arguments = {script}, .workingDirectory = root}));
  run->listen();
  run->process->closeStandardInput();
  bool timedOut = false;
  base::Timer deadline(limits.timeLimit, [&timedOut, run] {
    timedOut = true;
    run->process->kill(SIGKILL);
  });
  const int exitCode = co_await run->process->exitCode();
  deadline.cancel();
  co_await outputOrGrace(run);
  run->finishAnswer();
  if (timedOut)
    co_return agents::AgentToolInvocationResult{
        "run_shell failed: timed out after " + std::to_string(limits.timeLimit.count()) + " s", true};
  std::string text(base::trim(decodeShellOutput(run->output) + decodeShellOutput(run->errors)));
  if (run->cap.cut) text += "\n[output cut at " + outputCapText(limits.outputCap) + "]";
  co_return agents::AgentToolInvocationResult{std::move(text), exitCode != 0};
}

}  // namespace tovik::editor
