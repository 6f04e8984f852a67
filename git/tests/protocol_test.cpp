#include <gtest/gtest.h>

#include "git/models/git_engine_config.h"
#include "git/models/git_log.h"
#include "git/models/git_results.h"
#include "git/models/git_status.h"
#include "git/models/record_reading.h"
#include "git/protocol/git_error_code.h"
#include "git/protocol/ndjson_lines.h"
#include "git/protocol/sidecar_message.h"

namespace tovik::git {
namespace {

TEST(GitErrorCodes, WireNamesRoundTripAndUnknownsFallBack) {
  EXPECT_EQ(wireName(GitErrorCode::notARepo), "not_a_repo");
  EXPECT_EQ(wireName(GitErrorCode::engineVersionMismatch), "engine_version_mismatch");
  EXPECT_EQ(wireName(GitErrorCode::io), "io");
  EXPECT_EQ(fromWire("auth_failed"), GitErrorCode::authFailed);
  EXPECT_EQ(fromWire("AUTH_FAILED"), GitErrorCode::unknown);
  EXPECT_EQ(fromWire(std::nullopt), GitErrorCode::unknown);
  for (int i = 0; i < kGitErrorCodeCount; ++i) {
    const auto code = static_cast<GitErrorCode>(i);
    EXPECT_EQ(fromWire(wireName(code)), code) << gitErrorName(code);
  }
}

TEST(SidecarMessages, ParseRules) {
  const auto hello =
      std::get<SidecarHello>(parseSidecarMessage(R"({"event":"hello","features":["a",3,"b"]})"));
  EXPECT_EQ(hello.protocol, -1);
  EXPECT_EQ(hello.features, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(std::get<SidecarHello>(parseSidecarMessage(R"({"event":"hello","protocol":1.9})")).protocol, 1);

  const auto yes = std::get<SidecarResponse>(parseSidecarMessage(R"({"id":7,"ok":"yes"})"));
  EXPECT_FALSE(yes.ok);
  EXPECT_FALSE(yes.error.has_value());
  const auto failed = std::get<SidecarResponse>(parseSidecarMessage(
      R"({"id":8,"ok":false,"error":{"code":"weird","message":"m","detail":{"reason":"r"}}})"));
  ASSERT_TRUE(failed.error.has_value());
  EXPECT_EQ(failed.error->code(), GitErrorCode::unknown);
  EXPECT_EQ(failed.error->message(), "m");
  EXPECT_EQ(failed.error->detail()["reason"], "r");
  EXPECT_EQ(failed.error->text(), "GitError(unknown: m)");

  const auto event = std::get<SidecarEvent>(parseSidecarMessage(R"({"event":"progress","data":[1]})"));
  EXPECT_FALSE(event.id.has_value());
  EXPECT_TRUE(event.data.is_object());

  for (const char* dropped : {"not json", "[1,2]", R"({"x":1})", R"({"event":"hello","engine":5})",
                              R"({"id":"seven","ok":true})"}) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(parseSidecarMessage(dropped))) << dropped;
  }
}

TEST(SidecarMessages, RequestsKeepTheirKeyOrder) {
  EXPECT_EQ(encodeRequest(base::Json{{"b", 1}, {"a", 2}}, 3, "status", "/r"),
            R"({"id":3,"op":"status","repo":"/r","args":{"b":1,"a":2}})");
  EXPECT_EQ(encodeRequest(base::Json::object(), 1, "shutdown", std::nullopt),
            R"({"id":1,"op":"shutdown","args":{}})");
  const GitEngineConfig config{.ssh = std::nullopt, .identity = GitIdentity{"A", "a@x"}};
  EXPECT_EQ(base::writeCompactJson(config.toArgs()), R"({"ssh":null,"identity":{"name":"A","email":"a@x"}})");
  const GitAuth auth{"user", "secret-token"};
  EXPECT_EQ(auth.text(), "GitAuth(user, <redacted>)");
  EXPECT_FALSE(GitIdentity({" ", "a@x"}).isComplete());
}

TEST(NdjsonLines, SplitsAtEveryLineBreakAndDropsBlankLines) {
  NdjsonLines lines;
  EXPECT_EQ(lines.feed("one\r"), (std::vector<std::string>{"one"}));
  EXPECT_EQ(lines.feed("\ntwo\n  \n th"), (std::vector<std::string>{"two"}));
  EXPECT_EQ(lines.feed("ree\r\nfo"), (std::vector<std::string>{" three"}));
  EXPECT_EQ(lines.finish(), (std::vector<std::string>{"fo"}));
  NdjsonLines split;
  EXPECT_TRUE(split.feed("\xC3").empty());  // half of "é" waits for its second byte
  EXPECT_EQ(split.feed("\xA9\n"), (std::vector<std::string>{"\xC3\xA9"}));
}

TEST(NdjsonLines, MalformedUtf8IsAnErrorAndTheStreamGoesOn) {
  NdjsonLines lines;
  EXPECT_THROW(lines.feed("bad \xFF line\n"), std::runtime_error);
  EXPECT_THROW(lines.feed("\xED\xA0\x80\n"), std::runtime_error);  // a surrogate
  EXPECT_EQ(lines.feed("good\n"), (std::vector<std::string>{"good"}));
}

TEST(GitRecords, StatusKindsAndDefaults) {
  const GitStatus status = GitStatus::fromJson(base::parseJson(R"({"entries":[
    {"path":"a","index":"deleted"},
    {"path":"b","index":"added","worktree":"deleted"},
    {"path":"c","index":"added","worktree":"modified"},
    {"path":"d","worktree":"untracked"},
    {"path":"g","worktree":"added"},
    {"path":"e","worktree":"ignored"},
    {"path":"f","conflicted":true,"worktree":"modified"}],
    "conflicts":[{"path":"x","ancestor":"1"},{"path":"y","ours":"1"},{"path":"z","theirs":"2"}]})"));
  std::vector<std::string> kinds;
  for (const GitStatusEntry& entry : status.changes()) kinds.push_back(entry.kind());
  EXPECT_EQ(kinds, (std::vector<std::string>{"deleted", "deleted", "added", "added", "added", "conflicted"}));
  EXPECT_EQ(status.state, "clean");
  EXPECT_FALSE(status.hasUpstream());
  EXPECT_EQ(status.conflicts[0].kind(), "both");
  EXPECT_EQ(status.conflicts[1].kind(), "deletedByThem");
  EXPECT_EQ(status.conflicts[2].kind(), "deletedByUs");
  EXPECT_THROW(GitStatus::fromJson(base::parseJson(R"({"entries":5})")), GitRecordError);
  EXPECT_THROW(GitStatus::fromJson(base::parseJson(R"({"entries":[3]})")), GitRecordError);
}

TEST(GitRecords, OutcomesBranchesAndCommits) {
  EXPECT_EQ(GitMergeOutcome::fromJson(base::parseJson(R"({"result":"fast_forward"})")).result, "fastForward");
  EXPECT_FALSE(GitMergeOutcome::fromJson(base::parseJson(R"({"result":"fast_forward"})")).isConflict());
  EXPECT_EQ(GitMergeOutcome::fromJson(base::Json::object()).result, "unknown");
  const GitBranch branch =
      GitBranch::fromJson(base::parseJson(R"({"name":"b","time":"yesterday","isHead":1})"));
  EXPECT_EQ(branch.name, "b");
  EXPECT_FALSE(branch.time.has_value());
  EXPECT_FALSE(branch.isHead);
  const GitCommit commit = GitCommit::fromJson(base::parseJson(R"({"oid":"c","time":0,"parents":["p",1]})"));
  EXPECT_EQ(commit.time.time_since_epoch().count(), 0);
  EXPECT_EQ(commit.summary, "");
  EXPECT_EQ(commit.parents, (std::vector<std::string>{"p"}));
}

TEST(GitRecords, BlobsHaveTextOnlyWhenSentAsUtf8) {
  struct Case {
    const char* json;
    GitBlob blob;
  };
  for (const Case& c : std::vector<Case>{
           {R"({"size":3,"binary":false,"encoding":"utf8","content":"abc"})", {3, false, "abc"}},
           {R"({"size":4,"binary":true,"encoding":"base64","content":"AAEC"})", {4, true, std::nullopt}},
           {R"({"binary":1,"content":"x"})", {0, false, std::nullopt}},
           {R"({})", {0, false, std::nullopt}},
       })
    EXPECT_EQ(GitBlob::fromJson(base::parseJson(c.json)), c.blob) << c.json;
}

}  // namespace
}  // namespace tovik::git
