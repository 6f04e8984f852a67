// The in-process agents' tools on a real folder: windows of a file, edits, writes found by name,
// refusals of paths that leave the folder, and the shell under the loop's hand-driven clock.

#include "editor/services/editor_agent_tool_invoker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/services/editor_host_tool_schemas.h"

namespace tovik::editor {
namespace editor_agent_tool_invoker_test {

using namespace std::chrono_literals;
using agents::AgentToolInvocationResult;

// Gives each test a small project in a temporary folder and an invoker whose outside connections
// are all replaced: the service's tools, the preview, the PNG writer and the permission question.
// Tests steer it through the fields, which the callbacks read at call time, so a change made after
// an invoker was built still counts. Files and shell commands are real; only the loop's time is
// driven by hand.
class HostToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base::makeDirectories(folder.file("tovik/screens"));
    // This file is what makes the folder a project; one test removes it to get the note that
    // write_file adds.
    put("project.json", "{}");
    put("tovik/main.tovik", "Column\n  Text \"a\"\n  Text \"a\"\n");
    // The first line ends in CRLF and the others in LF, to show which tools keep the carriage
    // return.
    put("notes.txt", "one\r\ntwo\nthree\n");
  }

  void put(const std::string& relative, const std::string& text) {
    base::writeFileAtomically(folder.file(relative), text);
  }

  // Builds a new invoker for each call. Its callbacks point back into the fixture, so it must not
  // outlive the test.
  EditorAgentToolInvoker invoker() {
    EditorAgentToolInvoker::Functions functions;
    functions.projectRoot = [this] { return std::optional<std::string>(folder.path()); };
    functions.callTool = [this](const std::string& name, const base::Json&) {
      forwarded = name;
      // An empty answer means that the service has no such tool, which is not the same as a tool
      // that failed.
      if (name != "tovik_known") return base::makeReadyFuture(std::optional<base::Json>());
      // The image part sits between two texts and names no type, to check both the order and the
      // type that is filled in.
      return base::makeReadyFuture(std::optional<base::Json>(base::Json{
          {"isError", true},
          {"content",
           {{{"type", "text"}, {"text", "a"}}, {{"type", "image"}}, {{"type", "text"}, {"text", "b"}}}}}));
    };
    functions.capturePreview = [this](double) { return base::makeReadyFuture(picture); };
    functions.writePng = [](const EditorAgentToolInvoker::Png&) { return std::string("/tmp/shot.png"); };
    functions.allowShell = [this](const std::string& where, const std::string& command) {
      // Noted before the answer is given, so refused commands are on the record too.
      askedShell.push_back(where + ": " + command);
      return base::makeReadyFuture(shellPermission);
    };
    return EditorAgentToolInvoker(std::move(functions));
  }

  AgentToolInvocationResult call(const std::string& name, base::Json args) {
    return base::waitFor(invoker().invoke(name, std::move(args)));
  }

  // Declared before the loop, which is built on it and therefore has to go first when the fixture
  // is torn down.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir folder;
  ShellPermission shellPermission = ShellPermission::allowed;
  std::vector<std::string> askedShell;
  std::string forwarded;
  // Empty stands for a preview that has not rendered yet.
  std::optional<EditorAgentToolInvoker::Png> picture;
};

TEST_F(HostToolsTest, ReadFileNumbersItsLinesAndNamesTheWindow) {
  const struct {
    base::Json args;
    std::string text;
  } cases[] = {
      {{{"path", "notes.txt"}}, "1\tone\n2\ttwo\n3\tthree"},
      {{{"path", "notes.txt"}, {"offset", 0}, {"limit", 1}}, "1\tone\n\n(lines 1-1 of 3)"},
      {{{"path", "notes.txt"}, {"offset", -4}, {"limit", 2.9}}, "1\tone\n2\ttwo\n\n(lines 1-2 of 3)"},
      {{{"path", "notes.txt"}, {"offset", 9}}, "\n\n(lines 4-3 of 3)"},
  };
  for (const auto& example : cases) {
    const AgentToolInvocationResult result = call("read_file", example.args);
    EXPECT_EQ(result.text, example.text) << example.args.dump();
    EXPECT_FALSE(result.isError);
  }
}

TEST_F(HostToolsTest, EditFileRefusesAnAmbiguousEditUnlessAllAreReplaced) {
  // Two places match and nothing says which is meant, so the tool refuses and gives the count.
  const AgentToolInvocationResult twice =
      call("edit_file", {{"path", "tovik/main.tovik"}, {"old_string", "\"a\""}, {"new_string", "\"b\""}});
  EXPECT_TRUE(twice.isError);
  EXPECT_EQ(
      twice.text,
      "edit_file: `old_string` matches 2 places in tovik/main.tovik. Include surrounding lines to make it "
      "unique, or pass `replace_all: true` to change all 2.");
  // The bare name finds tovik/main.tovik, yet the answer repeats the path as it was given.
  const AgentToolInvocationResult all =
      call("edit_file",
           {{"path", "main.tovik"}, {"old_string", "\"a\""}, {"new_string", "\"b\""}, {"replace_all", true}});
  EXPECT_EQ(all.text, "edited main.tovik (2 occurrences)");
  EXPECT_EQ(base::readTextFile(folder.file("tovik/main.tovik")), "Column\n  Text \"b\"\n  Text \"b\"\n");
  // A missing replacement deletes the text.
  EXPECT_EQ(call("edit_file", {{"path", "notes.txt"}, {"old_string", "two\n"}}).text,
            "edited notes.txt (1 occurrence)");
  // The edit works on the text as stored: the CRLF that read_file does not show is still there.
  EXPECT_EQ(base::readTextFile(folder.file("notes.txt")), "one\r\nthree\n");
}

TEST_F(HostToolsTest, WriteFileFindsTheOneFileOfThatNameAndSaysWhenTheFolderIsNoProject) {
  const AgentToolInvocationResult written =
      call("write_file", {{"path", "main.tovik"}, {"content", "Column\n"}});
  // Unlike edit_file, the answer gives the full path, which tells the agent where a bare name
  // ended up.
  EXPECT_EQ(written.text, "wrote " + folder.file("tovik/main.tovik"));
  EXPECT_EQ(base::readTextFile(folder.file("tovik/main.tovik")), "Column\n");

  base::removePath(folder.file("project.json"));
  // The missing project is only worth a note: the file is written all the same.
  const AgentToolInvocationResult loose = call("write_file", {{"path", "extra.tovik"}});
  EXPECT_TRUE(loose.text.starts_with("wrote " + folder.file("extra.tovik") +
                                     "\n\nNote: this folder is not a TOVIK project"))
      << loose.text;
}

TEST_F(HostToolsTest, PathsThatLeaveTheFolderAreRefused) {
  base::TempDir outside;
  base::writeFileAtomically(outside.file("secret.txt"), "secret");
  // One link to a folder and one to a file. Paths through them look as if they stay inside, so
  // they have to be judged by where they lead.
  ASSERT_EQ(::symlink(outside.path().c_str(), folder.file("out").c_str()), 0);
  ASSERT_EQ(::symlink(outside.file("secret.txt").c_str(), folder.file("tovik/link.txt").c_str()), 0);
  for (const char* tool : {"read_file", "edit_file", "write_file"}) {
    // The bare link.txt does not exist at the root; it is found by name under tovik and must be
    // refused there as well.
    for (const char* path : {"/etc/passwd", "../x", "out/secret.txt", "tovik/link.txt", "link.txt"}) {
      // Carries the arguments of all three tools, so that none of them can fail over a missing one
      // instead of the path.
      const AgentToolInvocationResult result =
          call(tool, {{"path", path}, {"old_string", "s"}, {"new_string", "t"}, {"content", "t"}});
      EXPECT_TRUE(result.isError) << tool << " " << path;
      EXPECT_EQ(result.text, std::string(tool) + " failed: path leaves the working folder: " + path)
          << tool << " " << path;
    }
  }
  EXPECT_EQ(base::readTextFile(outside.file("secret.txt")), "secret");
  EXPECT_EQ(call("list_directory", {{"path", "../"}}).text,
            "list_directory failed: path leaves the working folder: ../");
}

TEST_F(HostToolsTest, ANameTakesTheOneFileOfThatNameNamesSeveralAndLeavesNoneToTheLiteralPath) {
  // "a-b" sorts before "a/" by code units, though a folder-by-folder listing gives "a" first.
  for (const std::string sub : {"tovik/a", "tovik/a-b"}) {
    base::makeDirectories(folder.file(sub));
    put(sub + "/home.tovik", "Home\n");
  }
  // The sorted order puts '-' (0x2D) before '/' (0x2F), hence tovik/a-b first.
  const std::string several =
      " matches several files, name one of them: tovik/a-b/home.tovik, tovik/a/home.tovik";
  const struct {
    const char* tool;
    const char* path;
    std::string text;
    bool isError;
  } cases[] = {
      {"read_file", "main.tovik", "1\tColumn\n2\t  Text \"a\"\n3\t  Text \"a\"", false},
      {"edit_file", "main.tovik", "edited main.tovik (2 occurrences)", false},
      {"write_file", "main.tovik", "wrote " + folder.file("tovik/main.tovik"), false},
      {"read_file", "home.tovik", "read_file: home.tovik" + several, true},
      {"edit_file", "home.tovik", "edit_file: home.tovik" + several, true},
      {"write_file", "home.tovik", "wrote " + folder.file("home.tovik"), false},
      {"edit_file", "none.tovik", "edit_file: file not found: none.tovik", true},
      {"write_file", "none.tovik", "wrote " + folder.file("none.tovik"), false},
  };
  for (const auto& example : cases) {
    const AgentToolInvocationResult result = call(example.tool, {{"path", example.path},
                                                                 {"old_string", "a"},
                                                                 {"new_string", "b"},
                                                                 {"replace_all", true},
                                                                 {"content", "x"}});
    EXPECT_EQ(result.text, example.text) << example.tool << " " << example.path;
    EXPECT_EQ(result.isError, example.isError) << example.tool << " " << example.path;
  }
  // The write to home.tovik went to the root, so neither of the two files with that name changed.
  EXPECT_EQ(base::readTextFile(folder.file("tovik/a/home.tovik")), "Home\n");
  EXPECT_EQ(base::readTextFile(folder.file("tovik/a-b/home.tovik")), "Home\n");
  EXPECT_TRUE(call("read_file", {{"path", "missing.tovik"}}).text.starts_with("read_file failed: "));
}

TEST_F(HostToolsTest, ToolsOfTheServiceAreFlattenedAndUnknownOnesSaySo) {
  const AgentToolInvocationResult known = call("tovik_known", base::Json::object());
  // The parts are joined with nothing between them, and the image, which has no type, is called
  // image/png. The service's error flag is passed on.
  EXPECT_EQ(known.text, "a[image image/png]b");
  EXPECT_TRUE(known.isError);
  const AgentToolInvocationResult unknown = call("tovik_nothing", base::Json::object());
  EXPECT_EQ(unknown.text, "unknown tool: tovik_nothing");
  EXPECT_TRUE(unknown.isError);
  EXPECT_EQ(call("run_python", {}).text, "python execution is disabled");
  EXPECT_EQ(call("capture_preview", {}).text,
            "no live preview to capture (engine not running or not yet rendered)");
  // With a picture to capture, the answer is the path that writePng returned.
  picture = EditorAgentToolInvoker::Png{1, 2, 3};
  EXPECT_EQ(call("capture_screen", {}).text, "/tmp/shot.png");
  EXPECT_EQ(call("no_such_tool", {}).text, "unknown tool: no_such_tool");
}

TEST_F(HostToolsTest, ShellAnswersOutputThenErrorsWithTheExitFlag) {
  // The shell's printf turns \351 into the byte 0xE9, which is no valid UTF-8 in this place. Read
  // as Latin-1 it is é, or C3 A9 in UTF-8. Standard output comes before the errors, and the exit
  // code 1 sets the error flag.
  const AgentToolInvocationResult failed =
      call("run_shell", {{"command", "echo out; echo err >&2; printf '\\351t\\351' >&2; exit 1"}});
  EXPECT_TRUE(failed.isError);
  // Not UTF-8: read as Latin-1.
  EXPECT_EQ(failed.text, "out\nerr\n\xC3\xA9t\xC3\xA9");
  // A pipe and && need a real shell, and both ls and pwd show that it starts in the project
  // folder. The last newline is dropped from the answer.
  const AgentToolInvocationResult listed = call("run_shell", {{"command", "ls tovik | grep main && pwd"}});
  EXPECT_FALSE(listed.isError);
  EXPECT_EQ(listed.text, "main.tovik\n" + folder.path());
}

TEST_F(HostToolsTest, ShellRunsNothingThePersonDidNotAllow) {
  // The command's only effect is to create this file, so its absence proves that nothing ran.
  const std::string marker = folder.file("ran");
  for (const ShellPermission refused : {ShellPermission::declined, ShellPermission::unasked}) {
    shellPermission = refused;
    const AgentToolInvocationResult answer = call("run_shell", {{"command", "touch " + marker}});
    EXPECT_TRUE(answer.isError);
    // The two refusals must read differently: the person said no, or nobody could be asked.
    EXPECT_NE(answer.text.find(refused == ShellPermission::declined ? "declined" : "could not be asked"),
              std::string::npos)
        << answer.text;
    EXPECT_FALSE(base::pathExists(marker));
  }
  // Two calls with the same command give two questions: an earlier refusal is not reused.
  EXPECT_EQ(askedShell, (std::vector<std::string>{folder.path() + ": touch " + marker,
                                                  folder.path() + ": touch " + marker}));
  // Without anyone to ask, nothing runs either.
  EditorAgentToolInvoker::Functions bare;
  // allowShell stays unset, which has to count as a refusal and not as consent.
  bare.projectRoot = [this] { return std::optional<std::string>(folder.path()); };
  const AgentToolInvocationResult unasked =
      base::waitFor(EditorAgentToolInvoker(std::move(bare)).invoke("run_shell", {{"command", "touch " + marker}}));
  EXPECT_TRUE(unasked.isError);
  EXPECT_FALSE(base::pathExists(marker));
}

// The agent lets go of its invoker as it ends, while a command may still wait for the person's
// answer: the call goes on from what it took when it began.
TEST_F(HostToolsTest, AShellCallWaitingForThePersonOutlivesItsInvoker) {
  base::Promise<ShellPermission> answer;
  EditorAgentToolInvoker::Functions functions;
  functions.projectRoot = [this] { return std::optional<std::string>(folder.path()); };
  functions.allowShell = [&answer](const std::string&, const std::string&) { return answer.future(); };
  // The limits are ten seconds and four bytes of output, so hello is cut to hell. Limits unlike
  // the usual ones show whether the running call kept its own.
  auto held = std::make_unique<EditorAgentToolInvoker>(std::move(functions), ShellToolLimits{10s, 4});
  base::Future<AgentToolInvocationResult> ran = held->invoke("run_shell", {{"command", "echo hello"}});
  // Destroyed while the question is still open; the answer comes only on the next line. The call
  // may not reach back into the invoker from here on.
  held.reset();
  answer.setValue(ShellPermission::allowed);
  const AgentToolInvocationResult result = base::waitFor(ran);
  EXPECT_FALSE(result.isError);
  EXPECT_EQ(result.text.substr(0, 4), "hell");
  EXPECT_NE(result.text.find("[output cut at"), std::string::npos)
      << "the invoker's output cap was lost: " << result.text;
}

TEST_F(HostToolsTest, ShellStopsACommandAfterFiveMinutesAndCutsHugeOutput) {
  const EditorAgentToolInvoker shell = invoker();
  // The shell starts a child and waits for it, so the command cannot end by itself within the
  // test.
  base::Future<AgentToolInvocationResult> waiting = shell.invoke("run_shell", {{"command", "sleep 1000 & wait"}});
  // One second short of the limit the call must still be pending; the next second makes exactly
  // 300.
  clock.advance(299s);
  loop.runUntilIdle();
  EXPECT_FALSE(waiting.isReady());
  clock.advance(1s);
  const AgentToolInvocationResult stopped = base::waitFor(waiting);
  EXPECT_TRUE(stopped.isError);
  EXPECT_EQ(stopped.text, "run_shell failed: timed out after 300 s");

  // Three million bytes against a cap of 1048576. The surplus is dropped and a note added, but the
  // command still counts as a success.
  const AgentToolInvocationResult huge =
      call("run_shell", {{"command", "head -c 3000000 /dev/zero | tr '\\0' x"}});
  EXPECT_FALSE(huge.isError);
  EXPECT_EQ(huge.text, std::string(std::size_t(1) << 20, 'x') + "\n[output cut at 1 MiB]");
}

// A job the command leaves running keeps the shell's output open: the answer comes when the
// shell ends, with what was printed, and the job runs on.
TEST_F(HostToolsTest, ShellAnswersWhenTheShellEndsThoughABackgroundJobHoldsItsOutput) {
  const std::string pidFile = folder.file("job.pid");
  const EditorAgentToolInvoker shell = invoker();
  // exec replaces the inner shell with sleep under the same process id, so the number written to
  // the file is that of the job itself.
  base::Future<AgentToolInvocationResult> waiting = shell.invoke(
      "run_shell", {{"command", "echo started; sh -c 'echo $$ > " + pidFile + "; exec sleep 120' &"}});
  // A limit in real time, because the processes are real and do not follow the fake clock.
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!waiting.isReady() && std::chrono::steady_clock::now() < deadline) {
    // The loop's time moves only when told to, so both clocks are fed in each round. Sixty seconds
    // hold at most 6000 rounds of 10 ms, or 300 s of fake time; a larger step could reach the
    // shell's own time limit before this deadline.
    clock.advance(50ms);
    loop.runUntilIdle();
    ::usleep(10000);
  }
  ASSERT_TRUE(waiting.isReady()) << "the answer waited for the background job";
  const AgentToolInvocationResult answered = waiting.get();
  EXPECT_EQ(answered.text, "started");
  EXPECT_FALSE(answered.isError);
  // The answer does not wait for the job, so the file may still be missing or empty when it
  // arrives.
  while ((!base::isFile(pidFile) || base::readTextFile(pidFile).empty()) && std::chrono::steady_clock::now() < deadline)
    ::usleep(10000);
  ASSERT_TRUE(base::isFile(pidFile));
  const pid_t job = static_cast<pid_t>(std::stol(base::readTextFile(pidFile)));
  // Signal 0 delivers nothing and only checks that the process exists.
  EXPECT_EQ(::kill(job, 0), 0) << "the job goes on after the answer";
  ::kill(job, SIGKILL);
}

TEST(HostToolSchemas, SixToolsWithTheirRequiredArguments) {
  const base::Json schemas = editorHostToolSchemas();
  std::vector<std::string> names;
  for (const base::Json& schema : schemas) names.push_back(schema["function"]["name"]);
  // Fixes the order as well as the names; the indexes below rely on it, with 1 for edit_file, 3
  // for list_directory and 5 for capture_preview.
  EXPECT_EQ(names, (std::vector<std::string>{"read_file", "edit_file", "write_file", "list_directory",
                                             "run_shell", "capture_preview"}));
  EXPECT_EQ(schemas[1]["function"]["parameters"]["required"],
            (base::Json{"path", "old_string", "new_string"}));
  // list_directory can be called without a path, so its schema has no list of required arguments
  // at all, not an empty one.
  EXPECT_FALSE(schemas[3]["function"]["parameters"].contains("required"));
  EXPECT_TRUE(schemas[5]["function"]["parameters"]["properties"].empty());
}

}  // namespace editor_agent_tool_invoker_test
}  // namespace tovik::editor
