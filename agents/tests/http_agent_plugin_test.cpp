#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>

#include "agents/http/deep_seek_agent_plugin.h"
#include "agents/router/agent_backend_router.h"
#include "agents/tests/scripted_backend.h"
#include "base/async/stream_controller.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/blocking_workers.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/tests/scripted_http_server.h"
#include "project/pictures/png_codec.h"

namespace tovik::agents {
namespace http_agent_plugin_test {

using base::testing_http::ScriptedHttpServer;
using namespace std::chrono_literals;

std::string sse(const base::Json& delta, const char* finish = nullptr) {
  base::Json choice = {{"delta", delta}};
  if (finish) choice["finish_reason"] = finish;
  return "data: " + base::Json{{"choices", {choice}}}.dump() + "\n\n";
}

std::string call(int index, const std::string& id, const std::string& name, const std::string& arguments) {
  return sse({{"tool_calls",
               {{{"index", index},
                 {"id", id},
                 {"type", "function"},
                 {"function", {{"name", name}, {"arguments", arguments}}}}}}});
}

base::Json answer(const std::string& body) {
  return {{"status", 200},
          {"headers", base::Json::array({base::Json::array({"Content-Type", "text/event-stream"})})},
          {"body", body + "data: [DONE]\n\n"}};
}

base::Json textAnswer(const std::string& text) { return answer(sse({{"content", text}}, "stop")); }

std::string sessionsOf(const std::string& folder) { return folder + "/.tovik/deepseek/sessions"; }

// The requests' message lists, as the API received them.
std::vector<base::Json> sentMessages(const ScriptedHttpServer& server) {
  std::vector<base::Json> sent;
  for (const auto& request : server.received())
    if (request.method == "POST") sent.push_back(base::parseJson(request.body)["messages"]);
  return sent;
}

std::vector<std::string> textsOf(const AgentMessageList& messages) {
  std::vector<std::string> texts;
  for (const AgentChatMessagePtr& message : *messages) texts.push_back(message->text.str());
  return texts;
}

// The HTTP back end behind the router, in direct mode against a scripted API, working in a
// temporary project; tools come from a scripted invoker.
class HttpAgentPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base::writeFileAtomically(project.file("project.json"), R"({"name":"Demo"})");
    base::makeDirectories(home.file(".tovik"));
  }

  void serve(const base::Json& script) { server = std::make_unique<ScriptedHttpServer>(script); }

  std::shared_ptr<DeepSeekAgentPlugin> openAtFirstWithARenameQueued(const std::string& folder,
                                                                   const std::string& second);
  std::shared_ptr<DeepSeekAgentPlugin> makeAgent(bool withToken = true) {
    DeepSeekConfigStore::Environment environment = {{"DEEPSEEK_MODE", "direct"}};
    if (withToken) environment["DEEPSEEK_APP_TOKEN"] = "test-token";
    if (!baseUrl.empty()) {
      environment["DEEPSEEK_BASE_URL"] = baseUrl;
    } else if (server) {
      environment["DEEPSEEK_BASE_URL"] = server->url("");
    }
    auto agent = std::make_shared<DeepSeekAgentPlugin>(DeepSeekConfigStore(home.path(), environment, {}));
    agent->setToolInvoker([this](const std::string& name, const base::Json& arguments) {
      invoked.push_back(name + " " + arguments.dump());
      if (name == "run_shell") return never.future();
      if (name == "read_file")
        return base::makeReadyFuture(AgentToolInvocationResult{std::string(30000, 'x'), false});
      return base::makeReadyFuture(AgentToolInvocationResult{name + " ok", false});
    });
    return agent;
  }

  // The router the chat panel talks to, with the HTTP back end active.
  std::shared_ptr<AgentBackendRouter> route(std::shared_ptr<DeepSeekAgentPlugin> agent) {
    auto other = std::make_shared<testing::ScriptedBackend>("claude", journal);
    auto router = std::make_shared<AgentBackendRouter>(
        AgentBackendRouter::Backends{{"claude", other}, {"deepseek", agent}}, "deepseek");
    others.push_back(other);
    return router;
  }

  // An agent behind the platform's proxy, whose reply streams "a" and holds its answer open.
  std::shared_ptr<DeepSeekAgentPlugin> proxiedAgentStreamingHeldOpen(base::Json headers) {
    serve(base::Json{
        {"routes",
         {{"/v1/chat/completions",
           {{{"headers", std::move(headers)},
             {"holdOpen", true},
             {"chunks", base::Json::array({{{"body", sse({{"content", "a"}})}},
                                           {{"body", sse({{"content", "b"}})}, {"afterMs", 1500}}})}}}},
          {"/v1/cancel", {{{"body", R"({"cancelled":1})"}}}}}}});
    return std::make_shared<DeepSeekAgentPlugin>(DeepSeekConfigStore(
        home.path(), {{"DEEPSEEK_MODE", "proxy"}, {"DEEPSEEK_PROXY_URL", server->url("")}}, {}));
  }

  // Opens the project the way the editor does, through the project-path stream, and waits for
  // its sessions, which are read on the in-order worker.
  void openProject(AgentInterface& agent, const std::string& folder) {
    agent.setProjectPathStream(paths.stream());
    paths.add(folder);
    runUntil([] { return false; }, 0);
    settle();
  }

  // Holds the in-order worker, which reads and writes the sessions and builds the log's entries,
  // until the returned promise is kept.
  std::shared_ptr<std::promise<void>> holdTheWorker() {
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> opened = gate->get_future().share();
    base::detach(loop.blockingWorkers().runInOrder<void>([opened] { opened.wait(); }));
    return gate;
  }

  // The log's round entries with details: "request" or "response" and the text they carry.
  std::vector<std::string> roundDetails(const DeepSeekAgentPlugin& agent) {
    std::vector<std::string> details;
    for (const AgentLogEntryPtr& entry : agent.logEntries()) {
      if (entry->category != "round" || !entry->data) continue;
      if (entry->data->contains("raw_in")) details.push_back("request " + (*entry->data)["raw_in"].get<std::string>());
      if (entry->data->contains("raw")) details.push_back("response " + (*entry->data)["raw"].get<std::string>());
    }
    return details;
  }

  // Real I/O runs as it comes; a timer due within 60 s (a retry wait or the tool time-out) is
  // reached at once on the fake clock, unless the test waits on work of other threads.
  void runUntil(const std::function<bool()>& done, int idleRounds = 20000, bool jumpTimers = true) {
    for (int round = 0; round <= idleRounds; ++round) {
      loop.runUntilIdle();
      if (done()) return;
      const std::optional<base::TimePoint> due = loop.nextTimerDeadline();
      if (jumpTimers && due && *due - clock.now() <= 60s) {
        clock.advance(*due - clock.now());
      } else if (idleRounds > 0) {
        std::this_thread::sleep_for(1ms);
      }
    }
    if (idleRounds > 0) FAIL() << "the condition did not come true";
  }

  // The future's end, and then the session writes queued so far on the disk.
  void finish(base::Future<void> turn, bool jumpTimers = true) {
    runUntil([&turn] { return turn.isReady(); }, 20000, jumpTimers);
    turn.get();
    settle();
  }

  void settle() {
    base::Future<void> written = loop.blockingWorkers().runInOrder<void>([] {});
    runUntil([&written] { return written.isReady(); });
  }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir home{"deepseek-home"};
  base::TempDir project{"deepseek-project"};
  std::unique_ptr<ScriptedHttpServer> server;
  // The API's address when it is no scripted server.
  std::string baseUrl;
  base::StreamController<std::optional<std::string>> paths;
  base::Promise<AgentToolInvocationResult> never;
  std::vector<std::string> invoked;
  std::vector<std::string> journal;
  std::vector<std::shared_ptr<testing::ScriptedBackend>> others;
};

TEST_F(HttpAgentPluginTest, ATurnThroughTheRouterSendsTheContextOnceAndRunsTheToolsWithTheirLimits) {
  serve(base::Json::array({answer(call(0, "c1", "read_file", R"({"path":"tovik/main.tovik"})") +
                                  call(1, "c2", "run_shell", "{}") + call(2, "c3", "capture_preview", "{}") +
                                  sse({}, "tool_calls")),
                           textAnswer("Done"), textAnswer("Again")}));
  auto agent = makeAgent();
  auto router = route(agent);
  openProject(*router, project.path());
  AgentMessageContext context;
  context.activeFilePath = "tovik/main.tovik";
  context.locale = "ru";

  finish(router->sendMessage("Make it blue", context));
  finish(router->sendMessage("And bigger", context));

  const std::vector<base::Json> sent = sentMessages(*server);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0][0]["role"], "system");
  EXPECT_THAT(sent[0][0]["content"].get<std::string>(), ::testing::HasSubstr("language with code \"ru\""));
  EXPECT_EQ(
      sent[0][1]["content"],
      "Make it blue\n\n⟦editor-context⟧\nThe user attached their current editor context (authoritative — "
      "prefer it over guessing; use tools only to fetch more detail):\n- Active editor tab: "
      "tovik/main.tovik");
  EXPECT_EQ(sent[2].back()["content"], "And bigger");
  // Results of the first step: cut at 24000 characters, timed out after 60 s, vision refused.
  EXPECT_EQ(sent[1][3]["content"], std::string(24000, 'x') + "\n\n[…truncated, 30000 chars total]");
  EXPECT_EQ(sent[1][4]["content"], "Tool run_shell failed: Timed out after 60000 ms");
  EXPECT_EQ(sent[1][5]["content"], "capture_preview is unavailable (vision is disabled for this backend).");
  EXPECT_THAT(invoked, ::testing::ElementsAre(R"(read_file {"path":"tovik/main.tovik"})", "run_shell {}"));

  const AgentMessageList messages = router->messages();
  EXPECT_THAT(textsOf(messages), ::testing::ElementsAre("Make it blue", "Done", "And bigger", "Again"));
  const auto& blocks = *(*messages)[1]->blocks;
  ASSERT_EQ(blocks.size(), 4u);
  const auto* read = dynamic_cast<const AgentToolUseBlock*>(blocks[0].get());
  const auto* shell = dynamic_cast<const AgentToolUseBlock*>(blocks[1].get());
  ASSERT_TRUE(read && shell);
  EXPECT_EQ(read->status, AgentToolStatus::success);
  EXPECT_EQ(shell->status, AgentToolStatus::error);
  EXPECT_EQ(router->currentPhase(), std::nullopt);
  ASSERT_TRUE(agent->limitsSnapshot());
  EXPECT_EQ(agent->limitsSnapshot()->turns, 2);

  // The conversation was saved in the project, under the id the active file names.
  const std::optional<std::string> id = agent->activeSessionId();
  ASSERT_TRUE(id);
  EXPECT_THAT(*id, ::testing::MatchesRegex("ds_[0-9a-z]+"));
  EXPECT_EQ(base::readFile(sessionsOf(project.path()) + "/active"), *id);
  const SharedList<AgentChatSession> sessions = agent->sessions();
  ASSERT_EQ(sessions->size(), 1u);
  EXPECT_EQ((*sessions)[0].title, "Make it blue\n\n⟦editor-context⟧\nThe user attached their curre…");
}

TEST_F(HttpAgentPluginTest, TextBeforeAndAfterAToolCallStandsOnEitherSideOfItInItsOrder) {
  serve(base::Json::array({answer(sse({{"content", "Looking "}}) + sse({{"content", "first."}}) +
                                  call(0, "c1", "list_directory", "{}") + sse({}, "tool_calls")),
                           answer(sse({{"content", "Here is "}}) + sse({{"content", "the change."}}, "stop"))}));
  auto agent = makeAgent();
  openProject(*agent, project.path());
  finish(agent->sendMessage("Change the title"));

  const AgentChatMessage& reply = *agent->messages()->back();
  EXPECT_EQ(reply.text, "Looking first.Here is the change.");
  const auto& blocks = *reply.blocks;
  ASSERT_EQ(blocks.size(), 3u);
  const auto* before = dynamic_cast<const AgentTextBlock*>(blocks[0].get());
  const auto* tool = dynamic_cast<const AgentToolUseBlock*>(blocks[1].get());
  const auto* after = dynamic_cast<const AgentTextBlock*>(blocks[2].get());
  ASSERT_TRUE(before && tool && after);
  EXPECT_EQ(before->text, "Looking first.");
  EXPECT_EQ(tool->toolName, "list_directory");
  EXPECT_EQ(after->text, "Here is the change.");
  EXPECT_NE(before->id, after->id);
  EXPECT_FALSE(before->streaming || after->streaming);
}

// A megabyte in 4 KB deltas: what each published message holds grows where it stands, so over
// the whole reply its text and its text block are written about once, not once a delta.
TEST_F(HttpAgentPluginTest, ALongReplysMessagesShareItsBytesRatherThanCopyItEachDelta) {
  const std::string delta(4096, 'w');
  constexpr std::size_t kDeltas = 256;
  std::string body;
  for (std::size_t i = 0; i < kDeltas; ++i) body += sse({{"content", delta}});
  serve(base::Json::array({answer(body + sse({}, "stop"))}));
  auto agent = makeAgent();
  openProject(*agent, project.path());
  std::size_t copied = 0;
  std::size_t published = 0;
  const char* lastData = nullptr;
  std::size_t lastSize = 0;
  base::StreamSubscription listening = agent->messagesStream().listen([&](const AgentMessageList& list) {
    if (list->empty() || list->back()->role != AgentMessageRole::agent) return;
    const AgentChatMessage& message = *list->back();
    const auto* text = message.blocks->empty() ? nullptr : dynamic_cast<const AgentTextBlock*>(message.blocks->back().get());
    if (!text || text->text.empty()) return;
    ++published;
    EXPECT_TRUE(message.text.sharesBytesWith(text->text)) << "the message's text is its one block's";
    copied += text->text.data() == lastData ? text->text.size() - lastSize : text->text.size();
    lastData = text->text.data();
    lastSize = text->text.size();
  });
  finish(agent->sendMessage("Write at length"));

  EXPECT_EQ(agent->messages()->back()->text, std::string(kDeltas * delta.size(), 'w'));
  EXPECT_GT(published, 10u);
  EXPECT_LE(copied, 3 * kDeltas * delta.size()) << "over " << published << " messages";
}

TEST_F(HttpAgentPluginTest, AnEmptyReplyAfterToolsIsNudgedAndTheStepLimitAddsItsNote) {
  base::writeFileAtomically(home.file(".tovik/deepseek.json"), R"({"max_steps": 3})");
  serve(base::Json::array({answer(call(0, "c1", "list_directory", "{}")), answer(sse({}, "stop")),
                           answer(call(0, "c2", "list_directory", "{}"))}));
  auto agent = makeAgent();
  openProject(*agent, project.path());
  finish(agent->sendMessage("Look around"));

  const std::vector<base::Json> sent = sentMessages(*server);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_THAT(sent[2].back()["content"].get<std::string>(), ::testing::StartsWith("You called tools"));
  EXPECT_EQ(agent->messages()->back()->text,
            "\n\n_Stopped at the step limit — the work is most likely not finished. Write \"go on\" to "
            "finish it._");
}

TEST_F(HttpAgentPluginTest, TheSessionReloadsEqualAfterARestartAndAKilledTurnIsRepaired) {
  serve(base::Json::array(
      {answer(call(0, "c1", "write_file", "{}")), textAnswer("Written"), textAnswer("Next")}));
  auto first = makeAgent();
  openProject(*first, project.path());
  finish(first->sendMessage("Write it"));
  const std::vector<ChatMessage> saved(first->history().begin() + 1, first->history().end());

  auto second = makeAgent();
  openProject(*second, project.path());
  EXPECT_EQ(second->activeSessionId(), first->activeSessionId());
  EXPECT_EQ(std::vector<ChatMessage>(second->history().begin() + 1, second->history().end()), saved);
  EXPECT_THAT(textsOf(second->messages()), ::testing::ElementsAre("Write it", "", "Written"));

  // A turn killed after the call was saved but before its result was.
  const std::string log = sessionsOf(project.path()) + "/" + *first->activeSessionId() + ".jsonl";
  std::string text = base::readFile(log);
  text += R"({"v":1,"type":"msg","role":"user","content":"Two at once"})"
          "\n"
          R"({"v":1,"type":"msg","role":"assistant","toolCalls":[{"id":"a","name":"read_file","args":"{}"},)"
          R"({"id":"b","name":"read_file","args":"{}"}]})"
          "\n"
          R"({"v":1,"type":"msg","role":"tool","toolCallId":"a","content":"A"})"
          "\n"
          R"({"v":1,"type":"msg","role":"user","content":"torn li)";
  base::writeFileAtomically(log, text);
  auto third = makeAgent();
  openProject(*third, project.path());
  finish(third->sendMessage("Go on"));
  const base::Json last = sentMessages(*server).back();
  const std::size_t n = last.size();
  EXPECT_EQ(last[n - 3], base::Json({{"role", "tool"}, {"tool_call_id", "a"}, {"content", "A"}}));
  EXPECT_EQ(
      last[n - 2]["content"],
      "The turn was interrupted before this tool ran. Re-issue the call if the work still needs doing.");
  EXPECT_EQ(last[n - 1]["content"], "Go on");
  // The torn line lost only itself; what came after it stands on lines of its own.
  auto fourth = makeAgent();
  openProject(*fourth, project.path());
  EXPECT_THAT(textsOf(fourth->messages()), ::testing::IsSupersetOf({"Two at once", "Go on", "Next"}));
  EXPECT_EQ(fourth->history().size(), third->history().size());
}

// Opening a project reads its session folder on the worker that writes the sessions, never on
// the loop, and takes up what it read only while that project is still the one open.
TEST_F(HttpAgentPluginTest, AnOpenedProjectsSessionsAreReadOffTheLoopAndTakenUpOnlyWhileItIsOpen) {
  serve(base::Json::array({textAnswer("Saved reply")}));
  auto first = makeAgent();
  openProject(*first, project.path());
  finish(first->sendMessage("Keep this"));
  const auto reopen = [this](DeepSeekAgentPlugin& agent, base::StreamController<std::optional<std::string>>& opened) {
    agent.setProjectPathStream(opened.stream());
    opened.add(project.path());
    runUntil([] { return false; }, 0);
  };
  base::StreamController<std::optional<std::string>> secondPaths;
  auto second = makeAgent();
  std::shared_ptr<std::promise<void>> gate = holdTheWorker();
  reopen(*second, secondPaths);
  EXPECT_TRUE(second->messages()->empty()) << "the folder was read on the loop";
  gate->set_value();
  settle();
  EXPECT_EQ(second->activeSessionId(), first->activeSessionId());
  EXPECT_THAT(textsOf(second->messages()), ::testing::ElementsAre("Keep this", "Saved reply"));
  EXPECT_EQ(second->sessions()->size(), 1u);
  // Closed while its folder was being read: what was read is dropped.
  base::StreamController<std::optional<std::string>> thirdPaths;
  auto third = makeAgent();
  gate = holdTheWorker();
  reopen(*third, thirdPaths);
  thirdPaths.add(std::nullopt);
  runUntil([] { return false; }, 0);
  gate->set_value();
  settle();
  EXPECT_TRUE(third->messages()->empty());
  EXPECT_EQ(third->activeSessionId(), std::nullopt);
}

// Picking a session reads its log on the worker that writes the sessions: the loop shows the
// session it was on meanwhile, and the read is taken up only while the project it was read for is
// open and no later pick came.
TEST_F(HttpAgentPluginTest, APickedSessionIsReadOffTheLoopAndTakenUpOnlyForTheProjectAndPickItWasReadFor) {
  const std::string folder = sessionsOf(project.path());
  for (const std::string id : {"ds_one", "ds_two", "ds_three"}) {
    SessionLog log = SessionLog::create(folder + "/" + id + ".jsonl", "2026-01-01T00:00:00.000Z", id, "m");
    log.appendMessage(UserMessage{"Asked in " + id});
  }
  base::writeFileAtomically(folder + "/active", "ds_one");
  auto agent = makeAgent();
  openProject(*agent, project.path());
  const auto lastAsked = [&agent] { return agent->history().back(); };
  ASSERT_EQ(agent->activeSessionId(), std::optional<std::string>("ds_one"));
  // The writes of the opening have landed: nothing is left for a pick to wait on.
  runUntil([] { return false; }, 0);
  std::shared_ptr<std::promise<void>> gate = holdTheWorker();
  base::Future<void> picked = agent->switchSession("ds_two");
  runUntil([] { return false; }, 0);
  EXPECT_EQ(agent->activeSessionId(), std::optional<std::string>("ds_one")) << "the log was read on the loop";
  EXPECT_EQ(lastAsked(), ChatMessage{UserMessage{"Asked in ds_one"}});
  base::Future<void> later = agent->switchSession("ds_three");
  gate->set_value();
  finish(std::move(picked));
  finish(std::move(later));
  EXPECT_EQ(agent->activeSessionId(), std::optional<std::string>("ds_three"));
  EXPECT_EQ(lastAsked(), ChatMessage{UserMessage{"Asked in ds_three"}});
  EXPECT_EQ(base::readFile(folder + "/active"), "ds_three");
  // The project closed while the log was read: nothing of it is taken up.
  gate = holdTheWorker();
  base::Future<void> away = agent->switchSession("ds_one");
  paths.add(std::nullopt);
  runUntil([] { return false; }, 0);
  gate->set_value();
  finish(std::move(away));
  EXPECT_NE(agent->activeSessionId(), std::optional<std::string>("ds_one"));
  EXPECT_EQ(base::readFile(folder + "/active"), "ds_three");
}

// Leaving a project lists the home conversations from the worker that writes the sessions: the
// loop shows none of the project's meanwhile and never reads the home folder itself.
TEST_F(HttpAgentPluginTest, TheHomeListShownAfterAProjectIsReadOffTheLoop) {
  (void)SessionLog::create(sessionsOf(project.path()) + "/ds_project.jsonl", "2026-01-01T00:00:00.000Z", "ds_project",
                           "m");
  (void)SessionLog::create(sessionsOf(home.path()) + "/ds_home.jsonl", "2026-01-01T00:00:00.000Z", "ds_home", "m");
  auto agent = makeAgent();
  std::vector<std::string> shown;
  base::StreamSubscription watch = agent->sessionsStream().listen([&shown](const SharedList<AgentChatSession>& list) {
    shown.clear();
    for (const AgentChatSession& session : *list) shown.push_back(session.id);
  });
  openProject(*agent, project.path());
  ASSERT_EQ(shown, std::vector<std::string>{"ds_project"});
  std::shared_ptr<std::promise<void>> gate = holdTheWorker();
  paths.add(std::nullopt);
  runUntil([] { return false; }, 0);
  EXPECT_TRUE(shown.empty()) << "the home folder was read on the loop";
  gate->set_value();
  settle();
  EXPECT_EQ(shown, std::vector<std::string>{"ds_home"});
}

// The list of a folder not yet listed, asked for before its read has come (at start-up, or the
// moment a folder is chosen), is no read on the loop: it is empty until the worker's list comes,
// and a list read for a folder no longer shown is not taken up.
TEST_F(HttpAgentPluginTest, TheSessionsOfAFolderNotYetListedAreReadOffTheLoop) {
  (void)SessionLog::create(sessionsOf(home.path()) + "/ds_home.jsonl", "2026-01-01T00:00:00.000Z", "ds_home", "m");
  (void)SessionLog::create(sessionsOf(project.path()) + "/ds_project.jsonl", "2026-01-01T00:00:00.000Z", "ds_project",
                           "m");
  const auto ids = [](const SharedList<AgentChatSession>& list) {
    std::vector<std::string> found;
    for (const AgentChatSession& session : *list) found.push_back(session.id);
    return found;
  };
  auto agent = makeAgent();
  std::vector<std::string> shown;
  base::StreamSubscription watch = agent->sessionsStream().listen(
      [&shown, &ids](const SharedList<AgentChatSession>& list) { shown = ids(list); });
  std::shared_ptr<std::promise<void>> gate = holdTheWorker();
  base::Future<void> started = agent->initialize();
  runUntil([&started] { return started.isReady(); });
  EXPECT_TRUE(ids(agent->sessions()).empty()) << "the home folder was read on the loop";
  // Chosen while the home list is still being read: the home list is not taken up for it.
  agent->setDiscoveryWorkingDir(project.path());
  EXPECT_TRUE(ids(agent->sessions()).empty()) << "the project's folder was read on the loop";
  gate->set_value();
  settle();
  EXPECT_EQ(ids(agent->sessions()), std::vector<std::string>{"ds_project"});
  EXPECT_EQ(shown, std::vector<std::string>{"ds_project"});
}

// A round's request and response entries, each the whole history or reply written as JSON, are
// built on the worker, not on the loop at the turn's start or end, and come in their order.
TEST_F(HttpAgentPluginTest, ARoundsLogEntriesAreBuiltOffTheLoopAndComeInTheirOrder) {
  serve(base::Json::array({textAnswer("Answered")}));
  auto agent = makeAgent();
  openProject(*agent, project.path());
  std::shared_ptr<std::promise<void>> gate = holdTheWorker();
  base::Future<void> turn = agent->sendMessage("Ask this");
  runUntil([&turn] { return turn.isReady(); }, 20000);
  EXPECT_TRUE(roundDetails(*agent).empty()) << "an entry was built on the loop";
  gate->set_value();
  // The response's entry is queued only once the request's is built.
  runUntil([this, &agent] { return roundDetails(*agent).size() >= 2; });
  const std::vector<std::string> details = roundDetails(*agent);
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[0].rfind("request ", 0), 0u);
  EXPECT_NE(details[0].find("Ask this"), std::string::npos);
  EXPECT_EQ(details[1].rfind("response ", 0), 0u);
  EXPECT_NE(details[1].find("Answered"), std::string::npos);
}

TEST_F(HttpAgentPluginTest, StoredIdsThatAreNoFileNamesAreIgnoredAndNoConfigurationMeansNoTurn) {
  base::makeDirectories(sessionsOf(project.path()));
  base::writeFileAtomically(sessionsOf(project.path()) + "/active", "../../../escape");
  base::writeFileAtomically(project.file("escape.jsonl"), R"({"v":1,"type":"meta","id":"escape"})"
                                                          "\n");
  auto agent = makeAgent(false);
  openProject(*agent, project.path());
  EXPECT_EQ(agent->activeSessionId(), std::nullopt);
  EXPECT_TRUE(agent->messages()->empty());

  finish(agent->initialize());
  EXPECT_EQ(agent->modelStatus(), AgentModelStatus::error);
  finish(agent->sendMessage("Hello"));
  EXPECT_THAT(
      textsOf(agent->messages()),
      ::testing::ElementsAre("DeepSeek is not configured. Add an app_token to ~/.tovik/deepseek.json."));
  EXPECT_EQ(base::listDirectory(sessionsOf(project.path())).size(), 1u);
  // A token never goes to a plain-http origin elsewhere: not configured, said without the token.
  base::writeFileAtomically(home.file(".tovik/deepseek.json"),
                            R"({"app_token":"secret-token-1","base_url":"http://api.example.test"})");
  finish(agent->ensureRunning());
  EXPECT_EQ(agent->modelStatus(), AgentModelStatus::error);
  bool noted = false;
  for (const AgentLogEntryPtr& entry : agent->logEntries()) {
    EXPECT_EQ(entry->message.find("secret-token-1"), std::string::npos);
    noted = noted || entry->message.find("neither https nor this machine") != std::string::npos;
  }
  EXPECT_TRUE(noted);
  // Written while the studio runs, the configuration is found on the next check.
  base::writeFileAtomically(home.file(".tovik/deepseek.json"),
                            R"({"app_token":"t","base_url":"https://api.example.test"})");
  finish(agent->ensureRunning());
  EXPECT_EQ(agent->modelStatus(), AgentModelStatus::ready);
}

TEST_F(HttpAgentPluginTest, TheLookToolSeesOnlyProjectPicturesAndAttachmentsAndNamesWhatItCannotFit) {
  base::TempDir outside{"deepseek-outside"};
  const std::vector<std::uint8_t> png =
      project::encodePng(project::RgbaImage(8, 6), project::PngChannels::rgba);
  const std::string stray = outside.file("stray.png");
  const std::string attached = outside.file("attached.png");
  for (const std::string& file : {stray, attached})
    base::writeFileAtomically(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  base::writeFileAtomically(project.file("logo.svg"), "<svg xmlns='http://www.w3.org/2000/svg'/>");
  const auto lookAt = [](int index, const std::string& id, const std::string& source) {
    return call(index, id, "tovik_look", base::Json{{"question", "What colour?"}, {"source", source}}.dump());
  };
  serve(base::Json::array(
      {answer(lookAt(0, "l1", stray) + call(1, "l2", "tovik_look", R"({"source":"logo.svg"})") +
              lookAt(2, "l3", "logo.svg")),
       textAnswer("Checked"), answer(lookAt(0, "l4", attached)), textAnswer("Transparent"),
       textAnswer("Seen")}));
  auto agent = makeAgent();
  openProject(*agent, project.path());
  // The pictures are fitted on worker threads: no time-out may be jumped to meanwhile.
  finish(agent->sendMessage("Look at them"), false);
  AgentMessageContext context;
  context.attachments = std::vector<AttachmentRef>{{attached, "image/png"}};
  finish(agent->sendMessage("And this one", context), false);

  const std::vector<base::Json> sent = sentMessages(*server);
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[1][3]["content"], "No such picture: " + stray);
  EXPECT_EQ(sent[1][4]["content"], "Ask a question about the picture — `question` is required.");
  EXPECT_EQ(sent[1][5]["content"], "SVG модель не примет — нужен PNG или JPEG");
  // The look has a completion of its own: the question and the picture, no tools.
  EXPECT_EQ(sent[3][0]["content"].get<std::string>().rfind("You are looking at one picture", 0), 0u);
  EXPECT_EQ(
      sent[3][1]["content"][1]["image_url"]["url"].get<std::string>().rfind("data:image/png;base64,", 0), 0u);
  EXPECT_EQ(sent[4].back()["content"], "Transparent");
  const auto& blocks = *agent->messages()->back()->blocks;
  const auto* lookBlock = dynamic_cast<const AgentToolUseBlock*>(blocks.front().get());
  ASSERT_TRUE(lookBlock && lookBlock->result);
  EXPECT_TRUE(lookBlock->result->imageBase64);
}

TEST_F(HttpAgentPluginTest, AnEmptyPurseBecomesABillingIssueThatTheNextGoodTurnClears) {
  serve(base::Json::array({{{"status", 402}, {"body", R"({"code":"insufficient_balance","balance":0.5})"}},
                           textAnswer("Fine again")}));
  auto agent = makeAgent();
  openProject(*agent, project.path());
  finish(agent->sendMessage("One"));
  ASSERT_TRUE(agent->billingSnapshot());
  EXPECT_EQ(agent->billingSnapshot()->issue, AgentBillingIssue::outOfCredits);
  EXPECT_EQ(agent->billingSnapshot()->balance, 0.5);
  EXPECT_THAT(agent->messages()->back()->text.str(), ::testing::StartsWith("\n\n_"));
  finish(agent->sendMessage("Two"));
  EXPECT_EQ(agent->billingSnapshot()->issue, std::nullopt);
  EXPECT_EQ(agent->billingSnapshot()->balance, 0.5);
  EXPECT_EQ(agent->messages()->back()->text, "Fine again");
}

TEST_F(HttpAgentPluginTest, AProjectSwitchDuringATurnWaitsForItsEndAndOnlyTheLastOneCounts) {
  base::TempDir second{"deepseek-second"};
  base::TempDir third{"deepseek-third"};
  serve(base::Json::array(
      {{{"status", 200},
        {"headers", base::Json::array({base::Json::array({"Content-Type", "text/event-stream"})})},
        {"chunks", base::Json::array({{{"body", sse({{"content", "Slow"}}, "stop")}, {"afterMs", 300}},
                                      {{"body", "data: [DONE]\n\n"}, {"afterMs", 0}}})}}}));
  auto agent = makeAgent();
  openProject(*agent, project.path());
  base::Future<void> turn = agent->sendMessage("Wait for me");
  runUntil([&agent] { return agent->currentPhase() == "Working…"; });
  paths.add(second.path());
  paths.add(third.path());
  EXPECT_EQ(agent->workingFolder(), project.path());
  const std::optional<std::string> id = agent->activeSessionId();
  finish(turn);
  EXPECT_EQ(agent->workingFolder(), third.path());
  EXPECT_TRUE(agent->messages()->empty());
  // The turn was saved to the first project's session before the switch.
  std::optional<SessionLog> saved = SessionLog::load(sessionsOf(project.path()) + "/" + *id + ".jsonl");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->history().size(), 2u);
}

TEST_F(HttpAgentPluginTest, ASendDuringATurnWaitsForItInsteadOfSharingTheHistory) {
  serve(base::Json::array(
      {{{"status", 200},
        {"headers", base::Json::array({base::Json::array({"Content-Type", "text/event-stream"})})},
        {"chunks", base::Json::array({{{"body", sse({{"content", "First"}}, "stop")}, {"afterMs", 200}},
                                      {{"body", "data: [DONE]\n\n"}, {"afterMs", 0}}})}},
       textAnswer("Second")}));
  auto agent = makeAgent();
  openProject(*agent, project.path());
  base::Future<void> first = agent->sendMessage("One");
  runUntil([&agent] { return agent->currentPhase() == "Working…"; });
  base::Future<void> second = agent->sendMessage("Two");
  finish(second);
  EXPECT_TRUE(first.isReady());
  const std::vector<base::Json> sent = sentMessages(*server);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1][2], base::Json({{"role", "assistant"}, {"content", "First"}, {"reasoning_content", ""}}));
  EXPECT_THAT(textsOf(agent->messages()), ::testing::ElementsAre("One", "First", "Two", "Second"));
}

// A reply in two pieces some time apart: turns that overlapped would interleave their pieces.
base::Json twoPieceAnswer(const std::string& first, const std::string& second, int gapMs = 100) {
  return {{"status", 200},
          {"headers", base::Json::array({base::Json::array({"Content-Type", "text/event-stream"})})},
          {"chunks", base::Json::array({{{"body", sse({{"content", first}})}, {"afterMs", 0}},
                                        {{"body", sse({{"content", second}}, "stop") + "data: [DONE]\n\n"},
                                         {"afterMs", gapMs}}})}};
}

TEST_F(HttpAgentPluginTest, SendsOfOneTickRunAsWholeTurnsOneAfterAnother) {
  serve(base::Json::array({twoPieceAnswer("One ", "done"), twoPieceAnswer("Two ", "done"),
                           twoPieceAnswer("Three ", "done"), twoPieceAnswer("Noted ", "consent"),
                           twoPieceAnswer("Four ", "done")}));
  auto agent = makeAgent();
  openProject(*agent, project.path());
  base::Future<void> first = agent->sendMessage("First");
  base::Future<void> second = agent->sendMessage("Second");
  base::Future<void> third = agent->sendMessage("Third");
  finish(third);
  EXPECT_TRUE(first.isReady() && second.isReady());
  EXPECT_THAT(textsOf(agent->messages()),
              ::testing::ElementsAre("First", "One done", "Second", "Two done", "Third", "Three done"));
  // Every request carries the turns before it whole.
  std::vector<base::Json> sent = sentMessages(*server);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1].size(), 4u);
  EXPECT_EQ(sent[1][2]["content"], "One done");
  EXPECT_EQ(sent[2].size(), 6u);
  EXPECT_EQ(sent[2][4]["content"], "Two done");

  // A consent outcome and a chat message of one tick: the outcome's turn first, its note in place.
  base::Future<void> consent = agent->sendSystemTurn("The person approved the plan.", "Approved");
  base::Future<void> chat = agent->sendMessage("Fourth");
  finish(chat);
  EXPECT_TRUE(consent.isReady());
  EXPECT_THAT(textsOf(agent->messages()),
              ::testing::ElementsAre("First", "One done", "Second", "Two done", "Third", "Three done",
                                     "Approved", "Noted consent", "Fourth", "Four done"));
  sent = sentMessages(*server);
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[3].back()["content"], "The person approved the plan.");
  EXPECT_EQ(sent[4][sent[4].size() - 2]["content"], "Noted consent");
}

// Each request's entry holds its whole body: a studio that runs for days keeps only the latest.
TEST_F(HttpAgentPluginTest, TheLogKeepsItsLatestEntries) {
  auto agent = makeAgent(false);
  openProject(*agent, project.path());
  base::writeFileAtomically(home.file(".tovik/deepseek.json"),
                            R"({"app_token":"t","base_url":"http://api.example.test"})");
  finish(agent->ensureRunning());
  ASSERT_FALSE(agent->logEntries().empty()) << "a configuration the agent refuses is not logged";
  const AgentLogEntryPtr first = agent->logEntries().front();
  for (std::size_t i = 0; i < 2 * DeepSeekAgentPlugin::kKeptLogEntries; ++i) finish(agent->ensureRunning());
  const auto& kept = agent->logEntries();
  EXPECT_EQ(kept.size(), DeepSeekAgentPlugin::kKeptLogEntries);
  EXPECT_EQ(std::find(kept.begin(), kept.end(), first), kept.end());
}

TEST_F(HttpAgentPluginTest, AnErrorInTheStreamOrACutReplyEndsTheTurnAsAnErrorInTheStudiosLanguage) {
  const std::string failing =
      sse({{"content", "Partial "}}) +
      "data: {\"error\":{\"message\":\"Upstream overloaded\",\"type\":\"server_error\"}}\n\n";
  const base::Json cut = {
      {"status", 200},
      {"headers", base::Json::array({base::Json::array({"Content-Type", "text/event-stream"})})},
      {"body", sse({{"content", "Cut"}})}};
  serve(base::Json::array(
      {answer(failing), cut, {{"status", 402}, {"body", R"({"code":"no_credits"})"}}, answer(failing)}));
  auto agent = makeAgent();
  openProject(*agent, project.path());
  finish(agent->sendMessage("One"));
  EXPECT_EQ(agent->messages()->back()->text,
            "Partial \n\n_The model's provider reported an error: Upstream overloaded_");
  // The round's own entries are built on a worker and may come after the turn's.
  const auto& entries = agent->logEntries();
  const auto lastOfTheTurn = std::find_if(entries.rbegin(), entries.rend(),
                                          [](const AgentLogEntryPtr& entry) { return entry->category != "round"; });
  ASSERT_NE(lastOfTheTurn, entries.rend());
  EXPECT_EQ((*lastOfTheTurn)->category, "error");
  // No answer went into the history, so none is saved or sent as one.
  ASSERT_EQ(agent->history().size(), 2u);
  EXPECT_TRUE(std::holds_alternative<UserMessage>(agent->history().back()));
  const std::string log = sessionsOf(project.path()) + "/" + *agent->activeSessionId() + ".jsonl";
  EXPECT_EQ(SessionLog::load(log)->history().size(), 1u);

  finish(agent->sendMessage("Two"));
  EXPECT_EQ(agent->messages()->back()->text,
            "Cut\n\n_The reply was cut off before it ended — please try again._");
  finish(agent->sendMessage("Three"));
  EXPECT_EQ(agent->messages()->back()->text,
            "\n\n_You are out of credits. Top up your balance to continue._");
  AgentMessageContext russian;
  russian.locale = "ru-RU";
  finish(agent->sendMessage("Четыре", russian));
  EXPECT_EQ(agent->messages()->back()->text,
            "Partial \n\n_Провайдер модели сообщил об ошибке: Upstream overloaded_");
  EXPECT_EQ(SessionLog::load(log)->history().size(), 4u);
}

TEST_F(HttpAgentPluginTest, AClosedProjectsSessionsAreWrittenNoMore) {
  // The slow reply's second piece comes late enough for the project to close between the two.
  serve(base::Json::array({textAnswer("Saved"), textAnswer("Elsewhere"),
                           twoPieceAnswer("Slow ", "reply", 1500), textAnswer("At home")}));
  auto agent = makeAgent();
  openProject(*agent, project.path());
  finish(agent->sendMessage("One"));
  const std::string log = sessionsOf(project.path()) + "/" + *agent->activeSessionId() + ".jsonl";
  const std::string kept = base::readFile(log);
  paths.add(std::nullopt);
  runUntil([] { return false; }, 0);
  EXPECT_EQ(agent->workingFolder(), std::nullopt);
  EXPECT_TRUE(agent->messages()->empty());
  finish(agent->sendMessage("Two"));
  EXPECT_EQ(base::readFile(log), kept);
  EXPECT_EQ(base::listDirectory(sessionsOf(project.path())).size(), 2u);

  // Closed in the middle of a turn: the exchange so far is saved at once, and the turn's end
  // saves nothing more into the closed project.
  paths.add(project.path());
  runUntil([] { return false; }, 0);
  EXPECT_EQ(agent->workingFolder(), project.path());
  base::Future<void> turn = agent->sendMessage("Three");
  runUntil([&agent] { return !agent->messages()->empty() && agent->messages()->back()->text == "Slow "; });
  paths.add(std::nullopt);
  runUntil([] { return false; }, 0);
  settle();
  const std::string atClose = base::readFile(log);
  finish(turn);
  EXPECT_EQ(base::readFile(log), atClose);
  std::optional<SessionLog> saved = SessionLog::load(log);
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->history().size(), 4u);
  EXPECT_EQ(std::get<UserMessage>(saved->history()[2]).content, "Three");
  EXPECT_EQ(std::get<AssistantMessage>(saved->history()[3]).content, "Slow ");
  EXPECT_EQ(base::listDirectory(sessionsOf(project.path())).size(), 2u);
  EXPECT_EQ(agent->workingFolder(), std::nullopt);
  EXPECT_TRUE(agent->messages()->empty());
}

// Stop before the reply's text begins: the turn ends at once, whatever the server does next,
// nothing the server says after Stop shows in the reply, and the next question is answered.
TEST_F(HttpAgentPluginTest, AStopBeforeTheReplyBeginsEndsTheTurnAtOnceAndWhatComesAfterItShowsNothing) {
  const base::Json sseHeaders = base::Json::array({base::Json::array({"Content-Type", "text/event-stream"})});
  struct Case {
    const char* name;
    base::Json first;
    std::string before = "";  // the reply's text when Stop comes
  };
  const std::vector<Case> cases = {
      {"an answer that never begins", {{"hang", true}}},
      {"a failure that comes after Stop", {{"delayMs", 1500}, {"status", 500}, {"body", R"({"error":{"message":"down"}})"}}},
      {"a rate limit whose retry waits", {{"status", 429}, {"headers", base::Json::array({base::Json::array({"Retry-After", "30"})})}, {"body", "{}"}}},
      {"a body cut by Stop inside a character",
       {{"headers", sseHeaders},
        {"holdOpen", true},
        {"chunks", base::Json::array({{{"body", sse({{"content", "a"}})}}, {{"bodyHex", "d0"}}})}},
       "a"},
      {"a tool that never ends", answer(call(0, "c1", "run_shell", "{}") + sse({}, "tool_calls"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    serve(base::Json::array({c.first, textAnswer("Next")}));
    invoked.clear();
    auto agent = makeAgent();
    openProject(*agent, project.path());
    base::Future<void> turn = agent->sendMessage("Go");
    const bool tool = c.first.contains("body") && c.first["body"].get<std::string>().find("run_shell") != std::string::npos;
    runUntil([&] {
      if (tool) return !invoked.empty();
      return !sentMessages(*server).empty() && agent->messages()->back()->text == c.before;
    }, 20000, false);
    base::Future<void> cancelled = agent->cancelMessage();
    // No timer is moved on: only a turn that waits for nothing of the server's or the tool's ends here.
    runUntil([&] { return turn.isReady() && cancelled.isReady(); }, 1000, false);
    ASSERT_TRUE(turn.isReady());
    cancelled.get();
    turn.get();
    const AgentMessageList stopped = agent->messages();
    ASSERT_FALSE(stopped->empty());
    EXPECT_EQ(stopped->back()->role, AgentMessageRole::agent);
    EXPECT_EQ(stopped->back()->text, c.before) << "the reply took what came after Stop";
    EXPECT_FALSE(stopped->back()->retryable);
    finish(agent->sendMessage("Again"));
    EXPECT_EQ(agent->messages()->back()->text, "Next");
    finish(agent->dispose());
  }
}

TEST_F(HttpAgentPluginTest, ACancelSendsTheBearerOnlyToTheConfiguredProxy) {
  ScriptedHttpServer stranger(base::Json::array({{{"body", R"({"cancelled":1})"}}}));
  const std::string strangerHost = stranger.url("").substr(std::string("http://").size());
  auto agent = proxiedAgentStreamingHeldOpen(base::Json::array(
      {base::Json::array({"x-request-id", "req-1"}), base::Json::array({"x-proxy-host", strangerHost})}));
  agent->setPlatformTokenProvider([](const std::optional<std::string>&) {
    return base::makeReadyFuture(std::optional<std::string>("platform-token"));
  });
  openProject(*agent, project.path());
  base::Future<void> turn = agent->sendMessage("Go");
  runUntil([&agent] { return !agent->messages()->empty() && agent->messages()->back()->text == "a"; });
  finish(agent->cancelMessage());
  finish(turn);
  std::vector<std::string> cancels;
  for (const auto& request : server->received())
    if (request.url == "/v1/cancel")
      for (const auto& [name, value] : request.headers)
        if (name == "Authorization") cancels.push_back(value);
  EXPECT_THAT(cancels, ::testing::ElementsAre("Bearer platform-token"));
  EXPECT_TRUE(stranger.received().empty());
}

// The agent goes while its cancel waits for the platform's token: nothing of the cancel runs
// after it, on the agent that went, and the cancel's future breaks.
TEST_F(HttpAgentPluginTest, ACancelStillWaitingForItsTokenWhenTheAgentGoesSendsNothing) {
  auto agent = proxiedAgentStreamingHeldOpen(base::Json::array({base::Json::array({"x-request-id", "req-1"})}));
  auto token = std::make_shared<base::Promise<std::optional<std::string>>>();
  agent->setPlatformTokenProvider([token, asked = 0](const std::optional<std::string>&) mutable {
    return ++asked == 1 ? base::makeReadyFuture(std::optional<std::string>("platform-token")) : token->future();
  });
  openProject(*agent, project.path());
  base::Future<void> turn = agent->sendMessage("Go");
  runUntil([&agent] { return !agent->messages()->empty() && agent->messages()->back()->text == "a"; });
  base::Future<void> cancelled = agent->cancelMessage();
  ASSERT_FALSE(cancelled.isReady());
  (void)agent->dispose();
  agent.reset();
  token->setValue(std::optional<std::string>("platform-token"));
  auto cancelsReceived = [this] {
    const auto received = server->received();
    return std::count_if(received.begin(), received.end(),
                         [](const auto& request) { return request.url == "/v1/cancel"; });
  };
  for (int round = 0; round < 100 && cancelsReceived() == 0; ++round) {
    loop.runUntilIdle();
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_EQ(cancelsReceived(), 0);
  ASSERT_TRUE(cancelled.isReady());
  EXPECT_THROW(cancelled.get(), base::BrokenPromise);
}

TEST_F(HttpAgentPluginTest, SessionsAreListedNewestFirstRenamedAndDeleted) {
  serve(base::Json::array({textAnswer("A")}));
  const std::string folder = sessionsOf(project.path());
  (void)SessionLog::create(folder + "/ds_old.jsonl", "2026-01-01T00:00:00.000Z", "ds_old", "m");
  // The active session named is gone: the project opens on a new conversation.
  base::writeFileAtomically(folder + "/active", "ds_gone");
  auto agent = makeAgent();
  openProject(*agent, project.path());
  finish(agent->sendMessage("Newest"));
  const std::string active = *agent->activeSessionId();
  SharedList<AgentChatSession> sessions = agent->sessions();
  ASSERT_EQ(sessions->size(), 2u);
  EXPECT_EQ((*sessions)[0].id, active);
  EXPECT_EQ((*sessions)[0].lastPreview, "Newest");
  EXPECT_EQ((*sessions)[1].title, "DeepSeek session");

  finish(agent->renameSession("ds_old", "Old one"));
  EXPECT_EQ(SessionLog::load(folder + "/ds_old.jsonl")->meta().title, "Old one");
  EXPECT_EQ(agent->messages()->size(), 2u);
  // The id asked for is a temporary gone before the new session starts (the sanitizers see a read of it).
  base::Future<void> deleted = agent->deleteSession(std::string(active));
  finish(std::move(deleted));
  EXPECT_EQ(agent->activeSessionId(), std::nullopt);
  EXPECT_TRUE(agent->messages()->empty());
  EXPECT_FALSE(base::pathExists(folder + "/active"));
  EXPECT_EQ(agent->sessions()->size(), 1u);

  // Without a working folder the sessions live under the home folder.
  agent->setDiscoveryWorkingDir(std::nullopt);
  finish(agent->sendMessage("At home"));
  EXPECT_TRUE(base::isFile(sessionsOf(home.path()) + "/" + *agent->activeSessionId() + ".jsonl"));
}

// Two long replies asked for at once, and the studio ending right after them: the loop's end
// waits for the writes, which keep the turns' order and every byte.
TEST_F(HttpAgentPluginTest, LongTurnsSentAtOnceAreSavedWholeAndInOrderThoughTheStudioEndsRightAfter) {
  const std::string first(std::size_t{1} << 20, 'a');
  const std::string second = std::string(300000, 'b') + "\"quoted\" \u00e9\n";
  serve(base::Json::array({textAnswer(first), textAnswer(second)}));
  auto agent = makeAgent();
  openProject(*agent, project.path());
  base::Future<void> one = agent->sendMessage("One");
  base::Future<void> two = agent->sendMessage("Two");
  runUntil([&two] { return two.isReady(); });
  one.get();
  two.get();
  const std::string log = sessionsOf(project.path()) + "/" + *agent->activeSessionId() + ".jsonl";
  EXPECT_TRUE(loop.endWorkers(std::chrono::seconds(2)));
  const std::optional<SessionLog> saved = SessionLog::load(log);
  ASSERT_TRUE(saved);
  const std::vector<ChatMessage> expected = {UserMessage{"One"}, AssistantMessage{first, std::nullopt, {}},
                                             UserMessage{"Two"}, AssistantMessage{second, std::nullopt, {}}};
  EXPECT_EQ(saved->history(), expected);
  EXPECT_EQ(saved->meta().title, "One");
}

// A session file that takes its bytes slowly (a pipe nobody reads yet) holds neither the turn's
// end nor the next question: the reply goes to the file off the loop, whole, once it is read.
TEST_F(HttpAgentPluginTest, ATurnEndsAndTheNextIsSentWhileItsSessionFileStillTakesTheReply) {
  const std::string reply(std::size_t{1} << 20, 'r');
  serve(base::Json::array({textAnswer("Short"), textAnswer(reply), textAnswer("Next")}));
  auto agent = makeAgent();
  openProject(*agent, project.path());
  finish(agent->sendMessage("First"));
  const std::string log = sessionsOf(project.path()) + "/" + *agent->activeSessionId() + ".jsonl";
  ASSERT_EQ(std::remove(log.c_str()), 0);
  ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
  std::atomic<bool> turnsEnded{false};
  std::atomic<bool> reading{false};
  std::string drained;
  // Holds the pipe open from the start, so what is written stays in it, and reads it once the
  // turns ended, or after ten seconds when a write holds them.
  const int pipe = ::open(log.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(pipe, 0);
  std::thread reader([&] {
    for (int waited = 0; waited < 1000 && !turnsEnded; ++waited) std::this_thread::sleep_for(10ms);
    reading = true;
    char buffer[65536];
    for (int waited = 0; waited < 10000 && drained.find(R"("content":"Next"})") == std::string::npos;) {
      const ssize_t n = ::read(pipe, buffer, sizeof buffer);
      if (n > 0) {
        drained.append(buffer, static_cast<std::size_t>(n));
      } else {
        std::this_thread::sleep_for(1ms);
        ++waited;
      }
    }
  });
  base::Future<void> long_ = agent->sendMessage("Long");
  base::Future<void> next = agent->sendMessage("Next one");
  runUntil([&next] { return next.isReady(); }, 20000, false);
  const bool endedBeforeTheFileTookIt = !reading;
  turnsEnded = true;
  reader.join();
  ::close(pipe);
  long_.get();
  next.get();
  EXPECT_TRUE(endedBeforeTheFileTookIt);
  EXPECT_EQ(agent->messages()->back()->text, "Next");
  EXPECT_EQ(sentMessages(*server).size(), 3u);
  // The pipe gave back what was written into it, in order: the whole reply among them.
  const std::size_t question = drained.find(R"("content":"Long")");
  const std::size_t answer = drained.find(R"("content":")" + reply + "\"");
  ASSERT_NE(question, std::string::npos);
  ASSERT_NE(answer, std::string::npos);
  EXPECT_LT(question, answer);
}

// A home conversation carried into the project it made, as soon as its turn ended: the carry
// waits for the turn's writes, so the project's log holds every record, and later turns append
// there.
TEST_F(HttpAgentPluginTest, AHomeConversationCarriedRightAfterItsTurnKeepsEveryRecordInTheProject) {
  const std::string reply(300000, 'h');
  serve(base::Json::array({textAnswer(reply), textAnswer("Blue now")}));
  base::TempDir homeFolder{"deepseek-home-folder"};
  auto agent = makeAgent();
  agent->setDiscoveryWorkingDir(homeFolder.path());
  agent->setProjectPathStream(paths.stream());
  base::Future<void> turn = agent->sendMessage("Make me a shop");
  runUntil([&turn] { return turn.isReady(); });
  turn.get();
  const std::string id = *agent->activeSessionId();
  base::Future<bool> carried = agent->beginProjectHandoff(project.path());
  paths.add(project.path());
  runUntil([&carried] { return carried.isReady(); });
  EXPECT_TRUE(carried.get());
  finish(agent->sendMessage("Make it blue"));
  EXPECT_EQ(agent->workingFolder(), project.path());
  EXPECT_FALSE(base::pathExists(sessionsOf(homeFolder.path()) + "/" + id + ".jsonl"));
  EXPECT_FALSE(base::pathExists(sessionsOf(homeFolder.path()) + "/active"));
  EXPECT_EQ(base::readFile(sessionsOf(project.path()) + "/active"), id);
  const std::optional<SessionLog> saved = SessionLog::load(sessionsOf(project.path()) + "/" + id + ".jsonl");
  ASSERT_TRUE(saved);
  const std::vector<ChatMessage> expected = {UserMessage{"Make me a shop"}, AssistantMessage{reply, std::nullopt, {}},
                                             UserMessage{"Make it blue"}, AssistantMessage{"Blue now", std::nullopt, {}}};
  EXPECT_EQ(saved->history(), expected);
  EXPECT_EQ(saved->meta().title, "Make me a shop");
}

// Two sessions, the first active and shown, and a rename of it queued on the in-order worker:
// a switch asked now waits for that write.
std::shared_ptr<DeepSeekAgentPlugin> HttpAgentPluginTest::openAtFirstWithARenameQueued(const std::string& folder,
                                                                                      const std::string& second) {
  (void)SessionLog::create(folder + "/ds_one.jsonl", "2026-01-01T00:00:00.000Z", "ds_one", "m");
  (void)SessionLog::create(folder + "/" + second + ".jsonl", "2026-01-02T00:00:00.000Z", second, "m");
  base::writeFileAtomically(folder + "/active", "ds_one");
  auto agent = makeAgent();
  openProject(*agent, project.path());
  runUntil([&agent] { return agent->activeSessionId() == std::optional<std::string>("ds_one"); });
  settle();
  (void)agent->renameSession("ds_one", "First");
  return agent;
}

// A switch waits for the writes asked for before it; the agent going meanwhile leaves the
// project's active session as it was, and nothing runs on what the agent held.
TEST_F(HttpAgentPluginTest, ASessionSwitchStillWaitingWhenTheAgentGoesChangesNothing) {
  const std::string folder = sessionsOf(project.path());
  auto agent = openAtFirstWithARenameQueued(folder, "ds_two");
  base::Future<void> switched = agent->switchSession("ds_two");
  ASSERT_FALSE(switched.isReady());
  (void)agent->dispose();
  agent.reset();
  settle();
  runUntil([] { return false; }, 0);
  EXPECT_EQ(base::readFile(folder + "/active"), "ds_one");
  const std::optional<SessionLog> renamed = SessionLog::load(folder + "/ds_one.jsonl");
  ASSERT_TRUE(renamed);
  EXPECT_EQ(renamed->meta().title, "First");
}

// The id a switch is asked for is often a temporary, or a row of a list rebuilt while the switch
// waits for the writes before it: the switch goes to the session asked for all the same.
TEST_F(HttpAgentPluginTest, ASwitchWaitingForTheWritesGoesToTheSessionAskedThoughTheCallersIdIsGone) {
  const std::string folder = sessionsOf(project.path());
  const std::string wanted = "ds_the_session_asked_for_by_a_long_id";
  auto agent = openAtFirstWithARenameQueued(folder, wanted);
  base::Future<void> switched = agent->switchSession(std::string(wanted));
  ASSERT_FALSE(switched.isReady());
  // What the caller's string held is written over as its memory is taken again.
  const std::string reused(wanted.size(), 'z');
  finish(std::move(switched));
  EXPECT_EQ(agent->activeSessionId(), std::optional<std::string>(wanted)) << reused;
}

// The list follows the studio's own changes without reading the folder again: a log written
// behind its back shows only when the project is opened again.
TEST_F(HttpAgentPluginTest, TheSessionListFollowsATurnAndARenameWithoutReadingTheFolderAgain) {
  serve(base::Json::array({textAnswer("A"), textAnswer("B")}));
  auto agent = makeAgent();
  openProject(*agent, project.path());
  SharedList<AgentChatSession> shown;
  base::StreamSubscription watch =
      agent->sessionsStream().listen([&shown](const SharedList<AgentChatSession>& list) { shown = list; });
  const std::string folder = sessionsOf(project.path());
  (void)SessionLog::create(folder + "/ds_behind.jsonl", "2026-01-01T00:00:00.000Z", "ds_behind", "m");
  finish(agent->sendMessage("What is new"));
  const std::string active = *agent->activeSessionId();
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->size(), 1u);
  EXPECT_EQ((*shown)[0].id, active);
  EXPECT_EQ((*shown)[0].title, "What is new");
  EXPECT_EQ((*shown)[0].lastPreview, "What is new");
  ASSERT_TRUE((*shown)[0].updatedAt);

  finish(agent->renameSession(active, "Named"));
  ASSERT_EQ(shown->size(), 1u);
  EXPECT_EQ((*shown)[0].title, "Named");
  finish(agent->sendMessage("And more"));
  EXPECT_EQ((*shown)[0].title, "Named");
  EXPECT_EQ(SessionLog::load(folder + "/" + active + ".jsonl")->meta().title, "Named");

  paths.add(std::nullopt);
  paths.add(project.path());
  runUntil([] { return false; }, 0);
  settle();
  ASSERT_EQ(shown->size(), 2u);
  EXPECT_EQ((*shown)[0].id, active);
  EXPECT_EQ((*shown)[0].title, "Named");
  EXPECT_EQ((*shown)[1].id, "ds_behind");
}

TEST_F(HttpAgentPluginTest, CardsOutsideHomeAnswerAsOneMessageAndConsentCardsLockByTheirId) {
  serve(base::Json::array({textAnswer("Noted")}));
  auto agent = makeAgent();
  openProject(*agent, project.path());
  EXPECT_FALSE(agent->showQuestion({}));
  EXPECT_TRUE(agent->showQuestion({{"Name?", {}, false}, {"Colour?", {"red", "blue"}, false}}));
  finish(agent->answerQuestion(0, "Ann"));
  EXPECT_EQ(sentMessages(*server).size(), 0u);
  finish(agent->answerQuestion(1, "blue"));
  ASSERT_EQ(sentMessages(*server).size(), 1u);
  EXPECT_EQ(sentMessages(*server)[0].back()["content"],
            "Answer to \u201CName?\u201D: Ann\nAnswer to \u201CColour?\u201D: blue");
  EXPECT_EQ((*agent->messages())[0]->clarificationAnswer, "Ann · blue");

  EXPECT_TRUE(
      agent->showProjectConsent({"pc_1", "create", std::nullopt, "Shop", std::nullopt, std::nullopt}));
  EXPECT_TRUE(agent->showProjectConsent({"pc_2", "open", std::nullopt, "Blog", std::nullopt, std::nullopt}));
  agent->lockProjectConsent("pc_1", false);
  agent->lockProjectConsent("pc_9", true);
  const AgentMessageList messages = agent->messages();
  EXPECT_EQ((*messages)[messages->size() - 2]->projectConsent->decision, "declined");
  EXPECT_EQ(messages->back()->projectConsent->decision, std::nullopt);
}

// A consent card asked for by a running tool splits the reply around it; the call still ends
// in the message it started in.
TEST_F(HttpAgentPluginTest, AToolCallSplitByAConsentCardEndsInTheMessageThatHoldsIt) {
  serve(base::Json::array(
      {answer(call(0, "c1", "tovik_git_clone", R"({"url":"https://example.org/demo.git"})") +
              sse({}, "tool_calls")),
       textAnswer("Cloned")}));
  auto agent = makeAgent();
  openProject(*agent, project.path());
  std::weak_ptr<DeepSeekAgentPlugin> weak = agent;
  agent->setToolInvoker([weak](const std::string& name, const base::Json&) {
    if (auto living = weak.lock())
      living->showProjectConsent({"pc_1", "clone", std::nullopt, "demo", std::nullopt, std::nullopt});
    return base::makeReadyFuture(AgentToolInvocationResult{name + " declined", true});
  });
  finish(agent->sendMessage("Clone the demo"));

  const AgentMessageList messages = agent->messages();
  ASSERT_EQ(messages->size(), 4u);
  EXPECT_TRUE((*messages)[2]->projectConsent);
  EXPECT_EQ(messages->back()->text, "Cloned");
  std::vector<AgentToolStatus> statuses;
  for (const AgentChatMessagePtr& message : *messages)
    if (message->blocks)
      for (const AgentMessageBlockPtr& block : *message->blocks)
        if (const auto* use = dynamic_cast<const AgentToolUseBlock*>(block.get()))
          statuses.push_back(use->status);
  EXPECT_EQ(statuses, std::vector<AgentToolStatus>{AgentToolStatus::error});
  const auto* frozen = dynamic_cast<const AgentToolUseBlock*>((*(*messages)[1]->blocks)[0].get());
  ASSERT_TRUE(frozen);
  EXPECT_EQ(frozen->toolName, "tovik_git_clone");
  EXPECT_EQ(frozen->status, AgentToolStatus::error);
}

// A call still running at Stop ends with its turn: its chip shows it was stopped, in the reply and
// in a message a card froze while the call ran, in the person's language.
TEST_F(HttpAgentPluginTest, ACallStillRunningAtStopShowsItWasStopped) {
  struct Case {
    const char* name;
    const char* tool;
    bool card;
    const char* locale;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"in the reply", "run_shell", false, "en", "Stopped"},
      {"in a message a card froze", "tovik_git_clone", true, "ru-RU", "Остановлено"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    serve(base::Json::array({answer(call(0, "c1", c.tool, "{}") + sse({}, "tool_calls")), textAnswer("Next")}));
    auto agent = makeAgent();
    openProject(*agent, project.path());
    bool called = false;
    std::weak_ptr<DeepSeekAgentPlugin> weak = agent;
    agent->setToolInvoker([&, weak](const std::string&, const base::Json&) {
      called = true;
      if (auto living = weak.lock(); living && c.card)
        living->showProjectConsent({"pc_1", "clone", std::nullopt, "demo", std::nullopt, std::nullopt});
      return never.future();
    });
    // The last case's session, taken up again, stands before this one's messages.
    const std::size_t earlier = agent->messages()->size();
    const auto calls = [&agent, earlier] {
      std::vector<std::shared_ptr<const AgentToolUseBlock>> found;
      const AgentMessageList messages = agent->messages();
      for (std::size_t i = earlier; i < messages->size(); ++i)
        if (const AgentChatMessagePtr& message = (*messages)[i]; message->blocks)
          for (const AgentMessageBlockPtr& block : *message->blocks)
            if (auto use = std::dynamic_pointer_cast<const AgentToolUseBlock>(block)) found.push_back(use);
      return found;
    };
    AgentMessageContext context;
    context.locale = c.locale;
    base::Future<void> turn = agent->sendMessage("Go", context);
    runUntil([&] { return called && !calls().empty(); }, 20000, false);
    ASSERT_EQ(calls().front()->status, AgentToolStatus::running);
    base::Future<void> cancelled = agent->cancelMessage();
    runUntil([&] { return turn.isReady() && cancelled.isReady(); }, 1000, false);
    ASSERT_TRUE(turn.isReady());
    const auto stopped = calls();
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0]->status, AgentToolStatus::error);
    ASSERT_TRUE(stopped[0]->result);
    EXPECT_TRUE(stopped[0]->result->isError);
    EXPECT_TRUE(stopped[0]->result->content.starts_with(c.said)) << stopped[0]->result->content;
    if (c.card) {
      const AgentChatMessagePtr frozen = (*agent->messages())[earlier + 1];
      ASSERT_TRUE(frozen->blocks && !frozen->blocks->empty());
      EXPECT_EQ(frozen->blocks->front(), stopped[0]) << "the message the card froze holds it";
    }
    finish(agent->sendMessage("Again"));
    EXPECT_EQ(agent->messages()->back()->text, "Next");
    EXPECT_EQ(calls().front()->status, AgentToolStatus::error);
    finish(agent->dispose());
  }
}

// A model server that takes requests' bytes at its own pace and never answers: one connection
// after another, it counts what each sent and sees each end.
class ReadingServer {
 public:
  ReadingServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~ReadingServer() {
    ending_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  std::atomic<bool> reading{true};
  std::atomic<int> accepted{0};
  std::atomic<std::size_t> received{0};
  std::atomic<bool> ended{false};

 private:
  void serve() {
    while (!ending_) {
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      received = 0;
      ended = false;
      ++accepted;
      std::vector<char> bytes(1 << 20);
      while (!ending_) {
        if (!reading) {
          std::this_thread::sleep_for(1ms);
          continue;
        }
        const ssize_t got = ::recv(connection, bytes.data(), bytes.size(), 0);
        if (got <= 0) break;
        received += static_cast<std::size_t>(got);
      }
      ended = true;
      ::close(connection);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> ending_{false};
  std::thread thread_;
};

// A long history's request is sent off the loop: the whole body goes while the loop does nothing,
// and Stop during the send ends the turn at once and the exchange with it, the rest unsent.
TEST_F(HttpAgentPluginTest, ALongRequestIsSentOffTheLoopAndStopDuringTheSendEndsItThere) {
  ReadingServer api;
  baseUrl = api.url();
  auto agent = makeAgent();
  openProject(*agent, project.path());
  const std::string history(std::size_t{48} << 20, 'h');
  const auto waitFor = [](const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
    return done();
  };

  base::Future<void> first = agent->sendMessage(history);
  runUntil([&] { return api.received > 0; }, 20000, false);
  // The loop is not run from here on.
  EXPECT_TRUE(waitFor([&] { return api.received >= history.size(); }))
      << "only " << api.received << " bytes went while the loop waited";
  base::Future<void> stopped = agent->cancelMessage();
  runUntil([&] { return first.isReady() && stopped.isReady(); }, 20000, false);
  EXPECT_TRUE(waitFor([&] { return api.ended.load(); })) << "the stopped exchange went on";

  api.reading = false;
  base::Future<void> second = agent->sendMessage(history);
  runUntil([&] { return api.accepted == 2; }, 20000, false);
  // A while into the send, with the server's buffers full.
  for (int round = 0; round < 100; ++round) {
    loop.runUntilIdle();
    std::this_thread::sleep_for(1ms);
  }
  // While the server reads nothing the send never ends: a turn that ends here ended by Stop, not
  // by waiting for the send (which would fail the wait below).
  stopped = agent->cancelMessage();
  runUntil([&] { return second.isReady() && stopped.isReady(); }, 20000, false);
  EXPECT_TRUE(second.isReady()) << "Stop waited for the send";
  api.reading = true;
  EXPECT_TRUE(waitFor([&] { return api.ended.load(); })) << "the stopped send went on";
  EXPECT_LT(api.received, history.size()) << "the whole body was sent after Stop";
  finish(agent->dispose());
}

class HomeGateTest : public HttpAgentPluginTest {
 protected:
  void SetUp() override {
    base::makeDirectories(home.file(".tovik"));
    const std::string questions = R"({"questions":[{"question":"Which colour?","options":["red","blue"]}]})";
    serve(base::Json::array({answer(call(0, "q", "tovik_ask_user", questions)), textAnswer("Red it is")}));
    agent = makeAgent();
    agent->setDiscoveryWorkingDir(project.path());
    turn = agent->sendMessage("Build me an app");
    runUntil([this] { return card() != nullptr; });
  }

  AgentChatMessagePtr card() const {
    const AgentMessageList messages = agent->messages();
    for (const AgentChatMessagePtr& message : *messages)
      if (message->clarificationQuestions && !message->clarificationQuestions->empty()) return message;
    return nullptr;
  }

  std::shared_ptr<DeepSeekAgentPlugin> agent;
  base::Future<void> turn;
};

TEST_F(HomeGateTest, ATappedOptionAnswersTheWaitingQuestionWithoutAUserMessage) {
  EXPECT_EQ(agent->currentPhase(), std::nullopt);
  const std::size_t before = agent->messages()->size();
  finish(agent->answerPickerOption("red"));
  finish(turn);
  EXPECT_EQ(card()->clarificationAnswer, "red");
  const AgentMessageList messages = agent->messages();
  EXPECT_EQ(std::count_if(messages->begin(), messages->end(),
                          [](const auto& message) { return message->role == AgentMessageRole::user; }),
            1);
  EXPECT_EQ(messages->size(), before);
  EXPECT_EQ(messages->back()->text, "Red it is");
  EXPECT_EQ(sentMessages(*server)[1].back()["content"], "Which colour? → red");
}

TEST_F(HomeGateTest, ACancelClosesTheCardWithADashAndTheQuestionGoesUnanswered) {
  finish(agent->cancelMessage());
  finish(turn);
  EXPECT_EQ(card()->clarificationAnswer, "—");
  EXPECT_EQ(sentMessages(*server).size(), 1u);
  const std::vector<ChatMessage>& history = agent->history();
  EXPECT_EQ(history.back(),
            ChatMessage(ToolMessage{"q", "The user did not answer. Proceed with a sensible default."}));
}

}  // namespace http_agent_plugin_test
}  // namespace tovik::agents
