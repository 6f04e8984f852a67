/*
 * Eight git operations are published as agent tools from one constant table whose rows hold a
 * name, a description, a schema text and a coroutine. A call looks up the studio's git through the
 * shared link, then runs the row's coroutine. That coroutine turns JSON arguments into a typed
 * request, awaits the typed report and hands it, with a renderer, to a reply helper. The renderers
 * are plain functions from report to Markdown. The tools keep nothing between calls but their row
 * and the link.
 */
#include "agent_tools/tools/git_tools.h"

#include <stdexcept>

#include "agent_tools/mcp/live_studio.h"
#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agent_tools/studio/git_control.h"
#include "agent_tools/tools/studio_reply_result.h"
#include "base/json/json.h"

namespace tovik::agent_tools {

namespace {

// Collects the facts worth telling into one line, then adds a table of changed paths. A branch
// main that tracks origin/main, 2 ahead, 0 behind and in state "clean" gives "On main · tracking
// origin/main · 2 ahead", with the names in code spans; zero counts and the clean state are left
// out.
std::string renderStatus(const GitStatusReport& status) {
  // A report without a branch name still gets a first part, with "?" in its place, so the line is
  // never empty.
  std::vector<std::string> parts{"On " + mdCodeSpan(status.branch.value_or("?"))};
  if (status.upstream && !status.upstream->empty())
    parts.push_back("tracking " + mdCodeSpan(*status.upstream));
  if (status.ahead > 0) parts.push_back(std::to_string(status.ahead) + " ahead");
  if (status.behind > 0) parts.push_back(std::to_string(status.behind) + " behind");
  if (status.state != "clean") parts.push_back("state: " + status.state);
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : " · ") + part;
  // The change list alone decides this. A repository that is 2 ahead with no changed path still
  // gets this sentence, below the line that mentions the 2.
  if (status.changes.empty())
    return mdSections({mdH("Git"), line + "\n\nNothing to commit — the working tree is clean."});
  std::vector<std::vector<std::string>> rows;
  for (const GitChange& change : status.changes) rows.push_back({change.status, "`" + change.path + "`"});
  return mdH("Git") + "\n\n" + line + "\n\n" + mdTable({"status", "path"}, rows);
}

std::string renderLog(const GitLogReport& log) {
  // The count is the number of entries in this report, not the length of the repository's history.
  const std::string heading = mdH("Log (" + std::to_string(log.commits.size()) + ")");
  if (log.commits.empty()) return mdSections({heading, "No commits yet."});
  std::vector<std::string> items;
  for (const GitLogEntry& commit : log.commits)
    items.push_back(mdCodeSpan(commit.sha) + " " + commit.message + " — " + commit.author + " " +
                    commit.date);
  return heading + "\n\n" + mdBullets(items);
}

// Without a sha the answer is the bare confirmation, and neither the file count nor the left-out
// list is shown.
std::string renderCommit(const GitCommitReport& commit) {
  if (commit.sha.empty()) return "✓ Committed";
  std::string line = "✓ Committed " + mdCodeSpan(commit.sha);
  // The count is optional: no value prints no bracket, 0 prints "(0 files)" and 1 prints "(1
  // file)".
  if (commit.files)
    line += " (" + std::to_string(*commit.files) + " file" + (*commit.files == 1 ? "" : "s") + ")";
  // The first left-out path is written here with its lead-in; the loop below starts at index 1 and
  // adds the others after commas.
  if (!commit.leftOut.empty())
    line += "\n\nLeft out, each a repository of its own (as `git add -A` leaves it): " +
            mdCodeSpan(commit.leftOut.front());
  // An empty list skips this loop too, since 1 < 0 is false.
  for (size_t i = 1; i < commit.leftOut.size(); ++i) line += ", " + mdCodeSpan(commit.leftOut[i]);
  return line;
}

// A created branch is confirmed by name alone. Otherwise the whole list is shown, with the entry
// equal to the current name marked; if no entry matches, none is marked.
std::string renderBranch(const GitBranchReport& report) {
  if (report.created) return "✓ On " + mdCodeSpan(report.current);
  const std::string heading = mdH("Branches (" + std::to_string(report.branches.size()) + ")");
  if (report.branches.empty()) return mdSections({heading, "No branches yet — nothing has been committed."});
  std::vector<std::string> items;
  for (const std::string& name : report.branches)
    items.push_back(mdCodeSpan(name) + (name == report.current ? " — current" : ""));
  return heading + "\n\n" + mdBullets(items);
}

std::string renderRemote(const GitRemoteReport& report) {
  const std::string heading = mdH("Remotes (" + std::to_string(report.remotes.size()) + ")");
  if (report.remotes.empty())
    return mdSections({heading, "No remotes — this repository has nowhere to push yet."});
  std::vector<std::string> items;
  for (const GitRemoteEntry& remote : report.remotes)
    items.push_back(mdCodeSpan(remote.name) + " — " + mdCodeSpan(remote.url));
  return heading + "\n\n" + mdBullets(items);
}

// Shared by push and pull, which differ only in the verb. Remote "origin" with branch "main" reads
// "origin/main"; an empty branch leaves just the remote, without a slash.
std::string renderTransfer(const std::string& verb, const GitTransferReport& report) {
  std::string target = report.remote;
  if (!report.branch.empty()) target += "/" + report.branch;
  return "✓ " + verb + " " + mdCodeSpan(target);
}

// The hint to open the project needs a folder to point at, so it is given only when the report
// names one.
std::string renderClone(const GitCloneReport& report) {
  return report.root.empty()
             ? "✓ Cloned"
             : "✓ Cloned into " + mdCodeSpan(report.root) + " — open it with `tovik_open_project`";
}

std::string trimmedGitText(const std::string& text) {
  // In "  ab \n" the first kept character is at 2 and the last at 3, so the length is 3 - 2 + 1 =
  // 2.
  const size_t start = text.find_first_not_of(" \t\r\n");
  // Text of nothing but whitespace must leave here, because substr with a start of npos throws
  // std::out_of_range. Past this line a kept character exists, so the search from the end finds
  // one too.
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

// A text argument, trimmed; absent or null gives "", another type throws with the key named.
std::string gitTextArgument(const base::Json& args, const char* key) {
  // The presence test comes first, so the key is indexed only when it is there.
  if (!args.contains(key) || args[key].is_null()) return "";
  if (!args[key].is_string()) throw std::invalid_argument(std::string("\"") + key + "\" must be a string");
  return trimmedGitText(args[key].get<std::string>());
}

std::string gitNoResult(const char* op) { return std::string("Git `") + op + "` returned nothing."; }

// Each operation: its arguments into the typed request, the typed answer into the tool's result.
base::Future<base::Json> gitStatusCall(GitControl* git, base::Json) {
  // The raw git pointer is used only before the wait; after resuming, this coroutine reads nothing
  // but the reply. The other operations below follow the same order.
  auto asked = git->status();
  auto reply = co_await asked;
  co_return studioReplyResult(reply, gitNoResult("status"), renderStatus);
}

// The arguments come by value, so the coroutine's frame owns them for as long as it runs.
base::Future<base::Json> gitLogCall(GitControl* git, base::Json args) {
  GitLogRequest request;
  // Without a limit the request keeps the default that its own type sets.
  if (std::optional<long long> limit = integerArgument(args, "limit")) request.limit = *limit;
  auto asked = git->log(request);
  auto reply = co_await asked;
  co_return studioReplyResult(reply, gitNoResult("log"), renderLog);
}

// Keeps "no paths given" apart from "an empty list given": absent or null leaves the optional
// unset, while [] yields a set but empty list. A value of another type throws.
GitCommitRequest gitCommitRequest(const base::Json& args) {
  GitCommitRequest request{gitTextArgument(args, "message"), std::nullopt};
  if (!args.contains("paths") || args["paths"].is_null()) return request;
  if (!args["paths"].is_array()) throw std::invalid_argument("\"paths\" must be a list");
  // Must run before the loop, which pushes through the optional; it is also what makes [] arrive
  // as an empty list and not as unset.
  request.paths.emplace();
  // An entry that is not a string is passed on as its JSON text, so 7 becomes "7".
  for (const base::Json& path : args["paths"])
    request.paths->push_back(path.is_string() ? path.get<std::string>() : path.dump());
  return request;
}

base::Future<base::Json> gitCommitCall(GitControl* git, base::Json args) {
  auto asked = git->commit(gitCommitRequest(args));
  auto reply = co_await asked;
  co_return studioReplyResult(reply, gitNoResult("commit"), renderCommit);
}

base::Future<base::Json> gitBranchCall(GitControl* git, base::Json args) {
  // Both texts are passed on, empty where not given. This code does not choose between creating,
  // switching and listing.
  GitBranchRequest request{gitTextArgument(args, "create"), gitTextArgument(args, "switch")};
  auto asked = git->branch(std::move(request));
  auto reply = co_await asked;
  co_return studioReplyResult(reply, gitNoResult("branch"), renderBranch);
}

base::Future<base::Json> gitRemoteCall(GitControl* git, base::Json args) {
  auto asked = git->remote(GitRemoteRequest{gitTextArgument(args, "url")});
  auto reply = co_await asked;
  co_return studioReplyResult(reply, gitNoResult("remote"), renderRemote);
}

// Push, pull and clone go through consentReplyResult, because the person is asked before they run;
// the other five operations use studioReplyResult.
base::Future<base::Json> gitPushCall(GitControl* git, base::Json) {
  auto asked = git->push();
  auto reply = co_await asked;
  co_return consentReplyResult(reply, gitNoResult("push"), [](const GitTransferReport& report) {
    return renderTransfer("Pushed", report);
  });
}

base::Future<base::Json> gitPullCall(GitControl* git, base::Json) {
  auto asked = git->pull();
  auto reply = co_await asked;
  co_return consentReplyResult(reply, gitNoResult("pull"), [](const GitTransferReport& report) {
    return renderTransfer("Pulled", report);
  });
}

base::Future<base::Json> gitCloneCall(GitControl* git, base::Json args) {
  GitCloneRequest request{gitTextArgument(args, "url"), std::nullopt};
  // Absent, null and blank branches all leave the optional unset, so the request never carries an
  // empty branch name.
  if (std::string branch = gitTextArgument(args, "branch"); !branch.empty())
    request.branch = std::move(branch);
  auto asked = git->clone(std::move(request));
  auto reply = co_await asked;
  co_return consentReplyResult(reply, gitNoResult("clone"), renderClone);
}

// One row of the tool table. The coroutine is a plain function pointer and the texts are literals,
// so a row owns nothing; the schema is JSON text that is parsed when a definition is asked for.
struct GitMember {
  const char* name;
  base::Future<base::Json> (*call)(GitControl* git, base::Json args);
  const char* description;
  const char* schema;
  // A wrong-typed argument of the clone fails the whole call, as it always has; the others answer
  // it as the tool's error.
  bool argumentErrorsFailTheCall = false;
};

// Tools hold a reference to their row and running calls hold a pointer to it, so the table must
// keep static lifetime. Row order is the order in which gitTools returns the tools. Rows that omit
// the last field get false; only the clone row sets it.
const GitMember kGitMembers[] = {
    {"tovik_git_status", gitStatusCall,
     "Where this repository is and what has changed: the branch, its upstream, how far ahead or behind it "
     "is, and "
     "every modified/added/deleted path. Ask before committing and after editing — it is one call for what "
     "otherwise takes three.",
     R"({"type":"object","properties":{}})"},
    {"tovik_git_log", gitLogCall,
     "Recent commits of the current branch — sha, message, author, date. Newest first.",
     R"({"type":"object","properties":{"limit":{"type":"integer","description":"How many (default 20)."}}})"},
    {"tovik_git_commit", gitCommitCall,
     "Record the current changes. Write the message yourself — say what changed and why, not which files "
     "moved. "
     "Everything tracked and untracked is recorded unless `paths` names a subset.",
     R"({"type":"object","properties":{"message":{"type":"string"},"paths":{"type":"array","items":{"type":"string"},)"
     R"("description":"Optional subset to record."}},"required":["message"]})"},
    {"tovik_git_branch", gitBranchCall,
     "List local branches (the current one is marked), or switch to / create one. With `create` the branch "
     "is made "
     "at HEAD and checked out; with `switch` an existing one is checked out.",
     R"({"type":"object","properties":{"create":{"type":"string","description":"Name of a branch to create and switch to."},)"
     R"("switch":{"type":"string","description":"Name of an existing branch to switch to."}}})"},
    {"tovik_git_remote", gitRemoteCall,
     "The repository's remotes and their URLs, or set `origin` to `url`. The URL is what identifies a "
     "repository, "
     "so it is never abbreviated.",
     R"({"type":"object","properties":{"url":{"type":"string","description":"Set `origin` to this URL."}}})"},
    {"tovik_git_push", gitPushCall,
     "Send the current branch to its remote. Touches the network and someone else's server, so it asks the "
     "person "
     "first and returns as soon as it has asked — their decision arrives as their next message. Do not "
     "report it "
     "as done.",
     R"({"type":"object","properties":{}})"},
    {"tovik_git_pull", gitPullCall,
     "Fetch and bring in the upstream branch, rewriting the working tree. Asks the person first, like "
     "`tovik_git_push`.",
     R"({"type":"object","properties":{}})"},
    {"tovik_git_clone", gitCloneCall,
     "Clone a repository into the projects folder. The folder is named after the repository, and the person "
     "is "
     "asked first — the card names both the URL and the folder — because bringing someone else's code onto "
     "this "
     "machine is a different question from sending your own. It returns as soon as it has asked. The result "
     "may or "
     "may not be a TOVIK project; `tovik_open_project` and `tovik_diagnostics` will tell.",
     R"({"type":"object","properties":{"url":{"type":"string","description":"https:// or git@ address."},)"
     R"("branch":{"type":"string","description":"Optional; the remote's default otherwise."}},"required":["url"]})",
     true},
};

constexpr const char* kGitNotAvailable = "Git is not available — no editor is bound to these tools.";

// The link is taken by value, so the coroutine shares ownership of it across every wait. Git is
// looked up anew on each call, and either a missing studio or a studio without git leads to the
// same error result.
base::Future<base::Json> callGit(const GitMember* member, std::shared_ptr<const LiveStudioLink> link,
                                 base::Json args) {
  // survives-wait(member): the tool's own member; the registry's call holds the tool until the call ends
  GitControl* git = link->studio ? link->studio->git() : nullptr;
  if (!git) co_return mdErrorResult(kGitNotAvailable);
  // This branch stays outside the try block, so an exception from reading the arguments travels on
  // to whoever awaits the call.
  if (member->argumentErrorsFailTheCall) {
    auto called = member->call(git, std::move(args));
    base::Json result = co_await called;
    co_return result;
  }
  std::optional<std::string> argumentError;
  // Both the start of the operation and its await lie inside the block, so a bad argument is
  // caught at whichever of the two it surfaces. Exceptions of other types still pass through to
  // the caller.
  try {
    auto called = member->call(git, std::move(args));
    base::Json result = co_await called;
    co_return result;
  } catch (const std::invalid_argument& error) {
    argumentError = error.what();
  }
  // Reached only by way of the handler, since the try block otherwise returns or throws; the
  // optional therefore holds a text here.
  co_return mdErrorResult(*argumentError);
}

// Binds one table row to the shared studio link. The class has no logic of its own for any
// operation, so a new tool needs a row and a coroutine, not a new class.
class GitTool final : public AgentTool {
 public:
  GitTool(const GitMember& member, std::shared_ptr<const LiveStudioLink> studio)
      : member_(member), studio_(std::move(studio)) {}
  [[nodiscard]] std::string name() const override { return member_.name; }
  [[nodiscard]] base::Json definition() const override {
    return toolDefinition(member_.name, member_.description, base::parseJson(member_.schema));
  }
  base::Future<base::Json> call(const base::Json& args) override {
    // Arguments that are not an object become {}, so the readers can look up keys without checking
    // the outer type. The expression makes a new value, which the coroutine then owns, independent
    // of the caller's reference.
    return callGit(&member_, studio_, args.is_object() ? args : base::Json::object());
  }

 private:
  // A reference, not a copy: it is valid because the rows it is bound to live as long as the
  // program.
  const GitMember& member_;
  std::shared_ptr<const LiveStudioLink> studio_;
};

}  // namespace

// Each tool shares ownership of the same link, so all of them see the same studio at the time of a
// call.
std::vector<std::shared_ptr<AgentTool>> gitTools(std::shared_ptr<const LiveStudioLink> studio) {
  std::vector<std::shared_ptr<AgentTool>> tools;
  for (const GitMember& member : kGitMembers) tools.push_back(std::make_shared<GitTool>(member, studio));
  return tools;
}

}  // namespace tovik::agent_tools
