#include "agents/coding_agent/claude_pty_session.h"

#include <csignal>
#include <chrono>

#include "agents/coding_agent/lossy_utf8.h"
#include "agents/coding_agent/loop_delay.h"
#include "agents/coding_agent/screen_text.h"
#include "agents/coding_agent/terminal_screen.h"
#include "base/async/with_timeout.h"
#include "base/loop/event_loop.h"
#include "base/loop/timer.h"
#include "base/process/pty_process.h"
#include "base/regex/js_regex.h"
#include "base/text/whitespace.h"

namespace tovik::agents {
namespace {

using namespace std::chrono_literals;

constexpr auto kSoftDeadline = 12s;
constexpr auto kHardDeadline = 30s;
constexpr auto kDismissExtension = 8s;
constexpr auto kDialogSettle = 300ms;
constexpr auto kDialogGuard = 750ms;
constexpr auto kReadySettle = 600ms;
constexpr auto kDismissPause = 80ms;

// The state of one readiness wait; the callbacks hold it alive until it has finished.
struct ReadyWait : std::enable_shared_from_this<ReadyWait> {
  std::shared_ptr<base::PtyProcess> pty;
  StartupDialogAsker asker;
  base::Promise<void> done;
  std::string buffer;
  LossyUtf8Carry decoder;
  TerminalScreen screen;
  std::optional<base::TimePoint> dismissedAt[3];
  std::optional<ClaudeStartupDialog> pendingDialog;
  bool asking = false;
  bool readySeen = false;
  base::TimePoint softDeadline;
  base::TimePoint hardDeadline;
  base::Timer dialogTimer;
  base::Timer settleTimer;
  base::Timer deadlineTimer;
  base::StreamSubscription subscription;

  base::TimePoint now() const { return base::EventLoop::current().now(); }

  void finish(std::exception_ptr error) {
    if (done.isCompleted()) return;
    subscription.cancel();
    dialogTimer.cancel();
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
    if (asking) return;
    const base::TimePoint at = std::min(softDeadline, hardDeadline);
    const base::Duration wait = std::max(at - now(), base::Duration::zero());
    std::weak_ptr<ReadyWait> weak = weak_from_this();
    deadlineTimer = base::Timer(wait, [weak] {
      if (auto self = weak.lock()) self->finish(std::make_exception_ptr(ClaudeTuiNotReadyError()));
    });
  }

  void extendDeadline() {
    const base::TimePoint extended = now() + kDismissExtension;
    if (extended > softDeadline) softDeadline = extended;
    if (softDeadline > hardDeadline) softDeadline = hardDeadline;
    armDeadline();
  }

  void onChunk(const std::string& chunk) {
    if (done.isCompleted()) return;
    const std::string text = decoder.decode(chunk);
    screen.write(text);
    buffer += stripAnsi(text);
    const std::string lower = lowerScreenText(buffer);
    if (lower.find("no conversation found") != std::string::npos) {
      finish(std::make_exception_ptr(ClaudeResumeNotFoundException()));
      return;
    }
    const std::optional<ClaudeStartupDialog> dialog = matchStartupDialog(lower);
    if (dialog && *dialog != ClaudeStartupDialog::trust) {
      const auto& last = dismissedAt[static_cast<int>(*dialog)];
      if (!pendingDialog && !asking && !(last && now() - *last < kDialogGuard)) {
        pendingDialog = dialog;
        std::weak_ptr<ReadyWait> weak = weak_from_this();
        dialogTimer = base::Timer(kDialogSettle, [weak] {
          if (auto self = weak.lock()) self->onDialogSettled();
        });
      }
      return;
    }
    if (!readySeen && matchesReadyMarker(lower)) {
      readySeen = true;
      std::weak_ptr<ReadyWait> weak = weak_from_this();
      settleTimer = base::Timer(kReadySettle, [weak] {
        if (auto self = weak.lock()) self->finish(nullptr);
      });
    }
  }

  void onDialogSettled() {
    const std::optional<ClaudeStartupDialog> dialog = pendingDialog;
    pendingDialog.reset();
    if (!dialog || done.isCompleted()) return;
    if (matchStartupDialog(lowerScreenText(buffer)) != dialog) return;
    if (!asker) return;
    const StartupDialogQuestion question = readStartupDialogQuestion(*dialog, screen.lines());
    asking = true;
    armDeadline();
    (void)ask(*dialog, question);
  }

  base::Future<void> ask(ClaudeStartupDialog dialog, StartupDialogQuestion question) {
    std::shared_ptr<ReadyWait> self = shared_from_this();
    std::optional<int> chosen;
    try {
      base::Future<std::optional<int>> answer = asker(question);
      chosen = co_await answer;
    } catch (...) {
      chosen.reset();
    }
    asking = false;
    if (done.isCompleted()) co_return;
    dismissedAt[static_cast<int>(dialog)] = now();
    if (chosen && *chosen >= 0 && *chosen < static_cast<int>(question.options.size())) {
      buffer = " ";
      const std::pair<std::string, std::string> keys = splitAtLastEnter(keysToChoose(question.cursor, *chosen));
      pty->write(keys.first);
      if (!keys.second.empty()) {
        co_await loopDelay(kDismissPause);
        if (done.isCompleted()) co_return;
        // The dialog's redraws after the moves are not a new dialog: the Enter closes it.
        buffer = " ";
        if (!pty->hasExited()) pty->write(keys.second);
      }
    }
    extendDeadline();
  }
};

const base::JsRegex& optionRow() {
  static const base::JsRegex pattern = base::JsRegex::compile("^(❯\\s*)?(\\d+)\\.\\s+(.+)$", "u");
  return pattern;
}

}  // namespace

ClaudePtySession::ClaudePtySession(std::unique_ptr<base::PtyProcess> pty) : pty_(std::move(pty)) {}
ClaudePtySession::~ClaudePtySession() = default;

base::Stream<std::string> ClaudePtySession::output() const { return pty_->output(); }
int ClaudePtySession::pid() const { return pty_->pid(); }
base::Future<int> ClaudePtySession::exitCode() const { return pty_->exitCode(); }
bool ClaudePtySession::hasExited() const { return pty_->hasExited(); }

void ClaudePtySession::enter() { pty_->write("\r"); }
void ClaudePtySession::writeText(const std::string& text) { pty_->write(text); }
void ClaudePtySession::interrupt() { pty_->write(std::string(1, '\x03')); }
void ClaudePtySession::writeBytes(const std::string& bytes) { pty_->write(bytes); }

base::Future<void> ClaudePtySession::sendKeys(KeyBytes keys, base::Duration pause) {
  std::shared_ptr<base::PtyProcess> pty = pty_;
  const std::pair<std::string, std::string> parts = splitAtLastEnter(keys);
  pty->write(parts.first);
  if (parts.second.empty()) co_return;
  co_await loopDelay(pause);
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
  }
}

base::Future<void> ClaudePtySession::waitForReady(StartupDialogAsker asker) {
  auto wait = std::make_shared<ReadyWait>();
  wait->pty = pty_;
  wait->asker = std::move(asker);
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
  base::Future<void> ready = wait->done.future();
  // The wait lives until it has finished.
  ready.then([wait] {});
  return ready;
}

StartupDialogQuestion readStartupDialogQuestion(ClaudeStartupDialog dialog, const std::vector<std::string>& lines) {
  StartupDialogQuestion question;
  question.dialog = dialog;
  int firstOptionRow = -1;
  for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
    std::string text(base::trim(lines[static_cast<std::size_t>(row)]));
    // Frame glyphs at either end of a boxed row are not part of the text.
    for (const char* frame : {"│", "║"}) {
      const std::string_view glyph(frame);
      if (text.rfind(glyph, 0) == 0) text = std::string(base::trim(std::string_view(text).substr(glyph.size())));
      if (text.size() >= glyph.size() && text.compare(text.size() - glyph.size(), glyph.size(), glyph) == 0) {
        text = std::string(base::trim(std::string_view(text).substr(0, text.size() - glyph.size())));
      }
    }
    const std::optional<base::JsMatch> match = optionRow().exec(text);
    if (!match) {
      if (!question.options.empty()) break;
      if (!text.empty() && text.find("─") == std::string::npos && text.find("═") == std::string::npos) {
        question.question = text;
      }
      continue;
    }
    if (firstOptionRow < 0) firstOptionRow = row;
    if (match->group(1)) question.cursor = static_cast<int>(question.options.size());
    question.options.push_back(std::string(base::trim(*match->group(3))));
  }
  return question;
}

KeyBytes keysToChoose(int cursor, int chosen) {
  KeyBytes keys;
  const bool down = chosen > cursor;
  for (int step = 0; step < std::abs(chosen - cursor); ++step) keys.insert(keys.end(), {27, 91, down ? 66 : 65});
  keys.push_back(13);
  return keys;
}

}  // namespace tovik::agents
