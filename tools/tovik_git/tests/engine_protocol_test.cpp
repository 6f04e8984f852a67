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

TEST(EngineProtocol, MalformedRequestsAreAnsweredOrDropped) {
  Sandbox sandbox;
  EngineProcess engine(sandbox.environment());
  engine.send(Json("not an object"));
  engine.send(Json{{"op", "status"}});  // no id: nothing to answer
  EXPECT_EQ(failure(engine.requestWithoutRepo("frobnicate")), "unsupported_op");
  EXPECT_EQ(failure(engine.requestWithoutRepo("status")), "invalid_request");
  EXPECT_EQ(failure(engine.request("commit", sandbox.repoWithCommit("repo"), {{"message", 5}})),
            "invalid_request");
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
