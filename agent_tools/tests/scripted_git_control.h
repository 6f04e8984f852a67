/*
 * Turns canned JSON into the typed git replies. An override hands a fixed operation name and a
 * reader lambda to a private helper, which runs the script once and passes its result, with the
 * reader, to the shared scripted functions. Status, log, commit, branch and remote take the plain
 * reply, while push, pull and clone take the consent reply. The request arguments are unnamed and
 * dropped, so a script can tell calls apart only by the operation name or by state of its own.
 */
#pragma once

// The studio's git for the tool tests: each operation answers the JSON answer its function gives
// for the operation's name, read into the typed report; no answer answers nothing.

#include <functional>
#include <optional>
#include <string>

#include "agent_tools/studio/git_control.h"
#include "agent_tools/tests/scripted_answers.h"
#include "base/json/json.h"

namespace tovik::agent_tools::testing {

class ScriptedGitControl final : public GitControl {
 public:
  using Script = std::function<std::optional<base::Json>(const std::string& operation)>;
  // The script must hold a callable: each operation invokes it unchecked, and an empty
  // std::function throws std::bad_function_call.
  explicit ScriptedGitControl(Script script) : script_(std::move(script)) {}

  StudioAnswer<StudioReply<GitStatusReport>> status() override {
    return answer<GitStatusReport>("status", [](const base::Json& a) {
      GitStatusReport report;
      // Branch and upstream pass through as optionals, so a missing one stays missing. The counts
      // and the state fall back instead: an answer of {} reads as 0 ahead, 0 behind and "clean".
      report.branch = text(a, "branch");
      report.upstream = text(a, "upstream");
      report.ahead = integer(a, "ahead").value_or(0);
      report.behind = integer(a, "behind").value_or(0);
      report.state = text(a, "state").value_or("clean");
      for (const base::Json& change : list(a, "changes"))
        report.changes.push_back({text(change, "path").value_or(""), text(change, "status").value_or("")});
      return report;
    });
  }
  StudioAnswer<StudioReply<GitLogReport>> log(GitLogRequest) override {
    return answer<GitLogReport>("log", [](const base::Json& a) {
      GitLogReport report;
      for (const base::Json& c : list(a, "commits"))
        report.commits.push_back({text(c, "sha").value_or(""), text(c, "message").value_or(""),
                                  text(c, "author").value_or(""), text(c, "date").value_or("")});
      return report;
    });
  }
  StudioAnswer<StudioReply<GitCommitReport>> commit(GitCommitRequest) override {
    return answer<GitCommitReport>("commit", [](const base::Json& a) {
      // The file count stays optional, which keeps a count the script left out apart from a count
      // of 0.
      GitCommitReport report{text(a, "sha").value_or(""), integer(a, "files"), {}};
      // Entries that are not strings are skipped, so ["a", 3] leaves only "a"; the branch names
      // below are turned into text instead.
      for (const base::Json& folder : list(a, "leftOut"))
        if (folder.is_string()) report.leftOut.push_back(folder.get<std::string>());
      return report;
    });
  }
  StudioAnswer<StudioReply<GitBranchReport>> branch(GitBranchRequest) override {
    return answer<GitBranchReport>("branch", [](const base::Json& a) {
      GitBranchReport report{text(a, "current").value_or(""), std::nullopt, {}};
      // Without the key the field stays empty. With it, anything but a JSON true, such as "yes" or
      // null, reads as false.
      if (a.contains("created")) report.created = a["created"].is_boolean() && a["created"].get<bool>();
      for (const base::Json& name : list(a, "branches"))
        report.branches.push_back(name.is_string() ? name.get<std::string>() : name.dump());
      return report;
    });
  }
  StudioAnswer<StudioReply<GitRemoteReport>> remote(GitRemoteRequest) override {
    return answer<GitRemoteReport>("remote", [](const base::Json& a) {
      GitRemoteReport report;
      for (const base::Json& r : list(a, "remotes"))
        report.remotes.push_back({text(r, "name").value_or(""), text(r, "url").value_or("")});
      return report;
    });
  }
  StudioAnswer<ConsentReply<GitTransferReport>> push() override { return transfer("push"); }
  StudioAnswer<ConsentReply<GitTransferReport>> pull() override { return transfer("pull"); }
  StudioAnswer<ConsentReply<GitCloneReport>> clone(GitCloneRequest) override {
    return consent<GitCloneReport>(
        "clone", [](const base::Json& a) { return GitCloneReport{text(a, "root").value_or("")}; });
  }

 private:
  // This and the two readers below are static so that the capture-free lambdas above can call
  // them.
  static std::optional<std::string> text(const base::Json& a, const char* key) {
    return scriptedText(a, key);
  }
  static std::optional<long long> integer(const base::Json& a, const char* key) {
    return scriptedInteger(a, key);
  }
  // Returned by value; the range-for loops above bind the result, which keeps it alive until the
  // loop ends.
  static base::Json list(const base::Json& a, const char* key) { return scriptedList(a, key); }

  template <typename T, typename Read>
  StudioAnswer<StudioReply<T>> answer(const std::string& operation, Read read) {
    return scriptedReply<T>(script_(operation), read);
  }
  template <typename T, typename Read>
  StudioAnswer<ConsentReply<T>> consent(const std::string& operation, Read read) {
    return scriptedConsent<T>(script_(operation), read);
  }

  // Push and pull differ only in the operation name. An answer without a remote reads as "origin",
  // and one without a branch as an empty string.
  StudioAnswer<ConsentReply<GitTransferReport>> transfer(const std::string& operation) {
    return consent<GitTransferReport>(operation, [](const base::Json& a) {
      return GitTransferReport{text(a, "remote").value_or("origin"), text(a, "branch").value_or("")};
    });
  }

  Script script_;
};

}  // namespace tovik::agent_tools::testing
