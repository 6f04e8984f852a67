// Proposed commit messages: the service's fallbacks and the three back ends' askers, against a
// scripted program and a scripted loopback server.
#include "project/changes/commit_message.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/async/future.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/tests/scripted_http_server.h"
#include "git/messages/commit_askers.h"
#include "git/messages/commit_message_service.h"
#include "git/messages/done_event_reader.h"

namespace tovik::git {
namespace {

using namespace std::chrono_literals;
using base::testing_http::ScriptedHttpServer;

std::vector<project::ChangeFacts> oneScreen() {
  project::ChangeFacts facts;
  facts.path = "tovik/main.tovik";
  facts.status = "modified";
  facts.category = "screens";
  facts.linesAdded = 2;
  return {facts};
}

CommitMessageService::AskerFor answering(std::function<base::Future<std::string>()> reply) {
  return [reply](std::string) {
    return base::makeReadyFuture(
        std::optional<CommitAsker>(CommitAsker([reply](std::string, std::string) { return reply(); })));
  };
}

base::Future<std::string> failing(std::string text) {
  throw std::runtime_error(text);
  co_return "";
}

TEST(CommitMessageServiceTest, FallsBackWithTheReasonOfEachFailure) {
  base::EventLoop loop;
  const std::string plain = project::fallbackCommitMessage(oneScreen(), "en");
  struct Case {
    const char* name;
    std::string id;
    CommitMessageService::AskerFor askerFor;
    CommitMessageOutcome expected;
  };
  const std::vector<Case> cases = {
      {"a reply",
       "claude",
       answering([] { return base::makeReadyFuture(std::string("Tidy the header\n")); }),
       {"Tidy the header", true, ""}},
      {"an unknown back end",
       "robot",
       [](std::string) { return base::makeReadyFuture(std::optional<CommitAsker>()); },
       {plain, false, "no model on \"robot\"", {CommitFallbackKind::noModel, "robot", ""}}},
      {"a back end that cannot be built",
       "deepseek",
       [](std::string) -> base::Future<std::optional<CommitAsker>> {
         throw std::runtime_error("no configuration");
         co_return std::nullopt;
       },
       {plain, false, "deepseek: no configuration", {CommitFallbackKind::failed, "deepseek", "no configuration"}}},
      {"a reply of nothing",
       "local",
       answering([] { return base::makeReadyFuture(std::string("```\n\n```")); }),
       {plain, false, "local replied with nothing", {CommitFallbackKind::emptyReply, "local", ""}}},
      {"a failed call",
       "claude",
       answering([] { return failing("claude exited with 1: boom"); }),
       {plain, false, "claude: claude exited with 1: boom", {CommitFallbackKind::failed, "claude", "claude exited with 1: boom"}}},
      {"a coding agent that is not installed",
       "claude",
       [](std::string) {
         return base::makeReadyFuture(std::optional<CommitAsker>(claudeCommitAsker(
             [] { return base::makeReadyFuture(std::optional<std::string>()); })));
       },
       {plain, false, "claude is not installed", {CommitFallbackKind::notInstalled, "claude", ""}}},
  };
  for (const Case& each : cases) {
    CommitMessageService service([id = each.id] { return id; }, each.askerFor);
    EXPECT_EQ(base::waitFor(service.generate(oneScreen(), "en", "demo")), each.expected) << each.name;
  }
}

TEST(CommitMessageServiceTest, NothingChangedAsksNoModel) {
  base::EventLoop loop;
  bool asked = false;
  CommitMessageService service(
      [&asked] {
        asked = true;
        return std::string("claude");
      },
      answering([] { return base::makeReadyFuture(std::string("never")); }));
  const CommitMessageOutcome outcome = base::waitFor(service.generate({}, "ru", "demo"));
  EXPECT_FALSE(asked);
  EXPECT_EQ(outcome,
            (CommitMessageOutcome{project::fallbackCommitMessage({}, "ru"), false, "nothing changed", {CommitFallbackKind::nothingChanged, "", ""}}));
}

TEST(CommitMessageServiceTest, AModelSlowerThan45SecondsIsLeftBehind) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::Promise<std::string> never;
  std::string heard;
  CommitMessageService service([] { return std::string("local"); },
                               [&never, &heard](std::string) {
                                 return base::makeReadyFuture(std::optional<CommitAsker>(
                                     CommitAsker([&never, &heard](std::string system, std::string user) {
                                       heard = system + "|" + user;
                                       return never.future();
                                     })));
                               });
  base::Future<CommitMessageOutcome> outcome = service.generate(oneScreen(), "en", "demo", "fix the title");
  loop.runUntilIdle();
  clock.advance(44s);
  EXPECT_FALSE(outcome.isReady());
  clock.advance(1s);
  ASSERT_TRUE(outcome.isReady());
  EXPECT_EQ(outcome.get().fallbackReason, "local took longer than 45s");
  EXPECT_EQ(outcome.get().fallback, (CommitFallback{CommitFallbackKind::timedOut, "local", "45"}));
  EXPECT_FALSE(outcome.get().fromModel);
  // The prompt carried the author's note and the project's name.
  EXPECT_NE(heard.find("fix the title"), std::string::npos);
  EXPECT_NE(heard.find("Project: demo"), std::string::npos);
  never.setValue("too late");
  loop.runUntilIdle();
}

TEST(DoneEventReaderTest, TakesTheFirstDoneEventsDataLines) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::string reply;
  };
  const std::vector<Case> cases = {
      {"progress first, done of two lines",
       {"event: progress\ndata: 40%\n\nevent: do",
        "ne\r\ndata: Fix the header\ndata:  with a space\n\nevent: done\ndata: second\n\n"},
       "Fix the header\n with a space"},
      {"a data line without a space", {"event:done\ndata:whole\n\n"}, "whole"},
      {"a done event open at the end", {"event: done\ndata: open"}, "open"},
      {"no done event", {"event: progress\ndata: 1\n\n"}, ""},
  };
  for (const Case& each : cases) {
    DoneEventReader reader;
    for (const std::string& piece : each.pieces) reader.add(piece);
    reader.finish();
    EXPECT_EQ(reader.reply(), each.reply) << each.name;
  }
}

TEST(CommitAskersTest, TheLocalPortComesFromTheEnvironment) {
  EXPECT_EQ(narvePortOf({}), 8765);
  EXPECT_EQ(narvePortOf({{"TOVIK_NARVE_PORT", "abc"}}), 8765);
  EXPECT_EQ(narvePortOf({{"TOVIK_NARVE_PORT", " 9001 \n"}}), 9001);
  EXPECT_EQ(narvePortOf({{"TOVIK_NARVE_PORT", "90x"}}), 8765);
}

TEST(CommitAskersTest, TheCodingAgentGetsThePromptOnItsInput) {
  base::EventLoop loop;
  base::TempDir folder("commit-agent");
  const std::string program = folder.file("agent");
  base::writeFileAtomically(program,
                            "#!/bin/sh\n"
                            "printf '%s\\n' \"$@\" > \"$0.args\"\n"
                            "cat > \"$0.input\"\n"
                            "if grep -q fail \"$0.input\"; then echo '  boom  ' >&2; exit 3; fi\n"
                            "echo 'Tidy the header'\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  CommitAsker asker =
      claudeCommitAsker([program] { return base::makeReadyFuture(std::optional<std::string>(program)); });
  EXPECT_EQ(base::waitFor(asker("system; rm -rf /", "user")), "Tidy the header\n");
  EXPECT_EQ(base::readTextFile(program + ".args"), "--print\n--model\nhaiku\n--output-format\ntext\n");
  EXPECT_EQ(base::readTextFile(program + ".input"), "system; rm -rf /\n\nuser\n");
  try {
    base::waitFor(asker("fail", "now"));
    ADD_FAILURE() << "a failing agent gave a reply";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "claude exited with 3: boom");
  }
  CommitAsker missing = claudeCommitAsker([] { return base::makeReadyFuture(std::optional<std::string>()); });
  try {
    base::waitFor(missing("s", "u"));
    ADD_FAILURE() << "a missing agent gave a reply";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "claude is not installed");
  }
}

class LocalAskerTest : public ::testing::Test {
 protected:
  AskerEnvironment environmentFor(const ScriptedHttpServer& server, const std::string& token = "") {
    if (!token.empty()) {
      base::makeDirectories(home.file(".tovik/llm"));
      base::writeFileAtomically(home.file(".tovik/llm/narve.json"), "{\"token\": \"" + token + "\"}");
    }
    return {{"TOVIK_NARVE_PORT", std::to_string(server.port())}, {"HOME", home.path()}};
  }
  base::EventLoop loop;
  base::TempDir home{"commit-local"};
};

TEST_F(LocalAskerTest, StreamsTheTaskAndReadsItsDoneEvent) {
  ScriptedHttpServer server(base::Json::parse(R"({"routes": {
    "/health": [{"status": 200, "body": "ok"}],
    "/task/stream": [{"status": 200, "headers": [["Content-Type", "text/event-stream"]], "chunks": [
      {"body": "event: round\ndata: thinking\n\n"},
      {"body": "event: done\ndata: Fix the header\ndata: - and the title\n\n", "afterMs": 20}]}]}})"));
  std::optional<CommitAsker> asker = base::waitFor(narveCommitAsker(environmentFor(server, "t0k")));
  ASSERT_TRUE(asker);
  EXPECT_EQ(base::waitFor((*asker)("system", "user")), "Fix the header\n- and the title");
  const auto received = server.received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].method, "POST");
  EXPECT_EQ(
      base::parseJson(received[1].body),
      base::Json::parse(R"({"session": "commit-message", "question": "system\n\nuser", "locale": "en"})"));
  bool tokenSent = false;
  for (const auto& [name, value] : received[1].headers)
    tokenSent |= name == "x-narve-token" && value == "t0k";
  EXPECT_TRUE(tokenSent);
}

TEST_F(LocalAskerTest, AnUnhealthyServerGivesNoAskerAndABadStatusFails) {
  ScriptedHttpServer sick(base::Json::parse(R"({"routes": {"/health": [{"status": 503, "body": "busy"}]}})"));
  EXPECT_FALSE(base::waitFor(narveCommitAsker(environmentFor(sick))));
  ScriptedHttpServer refusing(base::Json::parse(R"({"routes": {
    "/health": [{"status": 200, "body": "ok"}], "/task/stream": [{"status": 401, "body": "no"}]}})"));
  std::optional<CommitAsker> asker = base::waitFor(narveCommitAsker(environmentFor(refusing)));
  ASSERT_TRUE(asker);
  try {
    base::waitFor((*asker)("s", "u"));
    ADD_FAILURE() << "a refused task gave a reply";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "narve answered 401");
  }
}

TEST(CommitAskersTest, DeepSeekStreamsOneCompletionOfTwoMessages) {
  base::EventLoop loop;
  const auto chunk = [](const base::Json& delta, const char* finish = nullptr) {
    base::Json choice = {{"delta", delta}};
    if (finish) choice["finish_reason"] = finish;
    return "data: " + base::Json{{"choices", base::Json::array({choice})}}.dump() + "\n\n";
  };
  ScriptedHttpServer server(base::Json::array(
      {{{"headers", base::Json::array({base::Json::array({"Content-Type", "text/event-stream"})})},
        {"body", chunk({{"content", "Fix"}}) + chunk({{"content", " the header"}}, "stop") +
                     chunk({{"content", " ignored"}}) + "data: [DONE]\n\n"}}}));
  agents::DeepSeekConfig config;
  config.mode = agents::DeepSeekBackendMode::direct;
  config.base_url = server.url("");
  config.app_token = "own-token";
  config.chat_path = "/chat/completions";
  config.chat_model = "another-model";
  std::optional<CommitAsker> asker = deepSeekCommitAsker(config, {});
  ASSERT_TRUE(asker);
  EXPECT_EQ(base::waitFor((*asker)("system text", "user text")), "Fix the header");
  const base::Json body = base::parseJson(server.received().at(0).body);
  EXPECT_EQ(body["model"], "deepseek-v4-flash");
  EXPECT_EQ(body["messages"], base::Json::parse(R"([{"role": "system", "content": "system text"},
                                                     {"role": "user", "content": "user text"}])"));
  EXPECT_FALSE(body.contains("tools"));
}

TEST(CommitAskersTest, OnlyTheThreeBackEndsHaveAskers) {
  base::EventLoop loop;
  EXPECT_FALSE(base::waitFor(buildCommitAsker("router", {})));
  EXPECT_TRUE(base::waitFor(buildCommitAsker("claude", {})));
  EXPECT_FALSE(deepSeekCommitAsker(std::nullopt, {}));
}

}  // namespace
}  // namespace tovik::git
