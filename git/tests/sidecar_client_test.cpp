// The client against a scripted engine on a clock driven by hand.
#include "git/sidecar/sidecar_client.h"

#include <gtest/gtest.h>

#include "base/async/stream_controller.h"
#include "base/loop/fake_clock.h"
#include "git/protocol/git_error.h"

using namespace std::chrono_literals;

namespace tovik::git {
namespace {

// One engine process whose lines the test writes and whose input it reads.
class ScriptedIo final : public SidecarIo {
 public:
  base::Stream<std::string> standardOutput() override { return out.stream(); }
  base::Stream<std::string> standardError() override { return err.stream(); }
  void writeLine(const std::string& text) override {
    written.push_back(base::parseJson(text));
    if (onRequest) onRequest(written.back());
  }
  void kill() override { exit(-9); }
  base::Future<int> exitCode() override { return exited.future(); }

  void say(const std::string& line) { out.add(line + "\n"); }
  void hello(int protocol = 1) { say(R"({"event":"hello","protocol":)" + std::to_string(protocol) + "}"); }
  void exit(int code) {
    killed = killed || code == -9;
    if (!exited.isCompleted()) exited.setValue(code);
  }

  base::StreamController<std::string> out;
  base::StreamController<std::string> err;
  base::Promise<int> exited;
  std::vector<base::Json> written;
  std::function<void(const base::Json&)> onRequest;
  bool killed = false;
};

// The client's handle on a scripted process, which the test keeps after the client lets go.
class HeldIo final : public SidecarIo {
 public:
  explicit HeldIo(std::shared_ptr<ScriptedIo> io) : io_(std::move(io)) {}
  base::Stream<std::string> standardOutput() override { return io_->standardOutput(); }
  base::Stream<std::string> standardError() override { return io_->standardError(); }
  void writeLine(const std::string& text) override { io_->writeLine(text); }
  void kill() override { io_->kill(); }
  base::Future<int> exitCode() override { return io_->exitCode(); }

 private:
  std::shared_ptr<ScriptedIo> io_;
};

class SidecarClientTest : public ::testing::Test {
 protected:
  SidecarClientTest() {
    options.starter = [this](const std::string&) {
      auto io = std::make_shared<ScriptedIo>();
      held.push_back(io);
      processes.push_back(io.get());
      // The real engine's hello comes after the client listens; so does this one.
      if (autoHello) loop.post([raw = io.get()] { raw->hello(); });
      if (answer)
        io->onRequest = [raw = io.get(), this](const base::Json& request) { answer(*raw, request); };
      return std::make_unique<HeldIo>(io);
    };
  }

  void settle() { loop.runUntilIdle(); }

  template <class T>
  std::string failureText(const base::Future<T>& future) {
    settle();
    EXPECT_TRUE(future.isReady());
    try {
      future.get();
    } catch (const GitError& error) {
      return std::string(gitErrorName(error.code())) + ": " + error.message();
    }
    return "no failure";
  }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  SidecarClientOptions options;
  std::vector<std::shared_ptr<ScriptedIo>> held;
  std::vector<ScriptedIo*> processes;
  bool autoHello = true;
  std::function<void(ScriptedIo&, const base::Json&)> answer;
};

void answerOk(ScriptedIo& io, const base::Json& request, const std::string& result = "{}") {
  if (request["op"] == "cancel") return;
  io.say(R"({"id":)" + std::to_string(request["id"].get<int>()) + R"(,"ok":true,"result":)" + result + "}");
}

TEST_F(SidecarClientTest, TwoCallsShareOneStartAndAnswersMatchById) {
  autoHello = false;
  SidecarClient client("/engine", {}, options);
  auto first = client.call("status", "/r");
  auto second = client.call("log", "/r", {{"limit", 5}});
  settle();
  ASSERT_EQ(processes.size(), 1u);
  EXPECT_TRUE(processes[0]->written.empty());  // nothing goes out before the hello
  processes[0]->hello();
  settle();
  ASSERT_EQ(processes[0]->written.size(), 2u);
  EXPECT_EQ(processes[0]->written[0]["id"], 1);
  EXPECT_EQ(processes[0]->written[1]["args"]["limit"], 5);
  processes[0]->say(R"({"id":2,"ok":true,"result":5})");
  processes[0]->say(R"({"id":1,"ok":true,"result":{"branch":"main"}})");
  processes[0]->say(R"({"ok":true})");
  settle();
  EXPECT_EQ(second.get()["value"], 5);
  EXPECT_EQ(first.get()["branch"], "main");
}

// The status of a large tree is a line of megabytes, read on a worker: it comes whole to its own
// request, and an answer written after it is not held back by it.
TEST_F(SidecarClientTest, ALongAnswerComesWholeToItsRequestBesideShortOnes) {
  SidecarClient client("/engine", {}, options);
  auto status = client.call("status", "/r");
  auto log = client.call("log", "/r");
  settle();
  std::string entries;
  for (int i = 0; i < 40000; ++i) entries += std::string(i == 0 ? "" : ",") + R"({"path":"node_modules/f)" + std::to_string(i) + R"(.js"})";
  processes[0]->say(R"({"id":1,"ok":true,"result":{"entries":[)" + entries + "]}}");
  processes[0]->say(R"({"id":2,"ok":true,"result":{"commits":[]}})");
  settle();
  ASSERT_TRUE(log.isReady());
  EXPECT_TRUE(log.get()["commits"].empty());
  const base::Json answer = base::waitFor(status);
  ASSERT_EQ(answer["entries"].size(), 40000u);
  EXPECT_EQ(answer["entries"][39999]["path"], "node_modules/f39999.js");
}

TEST_F(SidecarClientTest, LateHelloFailsTheCallAndTheNextCallStartsAgain) {
  autoHello = false;
  SidecarClient client("/engine", {}, options);
  auto late = client.call("status", "/r");
  settle();
  clock.advance(5s);
  EXPECT_EQ(failureText(late), "engineCrashed: /engine said nothing within 5s");
  EXPECT_TRUE(processes[0]->killed);
  autoHello = true;
  answer = [](ScriptedIo& io, const base::Json& request) { answerOk(io, request); };
  auto next = client.call("status", "/r");
  settle();
  EXPECT_EQ(processes.size(), 2u);
  EXPECT_TRUE(next.isReady() && !next.hasError());
}

TEST_F(SidecarClientTest, AnotherProtocolIsAMismatchAndNoCrash) {
  autoHello = false;
  SidecarClient client("/engine", {}, options);
  for (int attempt = 0; attempt < 4; ++attempt) {
    auto call = client.call("status", "/r");
    settle();
    processes.back()->hello(2);
    settle();
    ASSERT_TRUE(call.hasError());
    try {
      call.get();
    } catch (const GitError& error) {
      EXPECT_EQ(error.code(), GitErrorCode::engineVersionMismatch);
      EXPECT_EQ(error.message(), "/engine speaks protocol 2, this editor speaks 1");
      EXPECT_EQ(error.detail()["expected"], 1);
    }
  }
  EXPECT_EQ(processes.size(), 4u);  // never held back by the crash limit
}

TEST_F(SidecarClientTest, ThreeCrashesWithinAMinuteHoldBackTheEngine) {
  SidecarClient client("/engine", {}, options);
  // A commit changes the repository, so one cut off by a crash is not sent again.
  for (int crash = 0; crash < 3; ++crash) {
    auto pending = client.call("commit", "/r");
    settle();
    processes.back()->exit(1);
    EXPECT_EQ(failureText(pending), "engineCrashed: the git engine exited with 1 during commit");
    clock.advance(10s);
  }
  EXPECT_EQ(failureText(client.call("status", "/r")),
            "engineCrashed: the git engine crashed 3 times in the last 60s and was not restarted");
  clock.advance(31s);  // 61 s after the first crash
  answer = [](ScriptedIo& io, const base::Json& request) { answerOk(io, request); };
  auto again = client.call("status", "/r");
  settle();
  EXPECT_EQ(processes.size(), 4u);
  EXPECT_TRUE(again.isReady() && !again.hasError());
}

// The engine killed between two requests: the next one, sent before its end is known, is cut
// off. One that changes nothing is answered by a new engine; one that changes the repository
// says the engine ended, and is not sent again.
TEST_F(SidecarClientTest, AnEngineEndedBetweenRequestsIsRestartedAndAReadIsSentAgain) {
  answer = [](ScriptedIo& io, const base::Json& request) { answerOk(io, request, R"({"branch":"main"})"); };
  SidecarClient client("/engine", {}, options);
  auto first = client.call("open", "/r");
  settle();
  ASSERT_TRUE(first.isReady() && !first.hasError());
  for (const char* op : {"open", "commit"}) {
    SCOPED_TRACE(op);
    // Killed: the request goes out before the exit is seen, and is never answered.
    processes.back()->onRequest = {};
    auto next = client.call(op, "/r");
    settle();
    processes.back()->exit(-9);
    settle();
    if (std::string(op) == "open") {
      ASSERT_TRUE(next.isReady() && !next.hasError()) << failureText(next);
      EXPECT_EQ(next.get()["branch"], "main");
    } else {
      EXPECT_EQ(failureText(next), "engineCrashed: the git engine exited with -9 during commit");
    }
  }
  EXPECT_EQ(processes.size(), 2u);
}

TEST_F(SidecarClientTest, APushIgnoringItsCancelTimesOutAndTheEngineIsKilled) {
  SidecarClient client("/engine", {}, options);
  auto push = client.call("push", "/r");
  settle();
  clock.advance(300s);
  ASSERT_EQ(processes[0]->written.size(), 2u);
  EXPECT_EQ(processes[0]->written[1]["op"], "cancel");
  EXPECT_EQ(processes[0]->written[1]["args"]["target"], 1);
  EXPECT_EQ(processes[0]->written[1]["id"], 2);
  EXPECT_FALSE(push.isReady());
  clock.advance(2s);
  EXPECT_EQ(failureText(push), "timeout: push did not finish within 300s and did not stop when asked");
  EXPECT_TRUE(processes[0]->killed);
  EXPECT_EQ(SidecarClient::timeoutFor("status"), std::chrono::seconds(120));
}

TEST_F(SidecarClientTest, FailuresCarryTheLastFiftyStderrLines) {
  std::vector<std::string> logged;
  SidecarClient client(
      "/engine", [&](const std::string& line) { logged.push_back(line); }, options);
  auto fetch = client.call("fetch", "/r");
  settle();
  for (int i = 1; i <= 60; ++i) processes[0]->err.add("line " + std::to_string(i) + "\n");
  processes[0]->say(
      R"({"id":1,"ok":false,"error":{"code":"auth_failed","message":"no","detail":{"reason":"r"}}})");
  settle();
  try {
    fetch.get();
    FAIL();
  } catch (const GitError& error) {
    EXPECT_EQ(error.code(), GitErrorCode::authFailed);
    ASSERT_EQ(error.detail()["stderr"].size(), 50u);
    EXPECT_EQ(error.detail()["stderr"][0], "line 11");
    EXPECT_EQ(error.detail()["reason"], "r");
  }
  EXPECT_EQ(logged.size(), 60u);
  auto bare = client.call("status", "/r");
  settle();
  processes[0]->say(R"({"id":2,"ok":false})");
  EXPECT_EQ(failureText(bare), "internal: the engine failed without saying why");
}

TEST_F(SidecarClientTest, MalformedOutputIsSkippedAndLaterLinesStillArrive) {
  SidecarClient client("/engine", {}, options);
  auto status = client.call("status", "/r");
  settle();
  processes[0]->out.add("\xFF\xFE garbage\n");
  processes[0]->say(R"({"id":1,"ok":true,"result":{"ok":1}})");
  settle();
  ASSERT_TRUE(status.isReady());
  EXPECT_EQ(status.get()["ok"], 1);
}

TEST_F(SidecarClientTest, ConfigurationIsReplayedAfterEachStart) {
  answer = [](ScriptedIo& io, const base::Json& request) { answerOk(io, request); };
  SidecarClient client("/engine", {}, options);
  auto configured =
      client.configure(GitEngineConfig{.ssh = std::nullopt, .identity = GitIdentity{"A", "a@x"}});
  settle();
  EXPECT_TRUE(processes.empty());  // stored until the engine runs
  auto first = client.call("status", "/r");
  settle();
  EXPECT_EQ(processes[0]->written[0]["op"], "configure");
  EXPECT_EQ(processes[0]->written[0]["args"]["identity"]["name"], "A");
  processes[0]->exit(1);
  settle();
  auto second = client.call("status", "/r");
  settle();
  ASSERT_EQ(processes.size(), 2u);
  EXPECT_EQ(processes[1]->written[0]["op"], "configure");
  EXPECT_TRUE(second.isReady() && !second.hasError());
}

TEST_F(SidecarClientTest, DisposeShutsDownAndLaterCallsFail) {
  answer = [](ScriptedIo& io, const base::Json& request) {
    answerOk(io, request);
    if (request["op"] == "shutdown") io.exit(0);
  };
  SidecarClient client("/engine", {}, options);
  auto first = client.call("status", "/r");
  settle();
  auto disposed = client.dispose();
  settle();
  EXPECT_TRUE(disposed.isReady());
  EXPECT_EQ(processes[0]->written.back()["op"], "shutdown");
  EXPECT_EQ(failureText(client.call("status", "/r")), "engineMissing: the git engine was shut down");

  SidecarClient idle("/engine", {}, options);
  auto idleDisposed = idle.dispose();
  settle();
  EXPECT_TRUE(idleDisposed.isReady());
  EXPECT_EQ(failureText(idle.call("status", "/r")), "engineMissing: the git engine was shut down");
  EXPECT_EQ(processes.size(), 1u);
}

// A client freed while a call waits for its engine's hello runs no more of that call: the call
// breaks, and the start's time limit, coming later, reads nothing of the client.
TEST_F(SidecarClientTest, AClientFreedWhileACallWaitsForTheEngineRunsNoMoreOfIt) {
  autoHello = false;
  auto client = std::make_unique<SidecarClient>("/engine", nullptr, options);
  auto waiting = client->call("status", "/r");
  settle();
  client.reset();
  clock.advance(5s);
  settle();
  ASSERT_TRUE(waiting.isReady());
  EXPECT_THROW(waiting.get(), base::BrokenPromise);
}

// Freed before its engine's hello and before the hello's time limit, the client kills that engine
// and lets go of it at once: nothing else would end the start waiting for the hello once the loop
// has ended.
TEST_F(SidecarClientTest, AClientFreedBeforeItsEngineSaysHelloKillsItAndLetsItGo) {
  autoHello = false;
  auto client = std::make_unique<SidecarClient>("/engine", nullptr, options);
  auto waiting = client->call("status", "/r");
  settle();
  ASSERT_EQ(held.size(), 1u);
  client.reset();
  settle();
  EXPECT_TRUE(held[0]->killed);
  EXPECT_EQ(held[0].use_count(), 1);
  ASSERT_TRUE(waiting.isReady());
  EXPECT_THROW(waiting.get(), base::BrokenPromise);
}

}  // namespace
}  // namespace tovik::git
