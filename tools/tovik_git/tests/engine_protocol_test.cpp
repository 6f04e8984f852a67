// The engine's side of the line protocol: hello, answers by id, errors and the end of input.
#include <gtest/gtest.h>

#include "tools/tovik_git/tests/engine_harness.h"

namespace tovik_git::testing {
namespace {

TEST(EngineProtocol, HelloAndVersionProbe) {
  Sandbox sandbox;
  EngineProcess engine(sandbox.environment());
  EXPECT_EQ(engine.hello()["event"], "hello");
  EXPECT_EQ(engine.hello()["protocol"], 1);
  EXPECT_TRUE(engine.hello()["engine"].is_string());
  EXPECT_TRUE(engine.hello()["libgit2"].get<std::string>().starts_with("1."));
  const Json probe = Json::parse(sh(sandbox.root(), std::string(TOVIK_GIT_ENGINE) + " --version"));
  EXPECT_EQ(probe["event"], "hello");
  EXPECT_EQ(probe["protocol"], 1);
}

TEST(EngineProtocol, MalformedRequestsAreAnswered) {
  Sandbox sandbox;
  EngineProcess engine(sandbox.environment());
  // A line whose id cannot be read is answered without one.
  engine.send(Json("not an object"));
  engine.send(Json{{"op", "status"}});
  engine.sendRaw("{\"id\": 3, \"op\": ");
  for (int i = 0; i < 3; ++i) {
    const Json answer = engine.readLine();
    EXPECT_FALSE(answer.contains("id")) << answer.dump();
    EXPECT_EQ(failure(answer), "invalid_request");
  }
  EXPECT_EQ(failure(engine.requestWithoutRepo("frobnicate")), "unsupported_op");
  EXPECT_EQ(failure(engine.requestWithoutRepo("status")), "invalid_request");
  EXPECT_EQ(failure(engine.request("commit", sandbox.repoWithCommit("repo"), {{"message", 5}})),
            "invalid_request");
}

// Lines a hostile caller could send: each is refused under its own id and the engine goes on.
TEST(EngineProtocol, DeepAndNonUtf8RequestsAreRefusedUnderTheirIds) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  EngineProcess engine(sandbox.environment());
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const struct {
    int id;
    std::string line;
  } cases[] = {
      {11, "{\"id\": 11, \"op\": \"status\", \"repo\": \"" + repo + "\", \"args\": {\"x\": " + deep + "}}"},
      {12, "{\"id\": 12, \"op\": \"status\", \"repo\": \"" + repo + "\xff\xfe\", \"args\": {}}"},
      {13, "{\"id\": 13, \"op\": \"commit\", \"repo\": \"" + repo + "\", \"args\": {\"message\": \"\xed\xa0\x80\"}}"},
  };
  for (const auto& each : cases) {
    engine.sendRaw(each.line);
    const Json answer = engine.readLine();
    EXPECT_EQ(answer.value("id", -1), each.id) << answer.dump();
    EXPECT_EQ(failure(answer), "invalid_request");
  }
  EXPECT_EQ(sh(repo, "git rev-list --count HEAD"), "1\n");
  ok(engine.request("status", repo));
}

// An object of many keys is read as one of few: a repeated key keeps its place with the last
// value, and 100,000 keys are answered like two.
TEST(EngineProtocol, WideRequestsAreReadWhole) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  sh(repo, "echo two >> a.txt");
  EngineProcess engine(sandbox.environment());
  std::string wide;
  for (int i = 0; i < 100000; ++i) wide += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  engine.sendRaw("{\"id\": 21, \"op\": \"commit\", \"repo\": \"" + repo + "\", \"args\": {" + wide +
                 "\"message\": \"first\", \"message\": \"wide request\"}}");
  const Json answer = engine.readLine();
  EXPECT_EQ(answer.value("id", -1), 21) << answer.dump();
  ok(answer);
  EXPECT_EQ(sh(repo, "git log -1 --format=%s"), "wide request\n");
}

// A long error text, of the kind a hostile remote or caller can make, is redacted in one pass.
TEST(EngineProtocol, LongErrorTextsAreRedactedWhole) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  EngineProcess engine(sandbox.environment());
  std::string strategy = "x://" + std::string(10 * 1000 * 1000, 'a');
  for (int i = 0; i < 1000; ++i) strategy += " https://user:hunter2@example.com/r.git tok-123";
  const Json failed = engine.request("merge", repo,
                                     {{"branch", "main"},
                                      {"strategy", strategy},
                                      {"auth", {{"username", "u"}, {"token", "tok-123"}}}});
  EXPECT_EQ(failure(failed), "invalid_request");
  const std::string message = failed["error"]["message"];
  EXPECT_GT(message.size(), strategy.size());
  EXPECT_EQ(message.find("hunter2"), std::string::npos);
  EXPECT_EQ(message.find("tok-123"), std::string::npos);
  EXPECT_NE(message.find("https://user:<redacted>@example.com/r.git <redacted>"), std::string::npos);

  // A token that is part of the mark put in its place is still replaced once per copy.
  const Json shortToken = engine.request(
      "merge", repo, {{"branch", "main"}, {"strategy", "odd"}, {"auth", {{"username", "u"}, {"token", "d"}}}});
  EXPECT_EQ(shortToken["error"]["message"], "unknown merge strategy o<redacted><redacted>");
}

TEST(EngineProtocol, ConfigureCancelAndShutdown) {
  Sandbox sandbox;
  EngineProcess engine(sandbox.environment());
  const Json configured = engine.requestWithoutRepo(
      "configure", {{"ssh", nullptr}, {"identity", {{"name", "Configured"}, {"email", "c@example.com"}}}});
  ok(configured);
  const Json cancel = ok(engine.requestWithoutRepo("cancel", {{"target", 999}}));
  EXPECT_EQ(cancel["cancelled"], false);
  ok(engine.requestWithoutRepo("shutdown"));
  EXPECT_EQ(engine.closeAndWait(), 0);
}

TEST(EngineProtocol, EndOfInputAnswersWhatWasSentAndExits) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  EngineProcess engine(sandbox.environment());
  for (int id = 1; id <= 3; ++id)
    engine.send(Json{{"id", id}, {"op", "status"}, {"repo", repo}, {"args", {}}});
  std::set<int> answered;
  for (int i = 0; i < 3; ++i) answered.insert(engine.readLine()["id"].get<int>());
  EXPECT_EQ(answered, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(engine.closeAndWait(), 0);
}

}  // namespace
}  // namespace tovik_git::testing
