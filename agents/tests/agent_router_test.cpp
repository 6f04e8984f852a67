/*
 * Drives a router over scripted back ends and compares what reached each side: the calls the back
 * ends received and the stream events a listener saw. The back ends of the fixture write into one
 * shared journal, so calls to different back ends can be checked in a single order, while watch()
 * collects stream events in a separate list. Events wait in the loop until it runs, so a test acts
 * first, runs the loop until idle and then compares the whole list. That comparison also catches
 * events that should not have come. The last test leaves the router out and pins what
 * AgentInterface answers for a back end that overrides nothing optional.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "agents/cards/ask_card_controller.h"
#include "agents/router/agent_backend_router.h"
#include "agents/router/install_agent_router.h"
#include "agents/tests/scripted_backend.h"
#include "app/plugins/plugin_manager.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "render/host/tovik_render_host.h"

namespace tovik::agents {
namespace {

using testing::ScriptedBackend;
using Journal = std::vector<std::string>;

// Not an AgentInterface, so installing the router has to leave it in the registry. It writes to
// the same journal as the back ends, which shows when it is initialized relative to them.
class OtherPlugin : public app::PluginManagerInterface {
 public:
  OtherPlugin(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
  base::Future<void> initialize() override {
    journal_.push_back(name_ + ": initialize");
    return base::makeReadyFuture();
  }
  std::string toString() const override { return name_; }

 private:
  std::string name_;
  // Held by reference: the journal must outlive the plug-in. Here the fixture owns the journal and
  // the plug-ins live in a manager local to the test.
  Journal& journal_;
};

// A back end that implements only what has no default.
class DefaultsBackend : public AgentInterface {
 public:
  std::string backendId() const override { return "plain"; }
  AgentModelStatus modelStatus() const override { return AgentModelStatus::ready; }
  base::Stream<AgentModelStatus> modelStatusStream() const override { return {}; }
  std::optional<std::string> currentPhase() const override { return std::nullopt; }
  base::Stream<std::optional<std::string>> currentPhaseStream() const override { return {}; }
  bool usesInlineDiscovery() const override { return true; }
  bool canResumeHomeSession() const override { return false; }
  AgentMessageList messages() const override { return emptyList<AgentChatMessagePtr>(); }
  base::Stream<AgentMessageList> messagesStream() const override { return {}; }
  base::Stream<AgentLogEntryPtr> logStream() const override { return {}; }
  std::optional<std::string> activeSessionId() const override { return std::nullopt; }
  base::Future<void> dispose() override { return base::makeReadyFuture(); }
  base::Future<void> sendMessage(const std::string& text,
                                 const std::optional<AgentMessageContext>& context) override {
    // Notes whether a context came, not what was in it. Defaults that end up in sendMessage can be
    // told apart by this: a turn passed on without a context has no suffix.
    sent.push_back(text + (context ? " +context" : ""));
    return base::makeReadyFuture();
  }
  base::Future<void> cancelMessage() override { return base::makeReadyFuture(); }
  base::Future<void> newSession() override { return base::makeReadyFuture(); }
  base::Future<void> switchSession(const std::string&) override { return base::makeReadyFuture(); }
  base::Future<void> approvePlan() override { return base::makeReadyFuture(); }
  base::Future<void> refinePlan(const std::string&) override { return base::makeReadyFuture(); }
  bool showProjectConsent(const AgentProjectConsent&) override { return true; }
  void lockProjectConsent(const std::string&, bool) override {}

  Journal sent;
};

class AgentRouterTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  // The loop takes the clock by reference, so the clock has to be declared first. The same holds
  // for the journal and the back ends below, which are given it while they are constructed.
  base::EventLoop loop{clock};
  Journal journal;
  Journal seen;
  std::shared_ptr<ScriptedBackend> claude = std::make_shared<ScriptedBackend>("claude", journal);
  std::shared_ptr<ScriptedBackend> deepseek = std::make_shared<ScriptedBackend>("deepseek", journal);
  // The extra true sets this back end apart from routing: the install tests expect it to leave the
  // registry and yet not to appear among the router's ids.
  std::shared_ptr<ScriptedBackend> local = std::make_shared<ScriptedBackend>("local", journal, true);

  std::unique_ptr<AgentBackendRouter> makeRouter() {
    // Leaves "local" out, so that id is unknown to the router, and starts on claude. Calls that go
    // to both back ends are expected in the order given here, claude before deepseek.
    return std::make_unique<AgentBackendRouter>(
        AgentBackendRouter::Backends{{"claude", claude}, {"deepseek", deepseek}}, "claude");
  }

  // Records what reaches the router's ten streams, each line named after its stream.
  std::vector<base::StreamSubscription> watch(AgentInterface& agent) {
    std::vector<base::StreamSubscription> subscriptions;
    // Captures the fixture and nothing local to watch(), because the listeners run later, when the
    // loop delivers, long after watch() has returned.
    auto note = [this](std::string line) { seen.push_back(std::move(line)); };
    // Builds the callback for the end of a stream, which notes for example "messages done". It
    // keeps the bare pointer to the name, so pass string literals.
    auto done = [note](const char* name) { return [note, name] { note(std::string(name) + " done"); }; };
    subscriptions.push_back(agent.messagesStream().listen(
        [note](const AgentMessageList& list) { note("messages " + std::to_string(list->size())); }, {},
        done("messages")));
    // A cleared phase is noted as "phase none", so it can be told from no event at all.
    subscriptions.push_back(agent.currentPhaseStream().listen(
        [note](const std::optional<std::string>& phase) { note("phase " + phase.value_or("none")); }, {},
        done("phase")));
    subscriptions.push_back(agent.modelStatusStream().listen(
        [note](AgentModelStatus status) { note(std::string("status ") + modelStatusName(status)); }, {},
        done("status")));
    subscriptions.push_back(agent.logStream().listen(
        [note](const AgentLogEntryPtr& entry) { note("log " + entry->message); }, {}, done("log")));
    subscriptions.push_back(agent.sessionsStream().listen(
        [note](const SharedList<AgentChatSession>& list) {
          note("sessions " + std::to_string(list->size()));
        },
        {}, done("sessions")));
    subscriptions.push_back(agent.limitsStream().listen(
        [note](const AgentLimitsPtr& limits) { note("limits " + std::to_string(limits->turns)); }, {},
        done("limits")));
    subscriptions.push_back(agent.billingStream().listen(
        [note](const AgentBillingPtr& billing) { note("billing " + billing->toString()); }, {},
        done("billing")));
    subscriptions.push_back(agent.availableSlashCommandsStream().listen(
        [note](const SharedList<std::string>& list) { note("slash " + std::to_string(list->size())); }, {},
        done("slash")));
    subscriptions.push_back(agent.permissionRequestStream().listen(
        [note](const AgentPermissionRequestPtr& request) { note("permission " + request->id); }, {},
        done("permission")));
    subscriptions.push_back(agent.subagentsStream().listen(
        [note](const SharedList<AgentSubagentStatus>& list) {
          note("subagents " + std::to_string(list->size()));
        },
        {}, done("subagents")));
    // The caller keeps these for the length of the test; the listeners belong to the
    // subscriptions, not to the fixture.
    return subscriptions;
  }
};

// The back ends are registered between other plug-ins on purpose. Whatever their places were, the
// router ends up behind the rest, so the back ends it starts come after geolocation and editor.
TEST_F(AgentRouterTest, InstallTakesTheBackEndsOutAndAppendsTheRouterLast) {
  app::PluginManager manager;
  manager.registerPlugin(claude);
  manager.registerPlugin(std::make_shared<OtherPlugin>("geolocation", journal));
  manager.registerPlugin(deepseek);
  manager.registerPlugin(std::make_shared<OtherPlugin>("editor", journal));
  manager.registerPlugin(local);
  const std::shared_ptr<AgentBackendRouter> router = installAgentRouter(manager);
  ASSERT_TRUE(router);
  Journal names;
  for (const app::PluginPtr& plugin : manager.registry().getAll()) names.push_back(plugin->toString());
  EXPECT_EQ(names, (Journal{"geolocation", "editor", "AgentBackendRouter"}));
  EXPECT_EQ(router->backendIds(), (Journal{"claude", "deepseek"}));
  EXPECT_EQ(router->activeBackendId(), "claude");
  // With the back ends out of the registry, a lookup by interface can find just the router. Had
  // claude stayed, it would be the first match and calls would go past the router.
  EXPECT_EQ(manager.getFirst<AgentInterface>(), router);

  // In preview mode the other plug-ins still start, but the router starts none of its back ends.
  render::tovikRenderHost().previewMode = true;
  base::Future<void> preview = manager.initializeAll();
  loop.runUntilIdle();
  // The render host is shared by the whole process, so the flag must not leak into other tests. It
  // is reset after the loop has run, so the start sees it throughout, and before the assertion,
  // which would leave the test early on failure.
  render::tovikRenderHost().previewMode = false;
  ASSERT_TRUE(preview.isReady());
  EXPECT_EQ(journal, (Journal{"geolocation: initialize", "editor: initialize"}));

  journal.clear();
  // The same manager can be initialized again: the plug-ins run a second time, and now the back
  // ends follow them. The journal was cleared so that the list shows this run alone.
  base::Future<void> studio = manager.initializeAll();
  loop.runUntilIdle();
  ASSERT_TRUE(studio.isReady());
  EXPECT_EQ(journal, (Journal{"geolocation: initialize", "editor: initialize", "claude: initialize",
                              "deepseek: initialize"}));
}

// After local is set aside just claude is left, and one back end needs no router. The result is
// then null and claude stays registered as itself.
TEST_F(AgentRouterTest, OneRoutableBackEndMakesNoRouter) {
  app::PluginManager manager;
  manager.registerPlugin(claude);
  manager.registerPlugin(local);
  EXPECT_FALSE(installAgentRouter(manager));
  // One plug-in out of two: local is removed even when no router is made.
  ASSERT_EQ(manager.registry().getAll().size(), 1u);
  EXPECT_EQ(manager.getFirst<AgentInterface>(), claude);
}

TEST_F(AgentRouterTest, UnknownIdsAreRefused) {
  try {
    AgentBackendRouter({{"claude", claude}}, "local");
    // By default FAIL returns from the test and does not throw, so an accepted id is reported here
    // and cannot slip into the catch below.
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Unknown active backend id: local");
  }
  auto router = makeRouter();
  try {
    // Must throw before the router lets go of its current back end; the rest of the test checks
    // that claude is still bound.
    router->setBackend("local");
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Unknown backend id: local");
  }
  // Listening starts after the refused switch, so the one phase line proves that events of claude
  // still pass through.
  auto subscriptions = watch(*router);
  claude->setPhase("Thinking");
  loop.runUntilIdle();
  EXPECT_EQ(seen, (Journal{"phase Thinking"}));
  EXPECT_EQ(router->activeBackendId(), "claude");
}

TEST_F(AgentRouterTest, SwitchesReEmitTheNewBackEndAndDropTheOld) {
  auto router = makeRouter();
  auto subscriptions = watch(*router);
  // Switching to the back end that is already active does nothing. If it bound again, the current
  // state would be sent out once more and seen would not be empty.
  router->setBackend("claude");
  loop.runUntilIdle();
  EXPECT_TRUE(seen.empty());

  deepseek->conversation.push_back(
      std::make_shared<const AgentChatMessage>("u1", AgentMessageRole::user, "hi"));
  // Deepseek is not active yet, so this is state waiting to be found at the switch. The loop then
  // runs and seen is cleared, which leaves the list below to the switches alone.
  deepseek->publish();
  deepseek->billing = std::make_shared<const AgentBillingSnapshot>(AgentBillingSnapshot{5.0, std::nullopt});
  // Assigned without an event, so a listener can learn of these limits only when a switch reads
  // the current state. They appear as "limits 4" on the return to claude.
  claude->limits = std::make_shared<const AgentLimitsSnapshot>(AgentLimitsSnapshot{.turns = 4});
  loop.runUntilIdle();
  seen.clear();
  // Sent before the switch and not yet delivered to the router: dropped with the binding.
  claude->setPhase("late");
  // The switches and events up to the next loop run happen without a delivery in between. This
  // checks that the binding counts at the moment of delivery as well as at the moment of sending.
  router->setBackend("deepseek");
  claude->setPhase("after");
  deepseek->setPhase("Working");
  router->setBackend("claude");
  // Claude is bound again here, so this entry passes through. Log entries have no current value to
  // repeat, which is why neither switch yields a log line of its own.
  claude->logEvents.add(std::make_shared<const AgentLogEntry>(AgentLogLevel::info, "back", "ui"));
  deepseek->setPhase("gone");
  loop.runUntilIdle();
  // Eight lines come from the switch to deepseek, the next seven from the return to claude, then
  // the live log entry. "late", "Working" and "gone" are missing, as their bindings ended before
  // delivery or were not there at all. "phase after" is not the event, sent while claude was
  // unbound, but the phase claude holds when the router returns. Claude has no billing snapshot,
  // so its part has no billing line; without that line a listener keeps showing 5.0.
  EXPECT_EQ(seen, (Journal{"messages 1", "phase none", "status notLoaded", "sessions 0", "subagents 0",
                           "limits 0", "billing AgentBillingSnapshot(balance: 5.0, issue: null)", "slash 0",
                           "messages 0", "phase after", "status notLoaded", "sessions 0", "subagents 0",
                           "limits 4", "slash 0", "log back"}));
}

// Calls come in two kinds. The project path stream, the tool invoker and prepareWorkspace reach
// both back ends, so an inactive one is ready when switched to. The model, the discovery folder
// and the messages go to the active one alone.
TEST_F(AgentRouterTest, ForwardsSettersAndOperationsAsTheirKindAsks) {
  auto router = makeRouter();
  base::Stream<std::string> modes = router->permissionModeStream();
  router->setProjectPathStream({});
  router->setToolInvoker({});
  router->setSelectedModel("opus");
  router->setDiscoveryWorkingDir("/tmp/scratch");
  (void)router->prepareWorkspace("/p");
  // Lets the preparation run to its end before anything is sent, so that the place of its entries
  // in the journal is fixed.
  loop.runUntilIdle();
  (void)router->sendMessage("hello", AgentMessageContext{});
  (void)router->answerPickerMultiSelect({"a", "b"});
  // From here the active back end is deepseek, so the system turn that follows lands there, while
  // the two sends before it stay with claude.
  router->setBackend("deepseek");
  (void)router->sendSystemTurn("report", "note");
  EXPECT_EQ(journal,
            (Journal{"claude: project path stream", "deepseek: project path stream", "claude: tool invoker",
                     "deepseek: tool invoker", "claude: model opus", "claude: discovery /tmp/scratch",
                     "claude: prepare /p", "deepseek: prepare /p", "claude: send hello with context",
                     "claude: send a, b", "deepseek: send report"}));
  // The mode stream taken before the switch still carries the old back end's modes.
  Journal got;
  // The router hands out the mode stream of the back end active at the time of the call, unlike
  // the streams in watch(), which follow a switch. After setBackend a caller has to ask for it
  // again: deepseek's "auto" does not arrive here.
  base::StreamSubscription listening = modes.listen([&got](const std::string& mode) { got.push_back(mode); });
  claude->modeEvents.add("plan");
  deepseek->modeEvents.add("auto");
  loop.runUntilIdle();
  EXPECT_EQ(got, Journal{"plan"});
  EXPECT_TRUE(router->showProjectConsent({}));
  // The router answers with the id of its active back end rather than one of its own, so the value
  // changes with a switch.
  EXPECT_EQ(router->backendId(), "deepseek");
}

TEST_F(AgentRouterTest, DisposeStopsEveryBackEndAndClosesEveryStreamBeforeItRaises) {
  auto router = makeRouter();
  auto subscriptions = watch(*router);
  // Claude is disposed first, so its failure comes while deepseek and the streams are still open.
  // Giving up at this point would leave both behind.
  claude->failDispose = true;
  base::Future<void> disposed = router->dispose();
  loop.runUntilIdle();
  ASSERT_TRUE(disposed.isReady());
  // The failure is kept in the future and raised by get(), after the cleanup is done.
  EXPECT_THROW(disposed.get(), std::runtime_error);
  EXPECT_EQ(journal, (Journal{"claude: dispose", "deepseek: dispose"}));
  // Listeners get the end of each stream and nothing else: disposing sends no last state and does
  // not pass the failure on as an event.
  EXPECT_EQ(seen,
            (Journal{"messages done", "phase done", "status done", "log done", "sessions done", "limits done",
                     "billing done", "slash done", "permission done", "subagents done"}));
}

// The opposite rule to dispose: a failure ends the sequence, so deepseek is not started after
// claude fails, and the error comes out of the future.
TEST_F(AgentRouterTest, InitializeStopsAtTheFirstFailingBackEnd) {
  auto router = makeRouter();
  claude->failInitialize = true;
  base::Future<void> started = router->initialize();
  loop.runUntilIdle();
  ASSERT_TRUE(started.isReady());
  EXPECT_THROW(started.get(), std::runtime_error);
  EXPECT_EQ(journal, Journal{"claude: initialize"});
}

TEST_F(AgentRouterTest, AScriptedConversationReachesTheRouterAsTheConventionsAsk) {
  auto router = makeRouter();
  std::vector<AgentMessageList> snapshots;
  base::StreamSubscription listening = router->messagesStream().listen(
      [&snapshots](const AgentMessageList& list) { snapshots.push_back(list); });
  ScriptedBackend& agent = *claude;
  // Each change from here on publishes one snapshot, and the indexes used below follow from this
  // order: 0 begin, 1 and 2 thinking, 3 text, 4 tool start, 5 and 6 tool results, 7 text, 8 end, 9
  // card shown, 10 and 11 ticks, 12 and 13 answers. Adding a step shifts the indexes after it.
  agent.streamer.begin("a1");
  agent.streamer.appendThinking("th", "Let me ");
  agent.streamer.appendThinking("th", "look.");
  agent.streamer.appendText("tx", "Reading");
  agent.streamer.startTool("tu", "call_1", "read_file",
                           std::make_shared<const base::Json>(base::parseJson(R"({"path": "main.tovik"})")));
  agent.streamer.finishTool("call_1", std::make_shared<const AgentToolResultBlock>("r1", "3 lines", false),
                            AgentToolStatus::success);
  // No tool was started as call_9. The result is not dropped but becomes a block of its own, which
  // is the fourth block checked below.
  agent.streamer.finishTool("call_9", std::make_shared<const AgentToolResultBlock>("r2", "lost", true),
                            AgentToolStatus::error);
  // The key "tx" is that of the earlier text, so this extends the existing block although a tool
  // came in between. A new block would make the count five.
  agent.streamer.appendText("tx", " done.");
  agent.streamer.end();
  // A second end changes nothing and publishes nothing; otherwise there would be fifteen
  // snapshots.
  agent.streamer.end();
  // Refused without publishing, so it takes no index. The card below is driven by a controller
  // made in the test instead.
  ASSERT_TRUE(agent.showQuestion({}) == false);
  // Works directly on the conversation of the back end and publishes through the callback, so card
  // changes reach the router by the same path as the streamed message.
  AskCardController cards(agent.conversation, [&agent] { agent.publish(); });
  // The true lets the first question take several ticks, so red and blue can both be set; the
  // second has no options and takes typed text.
  cards.show("q1", {{"Colour?", {"red", "blue"}, true}, {"Name?", {}, false}});
  cards.toggleTick(0, "red");
  cards.toggleTick(0, "blue");
  (void)cards.recordStep(0, "red, blue");
  // Answers the last open question, which is when the collected answers come back. The result of
  // the step before is ignored.
  const std::optional<std::vector<std::string>> answers = cards.recordStep(1, "Ann");
  loop.runUntilIdle();

  ASSERT_TRUE(answers);
  // One snapshot per change, each the object the back end published, none changed afterwards.
  ASSERT_EQ(snapshots.size(), 14u);
  for (const AgentMessageList& snapshot : snapshots) EXPECT_FALSE(snapshot->empty());
  // Compares the shared pointers, not the contents: the router must pass on the very list the back
  // end published, not a copy.
  EXPECT_EQ(snapshots.back(), agent.messages());
  const AgentChatMessage& first = *snapshots[0]->at(0);
  EXPECT_TRUE(first.blocks->empty());
  EXPECT_EQ(snapshots[1]->at(0)->thinkingText, "Let me ");
  EXPECT_TRUE(isStreaming(*snapshots[7]->at(0)));

  const AgentChatMessage& answer = *snapshots[8]->at(0);
  EXPECT_FALSE(isStreaming(answer));
  EXPECT_EQ(answer.text, "Reading done.");
  EXPECT_EQ(answer.thinkingText, "Let me look.");
  // In order: the thinking, the text, the tool call with its result inside, and the result without
  // a call. The finished call_1 adds no block, since its result goes into the block of the call.
  ASSERT_EQ(answer.blocks->size(), 4u);
  const auto* use = dynamic_cast<const AgentToolUseBlock*>(answer.blocks->at(2).get());
  ASSERT_TRUE(use);
  EXPECT_EQ(use->status, AgentToolStatus::success);
  EXPECT_EQ(use->result->content, "3 lines");
  EXPECT_EQ(use->input->at("path"), "main.tovik");
  const auto* alone = dynamic_cast<const AgentToolResultBlock*>(answer.blocks->at(3).get());
  ASSERT_TRUE(alone);
  EXPECT_TRUE(alone->isError);
  // The running tool block of an earlier snapshot is untouched by the result.
  const auto* running = dynamic_cast<const AgentToolUseBlock*>(snapshots[4]->at(0)->blocks->at(2).get());
  EXPECT_EQ(running->status, AgentToolStatus::running);
  EXPECT_FALSE(running->result);

  // The card is a second message after the streamed answer, which keeps index 0.
  const AgentChatMessage& card = *snapshots.back()->at(1);
  EXPECT_EQ(*card.clarificationAnswers, (std::vector<std::string>{"red, blue", "Ann"}));
  // The ticks are gone once the questions are answered, while snapshot 11, taken after the second
  // tick, still holds both. Changing the lists in place would empty that one too.
  EXPECT_TRUE(card.clarificationTicks->empty());
  EXPECT_EQ(*snapshots[11]->at(1)->clarificationTicks, (std::vector<std::string>{"red", "blue"}));
}

TEST(AgentInterfaceDefaultsTest, ABackEndKeepingEveryDefaultAnswersAsTheContractSays) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  DefaultsBackend backend;
  EXPECT_EQ(backend.permissionMode(), "bypassPermissions");
  EXPECT_EQ(*backend.availableModels(), Journal{"default"});
  EXPECT_EQ(backend.selectedModel(), "default");
  // The default setter ignores the choice, so the back end goes on reporting the one model it
  // offers.
  backend.setSelectedModel("opus");
  EXPECT_EQ(backend.selectedModel(), "default");
  EXPECT_TRUE(backend.sessions()->empty());
  EXPECT_TRUE(backend.availableSlashCommands()->empty());
  EXPECT_TRUE(backend.subagents()->empty());
  EXPECT_TRUE(backend.availablePermissionModes()->empty());
  EXPECT_FALSE(backend.limitsSnapshot());
  EXPECT_FALSE(backend.billingSnapshot());
  EXPECT_FALSE(backend.isHidden());
  EXPECT_EQ(backend.kind(), app::PluginKind::agentBackend);
  int done = 0;
  std::vector<base::StreamSubscription> subscriptions;
  // Counts ended streams. A default stream has to end by itself, or a listener waiting for its end
  // would wait forever. The sessions stream is listened to twice, so eight ends are due, and they
  // arrive once the loop runs.
  auto count = [&done] { ++done; };
  subscriptions.push_back(backend.permissionModeStream().listen([](const std::string&) {}, {}, count));
  subscriptions.push_back(backend.sessionsStream().listen([](const auto&) {}, {}, count));
  subscriptions.push_back(backend.limitsStream().listen([](const auto&) {}, {}, count));
  subscriptions.push_back(backend.billingStream().listen([](const auto&) {}, {}, count));
  subscriptions.push_back(backend.availableSlashCommandsStream().listen([](const auto&) {}, {}, count));
  subscriptions.push_back(backend.permissionRequestStream().listen([](const auto&) {}, {}, count));
  subscriptions.push_back(backend.subagentsStream().listen([](const auto&) {}, {}, count));
  subscriptions.push_back(backend.sessionsStream().listen([](const auto&) {}, {}, count));
  base::Future<bool> handoff = backend.beginProjectHandoff("/p");
  base::Future<bool> adopt = backend.adoptWorkingDir("/p");
  base::Future<AgentAnalysisResult> analysis = backend.analyzeCurrentFile();
  (void)backend.answerPickerMultiSelect({"a", "b"});
  (void)backend.answerPickerOption("x");
  (void)backend.sendSystemTurn("turn", "a note");
  loop.runUntilIdle();
  EXPECT_EQ(done, 8);
  // The two defaults differ: a handoff is declined, while a new working folder is accepted.
  EXPECT_FALSE(handoff.get());
  EXPECT_TRUE(adopt.get());
  EXPECT_TRUE(analysis.get().diagnostics.empty());
  // False tells the caller that no card was shown, even for a proper question.
  EXPECT_FALSE(backend.showQuestion({{"q", {}, false}}));
  // The default picker answers and system turns become ordinary messages: the choices are joined
  // to "a, b" and the note is left out. No entry ends in "+context", so no context is passed
  // along.
  EXPECT_EQ(backend.sent, (Journal{"a, b", "x", "turn"}));
}

}  // namespace
}  // namespace tovik::agents
