/*
 * Drives one agent process through its pseudo-terminal: typed bytes go in, and output and exit
 * status come back from the shared process object. Most of the code is the readiness wait, which
 * draws the output on a screen model of its own, keeps it as plain text too, and settles on ready,
 * unknown conversation, early exit or timeout. The first outcome completes the promise and cancels
 * the subscription and timers. The wait and the coroutines hold their own reference to the
 * process, so it outlasts the session object while they need it.
 */
#include "agents/coding_agent/claude_pty_session.h"

#include <chrono>
#include <csignal>

#include "agents/coding_agent/loop_delay.h"
#include "agents/coding_agent/lossy_utf8.h"
#include "agents/coding_agent/screen_dialogs.h"
#include "agents/coding_agent/screen_text_forms.h"
#include "agents/coding_agent/terminal_screen.h"
#include "base/async/with_timeout.h"
#include "base/loop/event_loop.h"
#include "base/loop/timer.h"
#include "base/process/pty_process.h"

namespace tovik::agents {
namespace {

using namespace std::chrono_literals;

constexpr auto kSoftDeadline = 12s;
constexpr auto kHardDeadline = 30s;
// Counted from the moment a dialog leaves the screen, and it never shortens the wait: gone at 3 s
// gives 11 s, so the 12 s limit stays; gone at 10 s moves it to 18 s. Repeated dialogs stop at the
// hard limit of 30 s.
constexpr auto kDialogExtension = 8s;
constexpr auto kReadySettle = 600ms;

// The state of one readiness wait; the callbacks hold it alive until it has finished.
struct ReadyWait : std::enable_shared_from_this<ReadyWait> {
  std::shared_ptr<base::PtyProcess> pty;
  base::Promise<void> done;
  // Plain text since the start or since the last dialog was seen; the markers are searched here,
  // while dialogs are looked for on `screen`.
  std::string buffer;
  LossyUtf8Carry decoder;
  TerminalScreen screen;
  bool dialogUp = false;
  bool readySeen = false;
  base::TimePoint softDeadline;
  base::TimePoint hardDeadline;
  base::Timer settleTimer;
  base::Timer deadlineTimer;
  base::StreamSubscription subscription;

  base::TimePoint now() const { return base::EventLoop::current().now(); }

  // Every outcome ends here and only the first one counts. The subscription and timers are
  // cancelled before the promise completes, so nothing started by the completion meets a callback
  // still pending.
  void finish(std::exception_ptr error) {
    if (done.isCompleted()) return;
    subscription.cancel();
    settleTimer.cancel();
    deadlineTimer.cancel();
    if (error) {
      done.setError(error);
    } else {
      done.setValue();
    }
  }

  void armDeadline() {
    deadlineTimer.cancel();
    const base::TimePoint at = std::min(softDeadline, hardDeadline);
    // A limit already past gives a zero wait instead of a negative one.
    const base::Duration wait = std::max(at - now(), base::Duration::zero());
    // The wait owns its timers and subscription, so a strong pointer in their callbacks would make
    // it keep itself alive.
    std::weak_ptr<ReadyWait> weak = weak_from_this();
    deadlineTimer = base::Timer(wait, [weak] {
      if (auto self = weak.lock()) self->finish(std::make_exception_ptr(ClaudeTuiNotReadyError()));
    });
  }

  // A dialog the person answered gives the agent time to draw its prompt.
  void extendDeadline() {
    const base::TimePoint extended = now() + kDialogExtension;
    if (extended > softDeadline) softDeadline = extended;
    if (softDeadline > hardDeadline) softDeadline = hardDeadline;
    armDeadline();
  }

  void onChunk(const std::string& chunk) {
    if (done.isCompleted()) return;
    // The decoder lives as long as the wait because a chunk may end in the middle of a multi-byte
    // character.
    const std::string text = decoder.decode(chunk);
    screen.write(text);
    buffer += stripAnsi(text);
    evaluate();
  }

  // What the screen showed before the wait began counts as if it came now.
  void startFrom(const std::vector<std::string>& shown) {
    for (const std::string& line : shown) {
      // A terminal's line feed only moves down; the carriage return puts the next line back at the
      // first column.
      screen.write(line + "\r\n");
      buffer += line + "\n";
    }
    evaluate();
  }

  void evaluate() {
    // Searched in the gathered text, since the phrase may be split between chunks, and before the
    // dialog branch, which clears that text.
    if (lowerScreenText(buffer).find("no conversation found") != std::string::npos) {
      finish(std::make_exception_ptr(ClaudeResumeNotFoundException()));
      return;
    }
    if (dialogOnScreen(screen.lines())) {
      // Markers drawn with or before the dialog do not mean the prompt is up.
      buffer.clear();
      readySeen = false;
      settleTimer.cancel();
      dialogUp = true;
      return;
    }
    if (dialogUp) {
      dialogUp = false;
      extendDeadline();
    }
    // Only the first marker starts the settle timer, so later output does not put it off: a marker
    // at 2 s completes the wait at 2.6 s unless a dialog comes up in between.
    if (!readySeen && matchesReadyMarker(lowerScreenText(buffer))) {
      readySeen = true;
      std::weak_ptr<ReadyWait> weak = weak_from_this();
      settleTimer = base::Timer(kReadySettle, [weak] {
        if (auto self = weak.lock()) self->finish(nullptr);
      });
    }
  }
};

}  // namespace

ClaudePtySession::ClaudePtySession(std::unique_ptr<base::PtyProcess> pty) : pty_(std::move(pty)) {}
ClaudePtySession::~ClaudePtySession() = default;

base::Stream<std::string> ClaudePtySession::output() const { return pty_->output(); }
int ClaudePtySession::pid() const { return pty_->pid(); }
base::Future<int> ClaudePtySession::exitCode() const { return pty_->exitCode(); }
bool ClaudePtySession::hasExited() const { return pty_->hasExited(); }

void ClaudePtySession::enter() { pty_->write("\r"); }
void ClaudePtySession::writeText(const std::string& text) { pty_->write(text); }
// Byte 3 is what a terminal sends for Ctrl-C; no signal is sent from here.
void ClaudePtySession::interrupt() { pty_->write(std::string(1, '\x03')); }
void ClaudePtySession::writeBytes(const std::string& bytes) { pty_->write(bytes); }

base::Future<void> ClaudePtySession::sendKeys(KeyBytes keys, base::Duration pause) {
  std::shared_ptr<base::PtyProcess> pty = pty_;
  const std::pair<std::string, std::string> parts = splitAtLastEnter(keys);
  pty->write(parts.first);
  if (parts.second.empty()) co_return;
  co_await loopDelay(pause);
  // The process may have ended during the pause, so it is asked again before the second write.
  if (!pty->hasExited()) pty->write(parts.second);
}

base::Future<void> ClaudePtySession::killGracefully() {
  std::shared_ptr<base::PtyProcess> pty = pty_;
  if (pty->hasExited()) co_return;
  (void)pty->kill(SIGTERM);
  try {
    base::Future<int> exited = base::withTimeout(pty->exitCode(), 1s);
    (void)co_await exited;
  } catch (const base::TimeoutError&) {
    (void)pty->kill(SIGKILL);
  } catch (const base::ProcessError&) {
    // It ended, though its status could not be read: nothing is left to stop.
  }
}

base::Future<void> ClaudePtySession::waitForReady(const std::vector<std::string>& shownSoFar) {
  auto wait = std::make_shared<ReadyWait>();
  wait->pty = pty_;
  wait->softDeadline = wait->now() + kSoftDeadline;
  wait->hardDeadline = wait->now() + kHardDeadline;
  std::weak_ptr<ReadyWait> weak = wait;
  wait->subscription = pty_->output().listen(
      [weak](const std::string& chunk) {
        if (auto self = weak.lock()) self->onChunk(chunk);
      },
      {},
      [weak] {
        if (auto self = weak.lock()) self->finish(std::make_exception_ptr(ClaudeStartupExitException()));
      });
  wait->armDeadline();
  // Comes after the subscription and the deadline are set: the earlier lines may finish the wait
  // at once, and `finish` can cancel only what already exists.
  if (!shownSoFar.empty()) wait->startFrom(shownSoFar);
  base::Future<void> ready = wait->done.future();
  // The wait lives until it has finished; its error reaches the caller through `ready`.
  (void)ready.then([wait] {});
  return ready;
}

}  // namespace tovik::agents
