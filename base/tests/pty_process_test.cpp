/*
 * Runs shell scripts inside a pseudo-terminal through PtyProcess and checks what they display, how
 * they are started and how their end is reported. A test starts the program, attaches a
 * PtyScreenText to its output and waits for a marker, the exit code or the close of the stream.
 * The full text is compared only after that close, because the exit can be known before the last
 * output is read. Expected text is searched for and not compared whole, since a terminal adds
 * bytes of its own, such as a carriage return before each newline.
 */
#include "base/process/pty_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>

#include "base/async/stream.h"
#include "base/loop/fake_clock.h"

namespace base {
namespace pty_process_test {

PtyOptions ptyShell(const std::string& script) { return {.program = "/bin/sh", .arguments = {"-c", script}}; }

// Collects what the terminal shows and resolves `seen` once `marker` has appeared.
struct PtyScreenText {
  std::string text;
  std::string marker;
  Promise<void> seen;
  Promise<void> closed;
  // Last, because its callbacks use the members above and hold `this`: the object must not move
  // while it listens.
  StreamSubscription subscription;

  PtyScreenText(const Stream<std::string>& stream, std::string wanted)
      : marker(std::move(wanted)),
        subscription(stream.listen(
            [this](const std::string& chunk) {
              // Checked before appending, so that `seen` is resolved only once even if the marker
              // comes again. Searching the whole text also finds a marker split over two chunks,
              // such as "re" and "ady".
              const bool before = text.find(marker) != std::string::npos;
              text += chunk;
              if (!before && text.find(marker) != std::string::npos) seen.setValue();
            },
            {}, [this] { closed.setValue(); })) {}
};

class PtyProcessTest : public ::testing::Test {
 protected:
  FakeClock clock;
  EventLoop loop{clock};
};

TEST_F(PtyProcessTest, TheProgramRunsInATerminalOfTheGivenSizeWithTheDefaultEnvironment) {
  // stty prints rows before columns, hence "30 100" in the expected text, and `[ -t 0 ]` holds
  // only if standard input is a terminal.
  PtyOptions options = ptyShell("printf '%s|%s|%s|' \"$TERM\" \"$LANG\" \"$EXTRA\"; stty size; [ -t 0 ] && echo tty");
  options.rows = 30;
  options.columns = 100;
  options.environment = {{"EXTRA", "a b"}};
  PtyProcess shell = PtyProcess::start(options);
  PtyScreenText screen(shell.output(), "tty");
  EXPECT_EQ(waitFor(shell.exitCode()), 0);
  waitFor(screen.closed.future());
  EXPECT_NE(screen.text.find("xterm-256color|en_US.UTF-8|a b|30 100"), std::string::npos) << screen.text;
  EXPECT_NE(screen.text.find("tty"), std::string::npos);
}

TEST_F(PtyProcessTest, GivenVariablesReplaceTheDefaultsAndTheFolderIsUsed) {
  PtyOptions options = ptyShell("printf '%s|%s|' \"$TERM\" \"$LANG\"; pwd");
  options.environment = {{"TERM", "dumb"}, {"LANG", "C.UTF-8"}};
  options.workingDirectory = "/tmp";
  PtyProcess shell = PtyProcess::start(options);
  PtyScreenText screen(shell.output(), "/tmp");
  EXPECT_EQ(waitFor(shell.exitCode()), 0);
  waitFor(screen.closed.future());
  EXPECT_NE(screen.text.find("dumb|C.UTF-8|/tmp"), std::string::npos) << screen.text;
}

TEST_F(PtyProcessTest, TypedBytesReachTheProgramAndAResizeIsHeard) {
  PtyProcess shell = PtyProcess::start(
      // A trapped WINCH interrupts `read`, so the loop must not end on a failed read: the shell
      // would then exit by itself before the kill.
      ptyShell("trap 'stty size' WINCH; echo ready; while :; do if read line; then echo \"got $line\"; fi; done"));
  PtyScreenText ready(shell.output(), "ready");
  // "ready" is printed after the trap is set, so waiting for it keeps the later resize from coming
  // too early to be heard.
  waitFor(ready.seen.future());
  // Attached before the write so that the answer cannot be missed. The terminal may echo the typed
  // "hello" by itself, but only the script prints "got hello".
  PtyScreenText typed(shell.output(), "got hello");
  shell.write("hello\n");
  waitFor(typed.seen.future());
  PtyScreenText resized(shell.output(), "40 120");
  shell.resize(40, 120);
  waitFor(resized.seen.future());
  EXPECT_TRUE(shell.kill(SIGKILL));
  // The script loops forever, so its end can come only from this kill, which the negated signal
  // confirms.
  EXPECT_EQ(waitFor(shell.exitCode()), -SIGKILL);
  EXPECT_FALSE(shell.kill());
}

TEST_F(PtyProcessTest, ReplacingTheEnvironmentLeavesOnlyTheGivenVariablesOverTheDefaults) {
  ::setenv("TOVIK_PTY_PARENT_ONLY", "parent", 1);
  PtyOptions options = ptyShell("printf '%s|%s|%s|' \"$TOVIK_PTY_PARENT_ONLY\" \"$TERM\" \"$ONLY\"; echo end");
  options.environment = {{"ONLY", "given"}, {"PATH", "/usr/bin:/bin"}};
  // Replace mode drops what the parent had, but the terminal's defaults still apply beneath the
  // given variables.
  options.environmentMode = EnvironmentMode::replace;
  PtyProcess shell = PtyProcess::start(options);
  PtyScreenText screen(shell.output(), "end");
  EXPECT_EQ(waitFor(shell.exitCode()), 0);
  waitFor(screen.closed.future());
  ::unsetenv("TOVIK_PTY_PARENT_ONLY");
  // The bar in front follows the parent's variable, which expands to nothing here.
  EXPECT_NE(screen.text.find("|xterm-256color|given|end"), std::string::npos) << screen.text;
}

TEST_F(PtyProcessTest, AMissingProgramOrFolderFailsToStart) {
  try {
    (void)PtyProcess::start({.program = "/no/such/program"});
    ADD_FAILURE() << "a missing program started";
  } catch (const ProcessError& error) {
    EXPECT_EQ(error.errorNumber(), ENOENT);
  }
  EXPECT_THROW(PtyProcess::start({.program = "tovik-no-such-program-anywhere"}), ProcessError);
  // The shell itself can be started, so the error has to come from the folder.
  PtyOptions badFolder = ptyShell("true");
  badFolder.workingDirectory = "/no/such/folder";
  EXPECT_THROW(PtyProcess::start(badFolder), ProcessError);
}

TEST_F(PtyProcessTest, AnExitReapedElsewhereFailsInsteadOfGivingAMadeUpCode) {
  // exec puts sleep in the shell's place, so the id of the PtyProcess is that of the program being
  // killed.
  PtyProcess shell = PtyProcess::start(ptyShell("exec sleep 30"));
  ASSERT_TRUE(shell.kill(SIGKILL));
  int status = 0;
  // The loop has not turned since the kill, so this call collects the exit first. A later wait for
  // the same id finds no such child, which is the ECHILD expected below.
  ASSERT_EQ(::waitpid(shell.pid(), &status, 0), shell.pid());
  try {
    (void)waitFor(shell.exitCode());
    ADD_FAILURE() << "an exit code was given";
  } catch (const ProcessError& error) {
    EXPECT_EQ(error.errorNumber(), ECHILD);
    EXPECT_NE(std::string(error.what()).find("Cannot read the exit of process"), std::string::npos) << error.what();
  }
  // The process counts as ended even though its code is lost.
  EXPECT_TRUE(shell.hasExited());
}

}  // namespace pty_process_test
}  // namespace base
