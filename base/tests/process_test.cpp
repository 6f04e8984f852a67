/*
 * Drives Process and runProcess with real programs, from input and output through exit codes and
 * timeouts to failed starts and passed descriptors. Process::start gives a handle with streams and
 * a future exit code, while runProcess gathers output and exit into one ProcessResult. A child
 * ended by a signal reports that signal's number negated. ProcessTest runs its loop on a fake
 * clock, so a timeout comes nearer only through clock.advance although the children run in real
 * time; the later suites use an ordinary loop.
 */
#include "base/process/process.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "base/async/stream.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/fake_clock.h"
#include "base/process/run_process.h"

using namespace std::chrono_literals;

namespace base {
namespace {

class ProcessTest : public ::testing::Test {
 protected:
  // Declared before the loop, which is built on it and so has to be destroyed first.
  FakeClock clock;
  EventLoop loop{clock};

  // Arguments appended after the script become $0, $1 and so on inside it.
  static ProcessOptions shell(const std::string& script) {
    return {.program = "/bin/sh", .arguments = {"-c", script}};
  }
};

// Collects a stream until it closes.
struct Collector {
  std::string text;
  Promise<void> closed;
  // Declared last because its callbacks write to the members above, which must exist before the
  // first chunk and outlast the subscription. The callbacks hold `this`, so a Collector must stay
  // where it was built.
  StreamSubscription subscription;

  explicit Collector(const Stream<std::string>& stream)
      : subscription(stream.listen([this](const std::string& chunk) { text += chunk; }, {},
                                   [this] { closed.setValue(); })) {}
};

TEST_F(ProcessTest, CatEchoesStandardInputAndExitsWithZero) {
  Process cat = Process::start({.program = "/bin/cat"});
  Collector output(cat.standardOutput());
  // More than a pipe holds, so writing has to wait for the child to read.
  std::string big(1 << 20, 'x');
  cat.writeStandardInput("hello\n");
  cat.writeStandardInput(big);
  // cat ends only at the end of its input, so without this the wait for its exit would not finish.
  cat.closeStandardInput();
  EXPECT_EQ(waitFor(cat.exitCode()), 0);
  // Exit and end of output are separate events: the child may be gone while bytes still sit in the
  // pipe.
  waitFor(output.closed.future());
  EXPECT_EQ(output.text, "hello\n" + big);
  EXPECT_TRUE(cat.hasExited());
}

TEST_F(ProcessTest, RunProcessReportsExitCodeOutputsEnvironmentAndFolder) {
  // Each part checks one option: the greeting on standard error the given variable, pwd the
  // folder, and "no home" that replace mode dropped the inherited HOME.
  ProcessOptions options = shell("echo \"$GREETING\" >&2; pwd; echo \"${HOME:-no home}\"; exit 3");
  options.environment = {{"GREETING", "hi"}};
  options.workingDirectory = "/tmp";
  options.environmentMode = EnvironmentMode::replace;
  ProcessResult result = waitFor(runProcess(options, 10s));
  EXPECT_EQ(result,
            (ProcessResult{.exitCode = 3, .standardOutput = "/tmp\nno home\n", .standardError = "hi\n"}));

  // GREETING is still in the options, so the second run shows given and inherited variables side
  // by side.
  options.environmentMode = EnvironmentMode::inheritParent;
  ::setenv("TOVIK_PROCESS_TEST", "inherited", 1);
  options.arguments = {"-c", "echo $TOVIK_PROCESS_TEST $GREETING"};
  EXPECT_EQ(waitFor(runProcess(options, 10s)).standardOutput, "inherited hi\n");
}

TEST_F(ProcessTest, ArgumentsReachTheProgramUninterpreted) {
  ProcessOptions options = shell("printf '%s|' \"$@\"");
  // The first extra argument, "sh", becomes $0 and is not part of "$@". The other five are printed
  // with a bar after each, so the empty last one shows up as the second of the two closing bars.
  options.arguments.insert(options.arguments.end(), {"sh", "a b", "$HOME", ";ls", "*", ""});
  EXPECT_EQ(waitFor(runProcess(options, 10s)).standardOutput, "a b|$HOME|;ls|*||");
}

TEST_F(ProcessTest, RunProcessFeedsInput) {
  // The name has no slash, so it has to be found through PATH.
  ProcessResult result = waitFor(runProcess({.program = "cat"}, 10s, "line one\nline two\n"));
  EXPECT_EQ(result.standardOutput, "line one\nline two\n");
  EXPECT_EQ(result.exitCode, 0);
}

TEST_F(ProcessTest, KillEndsTheChildWithTheSignal) {
  Process cat = Process::start({.program = "/bin/cat"});
  EXPECT_TRUE(cat.kill(SIGTERM));
  EXPECT_EQ(waitFor(cat.exitCode()), -SIGTERM);
  // After the exit has been collected the system may give the id to another process, so kill
  // reports false.
  EXPECT_FALSE(cat.kill(SIGTERM));
}

TEST_F(ProcessTest, TimeoutKillsTheWholeGroupAndSaysSo) {
  // The shell's child keeps the output pipe open: only killing the group ends the wait.
  Future<ProcessResult> result = runProcess(shell("echo started; sleep 30; echo never"), 5s);
  // One second short of the limit, so nothing may have ended yet; the next advance reaches exactly
  // 5 s.
  clock.advance(4s);
  EXPECT_FALSE(result.isReady());
  clock.advance(1s);
  ProcessResult finished = waitFor(result);
  EXPECT_TRUE(finished.timedOut);
  EXPECT_EQ(finished.exitCode, -SIGKILL);
  EXPECT_EQ(finished.standardOutput.find("never"), std::string::npos);
}

TEST_F(ProcessTest, ProgramThatCannotStartIsAnError) {
  EXPECT_THROW(Process::start({.program = "/nonexistent/program"}), ProcessError);
  // Here the program exists and only the folder is missing, so a failure to enter the folder must
  // also come back as a failed start.
  EXPECT_THROW(Process::start({.program = "/bin/cat", .workingDirectory = "/nonexistent/folder"}),
               ProcessError);
  // The call itself does not throw: the error travels in the future and surfaces when it is waited
  // for.
  Future<ProcessResult> result = runProcess({.program = "no-such-program-anywhere"}, 1s);
  EXPECT_THROW(waitFor(result), ProcessError);
}

TEST_F(ProcessTest, AFailedStartCarriesTheSystemsErrorNumber) {
  TempDir folder;
  const std::string plain = folder.path() + "/plain";
  writeFileAtomically(plain, "not a program");
  // The three paths fail for different reasons: nothing there, a file without execute permission,
  // and a path that goes on below a plain file.
  const struct {
    std::string program;
    int errorNumber;
  } cases[] = {{"/nonexistent/program", ENOENT}, {plain, EACCES}, {plain + "/below", ENOTDIR}};
  for (const auto& example : cases) {
    try {
      (void)waitFor(runProcess({.program = example.program}, std::chrono::seconds(5)));
      ADD_FAILURE() << example.program << " started";
    } catch (const ProcessError& error) {
      EXPECT_EQ(error.errorNumber(), example.errorNumber) << example.program;
    }
  }
}

TEST_F(ProcessTest, DestroyingARunningProcessKillsAndReapsIt) {
  pid_t pid;
  Future<int> exitCode;
  {
    Process cat = Process::start({.program = "/bin/cat"});
    pid = cat.pid();
    exitCode = cat.exitCode();
  }
  // Signal 0 only asks whether the process exists. A killed but unreaped child would still be
  // found, so ESRCH proves that the destructor reaped it as well.
  EXPECT_EQ(::kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  // The future outlives its Process and already holds the code, so no further turn of the loop is
  // needed.
  EXPECT_EQ(exitCode.get(), -SIGKILL);
}

TEST_F(ProcessTest, WritingToAChildThatStoppedReadingDoesNotKillUs) {
  // The shell closes its own standard input, which leaves the pipe without a reader. Writing then
  // raises SIGPIPE, which by default would end this test program.
  Process process = Process::start(shell("exec 0<&-; exit 0"));
  process.writeStandardInput(std::string(1 << 20, 'y'));
  process.closeStandardInput();
  EXPECT_EQ(waitFor(process.exitCode()), 0);
}

// True while the process runs; a zombie nobody reaps has ended all the same.
bool running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The name in parentheses may itself contain spaces or parentheses, so the last one is searched.
  // In "42 (sleep) S 1" it stands at index 9 and the state letter at 11.
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// Starts a child that ends with its parent, notes its id, and is killed outright.
[[noreturn]] void ownAChildAndBeKilled(const std::string& pidFile) {
  EventLoop loop;
  Process child = Process::start({.program = "/bin/sleep", .arguments = {"600"}, .endsWithParent = true});
  // Written before the kill, since the test can learn the child's id only from this file.
  writeFileAtomically(pidFile, std::to_string(child.pid()));
  ::kill(::getpid(), SIGKILL);
  // Not reached, but it keeps the promise that the function never returns.
  std::abort();
}

TEST(ProcessEndsWithParent, AChildGoesWhenItsOwnerIsKilledOutright) {
  // The owner is a fresh run of this test program, killed with SIGKILL: nothing of it cleans up.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::optional<TempDir> folder;
  // The threadsafe style runs this test body a second time in a new process. That run finds the
  // variable already set, so it makes no folder of its own and writes the id where the first run
  // will look.
  if (!std::getenv("TOVIK_TIED_CHILD_PID_FILE")) {
    folder.emplace();
    ::setenv("TOVIK_TIED_CHILD_PID_FILE", (folder->path() + "/pid").c_str(), 1);
  }
  const std::string pidFile = std::getenv("TOVIK_TIED_CHILD_PID_FILE");
  EXPECT_EXIT(ownAChildAndBeKilled(pidFile), testing::KilledBySignal(SIGKILL), "");
  ::unsetenv("TOVIK_TIED_CHILD_PID_FILE");
  // The child belonged to the killed process and not to this one, so it cannot be waited for here;
  // its state is polled instead.
  const pid_t child = static_cast<pid_t>(std::stol(readFile(pidFile)));
  ASSERT_GT(child, 0);
  while (running(child)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(ProcessEndsWithParent, StartsAndFailsAsAnyChild) {
  EventLoop loop;
  ProcessOptions options{.program = "/bin/sh", .arguments = {"-c", "pwd; echo \"$GREETING\" >&2; exit 4"}};
  options.environment = {{"GREETING", "hi"}};
  options.workingDirectory = "/tmp";
  // The same outputs, folder, exit code and error numbers are expected as from a child started
  // without this option.
  options.endsWithParent = true;
  EXPECT_EQ(waitFor(runProcess(options, 10s)),
            (ProcessResult{.exitCode = 4, .standardOutput = "/tmp\n", .standardError = "hi\n"}));
  for (const auto& [program, errorNumber] :
       {std::pair{"/nonexistent/program", ENOENT}, {"no-such-program-anywhere", ENOENT}}) {
    try {
      (void)Process::start({.program = program, .endsWithParent = true});
      ADD_FAILURE() << program << " started";
    } catch (const ProcessError& error) {
      EXPECT_EQ(error.errorNumber(), errorNumber) << program;
    }
  }
}

// The child reads descriptor 3 and answers on 4, under both ways of starting it.
TEST(ProcessPassedDescriptors, TheChildGetsEachAtItsNumber) {
  EventLoop loop;
  for (const bool tied : {false, true}) {
    int toChild[2];
    int fromChild[2];
    // With O_CLOEXEC the child does not inherit the pipe ends by accident; it gets just the two
    // passed on purpose.
    ASSERT_EQ(::pipe2(toChild, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(fromChild, O_CLOEXEC), 0);
    ProcessOptions options{.program = "/bin/sh", .arguments = {"-c", "read line <&3; echo \"got $line\" >&4"}};
    options.endsWithParent = tied;
    // Each pair names the number in the child first and our own descriptor second.
    options.passedDescriptors = {{3, toChild[0]}, {4, fromChild[1]}};
    Process child = Process::start(options);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // Our copies of the child's ends are closed by now. Had the child answered nothing, the read
    // further down would meet the end of the pipe instead of blocking.
    ASSERT_EQ(::write(toChild[1], "hello\n", 6), 6);
    ::close(toChild[1]);
    EXPECT_EQ(waitFor(child.exitCode()), 0) << tied;
    char answer[64] = {};
    const ssize_t got = ::read(fromChild[0], answer, sizeof answer - 1);
    ::close(fromChild[0]);
    EXPECT_EQ(std::string(answer, got > 0 ? static_cast<std::size_t>(got) : 0), "got hello\n") << tied;
  }
  // Number 1 is the child's standard output, so passing a descriptor there is refused.
  EXPECT_THROW((void)Process::start({.program = "/bin/true", .passedDescriptors = {{1, 0}}}), ProcessError);
}

}  // namespace
}  // namespace base
