#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

#include "agents/interface/active_file_provider.h"
#include "agents/interface/agent_message_block.h"
#include "agents/interface/reply_bound.h"
#include "agents/local/http_narve_transport.h"
#include "agents/local/narve_context.h"
#include "agents/local/tovik_local_agent_plugin.h"
#include "base/async/stream_controller.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/timer.h"
#include "base/process/process.h"
#include "base/tests/support/held_port.h"

namespace tovik::agents {
namespace local_agent_server_test {

using std::chrono::milliseconds;

std::string serverScript() {
  return std::string(TOVIK_SOURCE_DIR) + "/tools/local_model_server/narve-server";
}

// The local back end against our server stand-in, on a real loop: a temporary home for the
// discovery file, a port held for it, and the stand-in as LM_ENGINE_BIN unless a test says otherwise.
class LocalAgentServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    environment = processEnvironment();
    environment["HOME"] = home.path();
    environment["TOVIK_NARVE_PORT"] = std::to_string(port);
    environment["LM_ENGINE_BIN"] = serverScript();
    // A value set in the shell that runs the tests would otherwise reach the back end, and the
    // launch test expects the line that names gemma.
    environment.erase("NARVE_AGENT");
    // The callback copies the map each time it is called, so a later change such as a missing
    // LM_ENGINE_BIN is what the back end gets when it next asks.
    backend = std::make_shared<TovikLocalAgentPlugin>([this] { return environment; });
    // Both listeners are in place before a test acts, so seen and phaseLines hold the history from
    // the first change on.
    statuses = std::make_unique<base::StreamSubscription>(
        backend->modelStatusStream().listen([this](AgentModelStatus status) { seen.push_back(status); }));
    phases = std::make_unique<base::StreamSubscription>(backend->currentPhaseStream().listen(
        [this](const std::optional<std::string>& line) { phaseLines.push_back(line.value_or("(none)")); }));
  }

  void TearDown() override {
    // The listeners go first, so nothing that dispose() reports is written to the vectors. A
    // server started by hand belongs to the test, not to the back end, and is killed here.
    statuses.reset();
    phases.reset();
    base::waitFor(backend->dispose());
    backend.reset();
    if (server) server->kill();
  }

  // Runs the loop until `done` holds while `turn` runs; a turn that ends first will not show it.
  // The cap, above the back end's own two minutes for a server to start, only keeps a broken
  // test from hanging. A failure carries the back end's log, which says what happened instead.
  template <class Predicate>
  ::testing::AssertionResult runUntil(const base::Future<void>& turn, Predicate done) {
    const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    // Shared by the timer and the loop below. It is asked before the loop first runs, so a
    // condition that already holds returns at once.
    const auto over = [&] { return done() || turn.isReady() || std::chrono::steady_clock::now() > cap; };
    // Wakes the loop every 10 ms to test the condition, so even a server that sends nothing cannot
    // hold the wait past the cap.
    base::Timer poll = base::Timer::periodic(milliseconds(10), [&] {
      if (over()) loop.stop();
    });
    while (!over()) loop.run();
    // Asked before the turn's state: a turn that finished in the same moment as the condition came
    // true is a success.
    if (done()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure()
                                         << (turn.isReady() ? "the turn ended first" : "no answer in 180 s")
                                         << "; the back end's log:";
    for (const AgentLogEntryPtr& entry : backend->log())
      failure << "\n  " << entry->category << ": " << entry->message;
    return failure;
  }

  // Runs the loop for a while, so that what a server writes meanwhile is read.
  void runFor(milliseconds span) {
    base::Timer end(span, [this] { loop.stop(); });
    loop.run();
  }

  void startServerByHand(const std::optional<std::string>& token) {
    base::ProcessOptions options;
    options.program = serverScript();
    options.arguments = {"", "--addr", "127.0.0.1:" + std::to_string(port)};
    options.environment = environment;
    options.environmentMode = base::EnvironmentMode::replace;
    // Set only in the child's copy of the environment. The back end's own map stays without it, so
    // it has to learn the token from the discovery file.
    if (token) options.environment["NARVE_TOKEN"] = *token;
    server = std::make_unique<base::Process>(base::Process::start(options));
    // Health is asked without a token, so the probe also works on a server started with one.
    HttpNarveTransport probe("http://127.0.0.1:" + std::to_string(port), std::nullopt);
    // 600 tries with 100 ms between them give the script about a minute to come up.
    for (int attempt = 0; attempt < 600 && !base::waitFor(probe.health()); ++attempt) {
      base::Promise<void> pause;
      base::Timer wait(milliseconds(100), [&pause] { pause.setValue(); });
      base::waitFor(pause.future());
    }
    ASSERT_TRUE(base::waitFor(probe.health()));
  }

  std::vector<base::Json> requests(const std::string& path) {
    base::CurlHttpClient client;
    base::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/debug/requests";
    const base::HttpResponse response = base::waitFor(client.send(request));
    std::vector<base::Json> matching;
    for (const base::Json& each : base::parseJson(response.body)) {
      if (each["path"] == path) matching.push_back(each);
    }
    return matching;
  }

  bool logHas(const std::string& message) const {
    for (const AgentLogEntryPtr& entry : backend->log()) {
      if (entry->message == message) return true;
    }
    return false;
  }

  // The start of an id tells the kind of message: "a" is a reply, "q" a question card, "u" the
  // person's message, "p" a plan card and "consent" a consent card. The search runs from the
  // newest back and covers only the conversation on display, so it misses a turn that runs in
  // another session.
  AgentChatMessagePtr messageWithPrefix(const std::string& prefix) const {
    const AgentMessageList list = backend->messages();
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
      if ((*it)->id.starts_with(prefix)) return *it;
    }
    return nullptr;
  }

  std::string lastAgentText() const {
    const AgentChatMessagePtr message = messageWithPrefix("a");
    return message ? message->text.str() : "";
  }

  // Declared first and so destroyed last, after the back end, process and subscriptions below.
  base::EventLoop loop;
  base::TempDir home{"tovik-narve-home"};
  base::TempDir project{"tovik-narve-project"};
  held_port::HeldPort heldPort;
  // Takes its value from heldPort, so it must stay below it.
  int port = heldPort.number();
  NarveEnvironment environment;
  std::shared_ptr<TovikLocalAgentPlugin> backend;
  std::unique_ptr<base::Process> server;
  std::vector<AgentModelStatus> seen;
  std::vector<std::string> phaseLines;
  std::unique_ptr<base::StreamSubscription> statuses;
  std::unique_ptr<base::StreamSubscription> phases;
};

TEST_F(LocalAgentServerTest, ALaunchedServerGetsAFreshTokenThatEveryPostCarries) {
  base::waitFor(backend->ensureRunning());
  EXPECT_EQ(seen, (std::vector<AgentModelStatus>{AgentModelStatus::loading, AgentModelStatus::ready}));
  EXPECT_TRUE(logHas("launching " + serverScript() + "  --addr 127.0.0.1:" + std::to_string(port) +
                     " --device auto --host-tools (NARVE_AGENT=gemma)"));
  // Read back through the same home the back end was given, so this is the token of the server
  // just launched.
  const std::optional<std::string> token = NarveDiscovery({{"HOME", home.path()}}).readToken();
  ASSERT_TRUE(token);
  EXPECT_EQ(token->size(), 64u);

  // The editor's open document is noted in the log, its text is not sent.
  struct OpenDocument final : EditorContentProvider {
    std::optional<std::pair<std::string, std::string>> activeFile() const override {
      return std::make_pair(std::string("tovik/main.tovik"), std::string("<Screen/>"));
    }
  };
  backend->setContentProvider(std::make_shared<OpenDocument>());
  base::waitFor(backend->sendMessage("hello"));
  EXPECT_EQ(lastAgentText(), "Echo: hello");
  EXPECT_TRUE(logHas("active file tovik/main.tovik"));
  const std::vector<base::Json> tasks = requests("/task/stream");
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0]["token"], *token);
  EXPECT_EQ(tasks[0]["contentType"], "application/json");
  // The context is the bare preamble, which shows that the open document's text stayed out. With
  // no project folder set the mode is "home" and there is no sessions_dir.
  EXPECT_EQ(tasks[0]["body"], base::writeCompactJson(base::Json{{"session", "editor"},
                                                                {"question", "hello"},
                                                                {"locale", "en"},
                                                                {"context", kNarvePreamble},
                                                                {"mode", "home"}}));
  const std::vector<base::Json> attaches = requests("/attach");
  ASSERT_EQ(attaches.size(), 1u);
  EXPECT_EQ(base::parseJson(attaches[0]["body"].get<std::string>())["pid"], static_cast<int>(getpid()));
  EXPECT_EQ(requests("/health").size() >= 1, true);

  // The step's 24 tokens in 400 ms show on the phase line; the line is cleared at the end.
  bool speedShown = false;
  // 24 tokens / 0.4 s = 60 per second. Only the end of the line is compared, because the seconds
  // before it vary.
  for (const std::string& line : phaseLines) speedShown = speedShown || line.ends_with(" · ↓ 24 · 60 tok/s)");
  EXPECT_TRUE(speedShown);
  EXPECT_EQ(phaseLines.back(), "(none)");
  // Before any step there are no tokens: only the seconds show.
  ASSERT_GE(phaseLines.size(), 2u);
  EXPECT_TRUE(phaseLines[0].starts_with("Thinking (") && phaseLines[0].ends_with("s)")) << phaseLines[0];
  EXPECT_TRUE(phaseLines[1].starts_with("Reading the task (") && phaseLines[1].ends_with("s)"))
      << phaseLines[1];
  const AgentChatMessagePtr answer = messageWithPrefix("a");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->agentRole, "planner");
  EXPECT_EQ(answer->thinkingText, "Reading the question");
  EXPECT_EQ(answer->blocks->size(), 2u);

  // A healthy resident server is kept without a new status.
  base::waitFor(backend->ensureRunning());
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(LocalAgentServerTest, ARunningServerIsReusedWithTheDiscoveryTokenAndRelaunchedWhenGone) {
  startServerByHand("by-hand-token");
  base::waitFor(backend->ensureRunning());
  EXPECT_TRUE(logHas("reusing narve-server on :" + std::to_string(port)));
  base::waitFor(backend->sendMessage("again"));
  EXPECT_EQ(lastAgentText(), "Echo: again");
  EXPECT_EQ(requests("/task/stream")[0]["token"], "by-hand-token");

  // The server dies while a question waits: posting the answer fails and ends the turn.
  base::Future<void> turn = backend->sendMessage("ask {}");
  // Once the card is up the turn waits for a person, so the server can be killed at a known point.
  ASSERT_TRUE(runUntil(turn, [&] { return messageWithPrefix("q") != nullptr; }));
  server->kill();
  // The process must be gone before the answer is posted, or the post could still reach it.
  base::waitFor(server->exitCode());
  base::waitFor(backend->answerPickerText("late"));
  base::waitFor(turn);
  EXPECT_TRUE(backend->log().back()->message == "END");
  EXPECT_TRUE(backend->log()[backend->log().size() - 2]->message.starts_with("stream error: "));
  EXPECT_EQ(backend->currentPhase(), std::nullopt);

  environment["LM_ENGINE_BIN"] = home.file("missing-server");
  base::waitFor(backend->ensureRunning());
  EXPECT_TRUE(logHas("resident narve gone — re-launching"));
  EXPECT_TRUE(logHas("narve-server binary not found (set LM_ENGINE_BIN or publish the engine artifact)"));
  // The first ensureRunning gives loading and ready. The second finds the server gone (notLoaded),
  // tries again (loading) and ends in error for want of an executable.
  EXPECT_EQ(seen, (std::vector<AgentModelStatus>{AgentModelStatus::loading, AgentModelStatus::ready,
                                                 AgentModelStatus::notLoaded, AgentModelStatus::loading,
                                                 AgentModelStatus::error}));
}

// A server that refuses the task (here the token is not the one it was started with) ends the turn
// with its answer in the log, not as a turn that said nothing.
TEST_F(LocalAgentServerTest, ARefusedTaskEndsTheTurnWithTheServersAnswerInTheLog) {
  startServerByHand("by-hand-token");
  // With the discovery file gone the back end finds no token. The health check needs none, so the
  // server still counts as running and the refusal comes only at the task.
  ASSERT_TRUE(base::removePath(NarveDiscovery({{"HOME", home.path()}}).file()));
  base::waitFor(backend->sendMessage("hello"));
  EXPECT_TRUE(logHas("stream error: the server answered 401 to the task"));
  EXPECT_EQ(backend->log().back()->message, "END");
  EXPECT_EQ(requests("/task/stream").at(0)["token"], nullptr);
}

TEST_F(LocalAgentServerTest, WithoutAServerOrAnExecutableTheTurnAddsNothing) {
  environment["LM_ENGINE_BIN"] = home.file("missing-server");
  base::waitFor(backend->sendMessage("hello"));
  EXPECT_TRUE(logHas("No transport — narve not running"));
  EXPECT_TRUE(backend->messages()->empty());
  EXPECT_EQ(backend->modelStatus(), AgentModelStatus::error);
}

// The server's output and each answer are logged: a studio that runs for days keeps only the latest.
TEST_F(LocalAgentServerTest, TheLogKeepsItsLatestEntries) {
  environment["LM_ENGINE_BIN"] = home.file("missing-server");
  base::waitFor(backend->sendMessage("hello"));
  ASSERT_FALSE(backend->log().empty());
  // Kept to look for this very entry later. Comparing texts would not do, since the turns that
  // follow log the same words.
  const AgentLogEntryPtr first = backend->log().front();
  while (backend->log().size() < TovikLocalAgentPlugin::kKeptLogEntries) base::waitFor(backend->sendMessage("again"));
  // Each of these turns logs at least its closing line, so ten of them push entries out of a log
  // that is already full.
  for (int turn = 0; turn < 10; ++turn) base::waitFor(backend->sendMessage("and again"));
  EXPECT_EQ(backend->log().size(), TovikLocalAgentPlugin::kKeptLogEntries);
  EXPECT_EQ(std::find(backend->log().begin(), backend->log().end(), first), backend->log().end());
  EXPECT_EQ(backend->log().back()->message, "No transport — narve not running");
}

TEST_F(LocalAgentServerTest, AToolCallRunsThroughTheInvokerAndIsAnsweredOnToolResult) {
  std::vector<std::string> invoked;
  backend->setToolInvoker([&invoked](const std::string& name, const base::Json& arguments) {
    invoked.push_back(name + " " + base::writeCompactJson(arguments));
    return base::makeReadyFuture(AgentToolInvocationResult{"Column\n  Text", false});
  });
  base::waitFor(backend->sendMessage("tool read_file {\"path\":\"tovik/main.tovik\"}"));
  EXPECT_EQ(invoked, (std::vector<std::string>{"read_file {\"path\":\"tovik/main.tovik\"}"}));
  EXPECT_EQ(lastAgentText(), "read_file gave: Column\n  Text");
  const std::vector<base::Json> results = requests("/tool_result");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]["body"],
            R"({"session":"editor","id":"1","output":"Column\n  Text","is_error":false})");
  const AgentChatMessagePtr message = messageWithPrefix("a");
  ASSERT_TRUE(message);
  const auto* tool = dynamic_cast<const AgentToolUseBlock*>((*message->blocks)[1].get());
  ASSERT_TRUE(tool);
  EXPECT_EQ(tool->toolName, "read_file");
  EXPECT_EQ(tool->toolUseId, "1");
  EXPECT_EQ(tool->status, AgentToolStatus::success);
  ASSERT_TRUE(tool->result);
  EXPECT_EQ(tool->result->content, "Column\n  Text");
  EXPECT_EQ(tool->result->id, tool->id + "_res");
  // A plain echo ends as planner with one piece of thinking. Here more thinking follows the tool
  // result, so the role has become worker and the two thoughts are joined by a blank line.
  EXPECT_EQ(message->agentRole, "worker");
  EXPECT_EQ(message->agentModel, "gemma-worker");
  EXPECT_EQ(message->thinkingText, "Reading the question\n\nLooking at the result");

  // With no invoker the call is answered with an error, so the server is not left waiting and the
  // turn can end.
  backend->setToolInvoker(nullptr);
  base::waitFor(backend->sendMessage("tool screen {}"));
  EXPECT_EQ(lastAgentText(), "screen failed: Tool execution is unavailable in the editor.");
}

TEST_F(LocalAgentServerTest, AQuestionCardTakesAMultipleChoiceAndCancelAnswersEmpty) {
  base::Future<void> turn =
      backend->sendMessage(R"(ask {"question":" Colour? ","options":["red"," ","blue"],"multiSelect":true})");
  ASSERT_TRUE(runUntil(turn, [&] { return messageWithPrefix("q") != nullptr; }));
  const AgentChatMessagePtr card = messageWithPrefix("q");
  // The spaces round " Colour? " are trimmed, and of the three options the blank one is dropped,
  // which leaves two.
  EXPECT_EQ(card->text, "Colour?");
  EXPECT_EQ(*card->clarificationOptions, (std::vector<std::string>{"red", "blue"}));
  EXPECT_TRUE(card->clarificationMultiSelect);
  EXPECT_EQ(backend->currentPhase(), std::nullopt);
  base::waitFor(backend->answerPickerMultiSelect({"red", "blue"}));
  base::waitFor(turn);
  EXPECT_EQ(lastAgentText(), "ask_user gave: red, blue");
  EXPECT_EQ(messageWithPrefix("q")->clarificationAnswer, "red, blue");
  EXPECT_EQ(messageWithPrefix("u")->text, "red, blue");

  turn = backend->sendMessage("ask {}");
  // The first card is still in the conversation, so the wait is for a card with another id.
  ASSERT_TRUE(runUntil(turn, [&] { return messageWithPrefix("q")->id != card->id; }));
  EXPECT_EQ(messageWithPrefix("q")->text, "Please clarify");
  EXPECT_EQ(*messageWithPrefix("q")->clarificationOptions, (std::vector<std::string>{"Type something."}));
  EXPECT_FALSE(messageWithPrefix("q")->clarificationMultiSelect);
  base::waitFor(backend->cancelMessage());
  base::waitFor(turn);
  EXPECT_EQ(messageWithPrefix("q")->clarificationAnswer, "");
  // An empty answer adds no message, so the person's latest is still the question itself.
  EXPECT_EQ(messageWithPrefix("u")->text, "ask {}");
  // Cancel leads to two posts: an empty result for the open call, not marked as an error, and the
  // cancel itself.
  EXPECT_EQ(requests("/tool_result").back()["body"],
            R"({"session":"editor","id":"2","output":"","is_error":false})");
  EXPECT_EQ(requests("/cancel").back()["body"], R"({"session":"editor"})");
}

TEST_F(LocalAgentServerTest, PlanCardsCreateTheProjectWhenApprovedAndCarryARefinement) {
  std::vector<std::string> invoked;
  backend->setToolInvoker([&invoked](const std::string& name, const base::Json& arguments) {
    invoked.push_back(name + " " + base::writeCompactJson(arguments));
    return base::makeReadyFuture(AgentToolInvocationResult{"created", false});
  });
  backend->setDiscoveryWorkingDir(project.path());
  // The session id is worked out from the folder, so the same project comes back to the same
  // conversation.
  const std::string session = narveSessionIdForProject(project.path());
  EXPECT_EQ(backend->activeSessionId(), session);

  base::Future<void> turn = backend->sendMessage(R"(plan {"plan":" Build a shop ","name":"Shop"})");
  ASSERT_TRUE(runUntil(turn, [&] { return messageWithPrefix("p") != nullptr; }));
  EXPECT_EQ(messageWithPrefix("p")->planProposal->markdown, "Build a shop");
  EXPECT_TRUE(messageWithPrefix("p")->planProposal->isCreate);
  // Approval runs the create tool through the invoker, with the trimmed plan, and what the tool
  // returns becomes the result of submit_plan.
  base::waitFor(backend->approvePlan());
  base::waitFor(turn);
  EXPECT_EQ(invoked,
            (std::vector<std::string>{R"(tovik_create_project {"name":"Shop","plan":"Build a shop"})"}));
  EXPECT_EQ(messageWithPrefix("p")->planProposal->decision, "approved");
  EXPECT_EQ(lastAgentText(), "submit_plan gave: created");
  // The task named the sessions folder, and the project's .gitignore learned it once.
  EXPECT_EQ(base::parseJson(requests("/task/stream")[0]["body"].get<std::string>())["sessions_dir"],
            project.path() + "/.tovik/llm/sessions");
  EXPECT_EQ(base::readFile(project.file(".gitignore")), ".tovik/llm/\n");

  const std::string firstCard = messageWithPrefix("p")->id;
  turn = backend->sendMessage(R"(plan {"plan":"Build a blog"})");
  ASSERT_TRUE(runUntil(turn, [&] { return messageWithPrefix("p")->id != firstCard; }));
  // While a plan waits, a sent message is taken as a refinement, not as a new task. It marks the
  // card as refined and goes back, trimmed, inside the tool's result.
  base::waitFor(backend->sendMessage("  make it blue "));
  base::waitFor(turn);
  EXPECT_EQ(messageWithPrefix("p")->planProposal->decision, "refined");
  EXPECT_EQ(messageWithPrefix("u")->text, "make it blue");
  EXPECT_EQ(base::parseJson(requests("/tool_result").back()["body"].get<std::string>()),
            (base::Json{{"session", session},
                        {"id", "2"},
                        {"output",
                         "User wants to refine the plan: make it blue. Keep planning together; do not "
                         "submit again until they approve."},
                        {"is_error", true}}));
  EXPECT_EQ(invoked.size(), 1u);

  // Inside an open project there is no card: the refusal goes back at once.
  base::writeFileAtomically(project.file("project.json"), "{}");
  // project.json now marks the folder as a project, so the task below is sent with mode "app". The
  // card's id is kept to show that no new card appears.
  const std::string secondCard = messageWithPrefix("p")->id;
  base::waitFor(backend->sendMessage(R"(plan {"plan":"x"})"));
  EXPECT_EQ(messageWithPrefix("p")->id, secondCard);
  EXPECT_TRUE(lastAgentText().starts_with("submit_plan failed: No plan approval inside an open project"));
  EXPECT_EQ(base::parseJson(requests("/task/stream").back()["body"].get<std::string>())["mode"], "app");
  // Still one line after three tasks, so the entry is not added twice.
  EXPECT_EQ(base::readFile(project.file(".gitignore")), ".tovik/llm/\n");
}

TEST_F(LocalAgentServerTest, TheDisplayFollowsSessionsWhileTurnsKeepTheirConversation) {
  base::StreamController<std::optional<std::string>> projectPaths;
  backend->setProjectPathStream(projectPaths.stream());
  backend->setDiscoveryWorkingDir(project.path());
  base::waitFor(backend->sendMessage("first"));
  const AgentMessageList first = backend->messages();
  ASSERT_EQ(first->size(), 2u);

  // A project path right after a discovery folder: its empty conversation is not shown yet.
  projectPaths.add(home.path());
  // The active session changes at once, but the display keeps the two messages of the first one
  // until something is sent.
  EXPECT_EQ(backend->activeSessionId(), narveSessionIdForProject(home.path()));
  EXPECT_EQ(backend->messages()->size(), 2u);
  base::Future<void> turn = backend->sendMessage(R"(ask {"question":"Which?"})");
  ASSERT_TRUE(runUntil(turn, [&] { return messageWithPrefix("q") != nullptr; }));
  EXPECT_EQ(backend->messages()->front()->text, R"(ask {"question":"Which?"})");

  // Switching during the turn shows the other session; the answer still lands in the turn's own.
  base::waitFor(backend->switchSession("elsewhere"));
  EXPECT_TRUE(backend->messages()->empty());
  base::waitFor(backend->answerPickerText("this one"));
  base::waitFor(turn);
  EXPECT_TRUE(backend->messages()->empty());
  base::waitFor(backend->switchSession(narveSessionIdForProject(home.path())));
  EXPECT_EQ(lastAgentText(), "ask_user gave: this one");
  // The result carries the session the turn began in, not the one shown when the answer was given.
  EXPECT_EQ(base::parseJson(requests("/tool_result").back()["body"].get<std::string>())["session"],
            narveSessionIdForProject(home.path()));

  base::waitFor(backend->newSession());
  // A new session keeps the project's id as a prefix and adds its own ending after a hyphen.
  EXPECT_TRUE(backend->activeSessionId()->starts_with(narveSessionIdForProject(home.path()) + "-"));
}

TEST_F(LocalAgentServerTest, ConsentCardsAreShownAndLockedLocally) {
  AgentProjectConsent consent;
  consent.id = "pc_1";
  consent.act = "create";
  EXPECT_TRUE(backend->showProjectConsent(consent));
  EXPECT_EQ(messageWithPrefix("consent")->projectConsent->decision, std::nullopt);
  backend->lockProjectConsent("pc_1", false);
  EXPECT_EQ(messageWithPrefix("consent")->projectConsent->decision, "declined");
  // An id that matches no card changes nothing, even with the opposite decision.
  backend->lockProjectConsent("pc_other", true);
  EXPECT_EQ(messageWithPrefix("consent")->projectConsent->decision, "declined");
}


// A server that floods one line, or one event, past its bound: the turn stops there instead of
// holding it all, and the chat says why in plain words.
TEST_F(LocalAgentServerTest, AnEndlessLineOrEventStopsTheTurnAndTheChatSaysWhy) {
  // Both floods go through one back end, so the second also shows that a stopped turn leaves it
  // able to take the next question.
  for (const char* question : {"flood line", "flood event"}) {
    SCOPED_TRACE(question);
    base::waitFor(backend->sendMessage(question));
    EXPECT_EQ(lastAgentText(),
              "The local model's reply came in a piece too large to read and was stopped — please try again.");
    EXPECT_EQ(backend->log().back()->message, "END");
  }
}

// Rounds of valid text at 1 MB/s without end stop at the reply's size bound, what came kept and
// the bound said; Stop ends such a stream at once although the server does not heed its cancel,
// the reply takes nothing after it, and the next question is sent and answered.
TEST_F(LocalAgentServerTest, AnEndlessStreamOfRoundsStopsAtTheBoundAndOnStop) {
  base::waitFor(backend->sendMessage("rounds"));
  const AgentChatMessagePtr bounded = messageWithPrefix("a");
  ASSERT_TRUE(bounded);
  EXPECT_GE(bounded->thinkingText.value_or("").size(), kReplyBoundBytes) << "what came is kept";
  EXPECT_NE(bounded->text.find("passed 4 MB"), std::string::npos) << bounded->text;
  base::Future<void> turn = backend->sendMessage("rounds");
  // Counts the thinking of the second reply only. The bounded reply is still the newest until the
  // second appears, and would give its full size at once.
  const auto thought = [&] {
    const AgentChatMessagePtr message = messageWithPrefix("a");
    return message && message != bounded ? message->thinkingText.value_or("").size() : 0;
  };
  // At 1 MB/s this takes about a tenth of a second, enough to be in mid-stream when Stop comes.
  ASSERT_TRUE(runUntil(turn, [&] { return thought() > 100000; }));
  const auto stopped = std::chrono::steady_clock::now();
  std::optional<std::chrono::steady_clock::time_point> ended;
  // The end is noted in the turn's own continuation. Taking the time after runUntil could add up
  // to 10 ms of its polling.
  base::Future<void> noted = turn.then([&ended] { ended = std::chrono::steady_clock::now(); });
  (void)backend->cancelMessage();
  // Read before the loop runs again, so anything taken in after the cancel shows up as growth in
  // the check below.
  const std::size_t kept = thought();
  // The condition is never true, so runUntil only drives the loop and reports a failure once the
  // turn ends. isReady() turns that expected case into a pass and leaves a hang as the failure.
  ASSERT_TRUE(runUntil(turn, [] { return false; }) || turn.isReady());
  ASSERT_TRUE(ended);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(*ended - stopped);
  std::printf("Stop to the local model's turn ended: %.1f ms (goal 100)\n", took.count() / 1000.0);
  // A bound of seconds against a hang only: the figure above is what Stop took.
  EXPECT_LT(took, std::chrono::seconds(5)) << "Stop waited for the server";
  // The server goes on writing, deaf to the cancel: the stopped reply takes none of it.
  runFor(milliseconds(300));
  EXPECT_EQ(thought(), kept);
  base::waitFor(backend->sendMessage("after the stop"));
  EXPECT_EQ(lastAgentText(), "Echo: after the stop");
}

// Stop while a tool call is awaited ends the turn at once: the call's chip shows it was stopped, its
// late result changes neither the chip nor the phase line, and the next question is answered.
TEST_F(LocalAgentServerTest, StopWhileAToolCallIsAwaitedEndsTheTurnAtOnce) {
  // A result the test holds back, so the tool stays running until the value is set near the end.
  base::Promise<AgentToolInvocationResult> held;
  backend->setToolInvoker([&held](const std::string&, const base::Json&) { return held.future(); });
  base::Future<void> turn = backend->sendMessage("tool read_file {\"path\":\"tovik/main.tovik\"}");
  // Finds the first tool block of the newest reply, or null while there is none. It is called
  // afresh for each check, so that a changed status is read from the message as it stands.
  const auto call = [&]() -> std::shared_ptr<const AgentToolUseBlock> {
    const AgentChatMessagePtr message = messageWithPrefix("a");
    if (!message || !message->blocks) return nullptr;
    for (const AgentMessageBlockPtr& block : *message->blocks)
      if (auto use = std::dynamic_pointer_cast<const AgentToolUseBlock>(block)) return use;
    return nullptr;
  };
  ASSERT_TRUE(runUntil(turn, [&] { return call() != nullptr; }));
  EXPECT_EQ(call()->status, AgentToolStatus::running);
  const auto stopped = std::chrono::steady_clock::now();
  std::optional<std::chrono::steady_clock::time_point> ended;
  base::Future<void> noted = turn.then([&ended] { ended = std::chrono::steady_clock::now(); });
  (void)backend->cancelMessage();
  ASSERT_TRUE(runUntil(turn, [] { return false; }) || turn.isReady());
  ASSERT_TRUE(ended);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(*ended - stopped);
  std::printf("Stop to the local model's turn ended while a tool ran: %.1f ms (goal 100)\n", took.count() / 1000.0);
  EXPECT_LT(took, std::chrono::seconds(1)) << "Stop waited for the tool";
  ASSERT_TRUE(call());
  EXPECT_EQ(call()->status, AgentToolStatus::error);
  ASSERT_TRUE(call()->result);
  EXPECT_TRUE(call()->result->content.starts_with("Stopped")) << call()->result->content;
  // Comes after the turn has ended; the loop is then run so that a continuation waiting on it has
  // time to act.
  held.setValue(AgentToolInvocationResult{"late", false});
  runFor(milliseconds(300));
  EXPECT_EQ(call()->status, AgentToolStatus::error);
  EXPECT_EQ(backend->currentPhase(), std::nullopt) << "the late result set a phase with no turn";
  base::waitFor(backend->sendMessage("after the stop"));
  EXPECT_EQ(lastAgentText(), "Echo: after the stop");
}

// Bytes that are not text end the reply with words for the person, and the reply offers a retry.
TEST_F(LocalAgentServerTest, BytesThatAreNotTextEndTheReplyWithASentenceAndARetry) {
  base::waitFor(backend->sendMessage("bytes"));
  const AgentChatMessagePtr message = messageWithPrefix("a");
  ASSERT_TRUE(message);
  EXPECT_NE(message->text.find("sent something that is not text"), std::string::npos) << message->text;
  EXPECT_EQ(message->text.find("UTF-8"), std::string::npos) << message->text;
  EXPECT_TRUE(message->retryable);
  EXPECT_FALSE(message->thinkingText.value_or("").empty()) << "the round before the bytes is kept";
}

// Bytes that never make an event keep no task alive past the idle bound.
TEST_F(LocalAgentServerTest, AServerTricklingBytesThatMakeNoEventIsStoppedAtTheIdleBound) {
  startServerByHand(std::nullopt);
  NarveStreamLimits limits;
  // Short, so the test waits only about a second before the stream gives up.
  limits.idle = std::chrono::seconds(1);
  HttpNarveTransport transport("http://127.0.0.1:" + std::to_string(port), std::nullopt, nullptr, limits);
  NarveTaskRequest request;
  request.question = "trickle";
  request.session = "s-trickle";
  std::unique_ptr<NarveTaskStream> stream = transport.taskStream(request);
  std::vector<std::string> names;
  try {
    while (std::optional<NarveEvent> event = base::waitFor(stream->next())) names.push_back(event->name);
    // An empty optional from next() ends the loop without an error. Getting here means the stream
    // closed before the idle bound was enforced.
    ADD_FAILURE() << "the stream ended without breaking its idle bound";
  } catch (const NarveStreamLimitError& error) {
    EXPECT_EQ(error.kind, NarveStreamLimitError::Kind::silent);
    EXPECT_STREQ(error.what(), "the local model server sent nothing for 1 s");
  }
  // Two real events come through before the trickle; the bytes after them do not restart the idle
  // clock.
  EXPECT_EQ(names, (std::vector<std::string>{"status", "round"}));
}

}  // namespace local_agent_server_test
}  // namespace tovik::agents
