#include "agent_tools/tools/git_tools.h"

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/tools/handler_tool.h"
#include "base/json/json.h"

namespace tovik::agent_tools {

namespace {

std::string renderStatus(const base::Json& answer) {
  std::vector<std::string> parts{"On " + mdCodeSpan(answerTextOr(answer, "branch", "?"))};
  if (const std::string upstream = answerTextOr(answer, "upstream"); !upstream.empty())
    parts.push_back("tracking " + mdCodeSpan(upstream));
  if (const long long ahead = answerInteger(answer, "ahead"); ahead > 0) parts.push_back(std::to_string(ahead) + " ahead");
  if (const long long behind = answerInteger(answer, "behind"); behind > 0)
    parts.push_back(std::to_string(behind) + " behind");
  if (const std::string state = answerTextOr(answer, "state", "clean"); state != "clean") parts.push_back("state: " + state);
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : " · ") + part;
  const base::Json& changes = answerList(answer, "changes");
  if (changes.empty()) return mdSections({mdH("Git"), line + "\n\nNothing to commit — the working tree is clean."});
  std::vector<std::vector<std::string>> rows;
  for (const base::Json& change : changes) rows.push_back({answerTextOr(change, "status"), "`" + answerTextOr(change, "path") + "`"});
  return mdH("Git") + "\n\n" + line + "\n\n" + mdTable({"status", "path"}, rows);
}

std::string renderLog(const base::Json& answer) {
  const base::Json& commits = answerList(answer, "commits");
  const std::string heading = mdH("Log (" + std::to_string(commits.size()) + ")");
  if (commits.empty()) return mdSections({heading, "No commits yet."});
  std::vector<std::string> items;
  for (const base::Json& commit : commits) {
    items.push_back(mdCodeSpan(answerTextOr(commit, "sha")) + " " + answerTextOr(commit, "message") + " — " +
                    answerTextOr(commit, "author") + " " + answerTextOr(commit, "date"));
  }
  return heading + "\n\n" + mdBullets(items);
}

std::string renderCommit(const base::Json& answer) {
  const std::string sha = answerTextOr(answer, "sha");
  if (sha.empty()) return "✓ Committed";
  std::string line = "✓ Committed " + mdCodeSpan(sha);
  if (answer.contains("files") && answer["files"].is_number_integer()) {
    const long long files = answer["files"].get<long long>();
    line += " (" + std::to_string(files) + " file" + (files == 1 ? "" : "s") + ")";
  }
  std::vector<std::string> leftOut;
  for (const base::Json& folder : answerList(answer, "leftOut"))
    if (folder.is_string()) leftOut.push_back(mdCodeSpan(folder.get<std::string>()));
  if (!leftOut.empty())
    line += "\n\nLeft out, each a repository of its own (as `git add -A` leaves it): " + leftOut.front();
  for (size_t i = 1; i < leftOut.size(); ++i) line += ", " + leftOut[i];
  return line;
}

std::string renderBranch(const base::Json& answer) {
  const std::string current = answerTextOr(answer, "current");
  if (answer.contains("created")) return "✓ On " + mdCodeSpan(current);
  const base::Json& branches = answerList(answer, "branches");
  const std::string heading = mdH("Branches (" + std::to_string(branches.size()) + ")");
  if (branches.empty()) return mdSections({heading, "No branches yet — nothing has been committed."});
  std::vector<std::string> items;
  for (const base::Json& branch : branches) {
    const std::string name = branch.is_string() ? branch.get<std::string>() : branch.dump();
    items.push_back(mdCodeSpan(name) + (name == current ? " — current" : ""));
  }
  return heading + "\n\n" + mdBullets(items);
}

std::string renderRemote(const base::Json& answer) {
  const base::Json& remotes = answerList(answer, "remotes");
  const std::string heading = mdH("Remotes (" + std::to_string(remotes.size()) + ")");
  if (remotes.empty()) return mdSections({heading, "No remotes — this repository has nowhere to push yet."});
  std::vector<std::string> items;
  for (const base::Json& remote : remotes)
    items.push_back(mdCodeSpan(answerTextOr(remote, "name")) + " — " + mdCodeSpan(answerTextOr(remote, "url")));
  return heading + "\n\n" + mdBullets(items);
}

std::string renderTransfer(const std::string& verb, const base::Json& answer) {
  std::string target = answerTextOr(answer, "remote", "origin");
  if (const std::string branch = answerTextOr(answer, "branch"); !branch.empty()) target += "/" + branch;
  return "✓ " + verb + " " + mdCodeSpan(target);
}

std::string renderGit(const std::string& op, const base::Json& answer) {
  if (op == "status") return renderStatus(answer);
  if (op == "log") return renderLog(answer);
  if (op == "commit") return renderCommit(answer);
  if (op == "branch") return renderBranch(answer);
  if (op == "remote") return renderRemote(answer);
  if (op == "push") return renderTransfer("Pushed", answer);
  if (op == "pull") return renderTransfer("Pulled", answer);
  const std::string root = answerTextOr(answer, "root");
  return root.empty() ? "✓ Cloned" : "✓ Cloned into " + mdCodeSpan(root) + " — open it with `tovik_open_project`";
}

struct GitMember {
  const char* name;
  const char* op;
  const char* description;
  const char* schema;
};

const GitMember kGitMembers[] = {
    {"tovik_git_status", "status",
     "Where this repository is and what has changed: the branch, its upstream, how far ahead or behind it is, and "
     "every modified/added/deleted path. Ask before committing and after editing — it is one call for what "
     "otherwise takes three.",
     R"({"type":"object","properties":{}})"},
    {"tovik_git_log", "log", "Recent commits of the current branch — sha, message, author, date. Newest first.",
     R"({"type":"object","properties":{"limit":{"type":"integer","description":"How many (default 20)."}}})"},
    {"tovik_git_commit", "commit",
     "Record the current changes. Write the message yourself — say what changed and why, not which files moved. "
     "Everything tracked and untracked is recorded unless `paths` names a subset.",
     R"({"type":"object","properties":{"message":{"type":"string"},"paths":{"type":"array","items":{"type":"string"},)"
     R"("description":"Optional subset to record."}},"required":["message"]})"},
    {"tovik_git_branch", "branch",
     "List local branches (the current one is marked), or switch to / create one. With `create` the branch is made "
     "at HEAD and checked out; with `switch` an existing one is checked out.",
     R"({"type":"object","properties":{"create":{"type":"string","description":"Name of a branch to create and switch to."},)"
     R"("switch":{"type":"string","description":"Name of an existing branch to switch to."}}})"},
    {"tovik_git_remote", "remote",
     "The repository's remotes and their URLs, or set `origin` to `url`. The URL is what identifies a repository, "
     "so it is never abbreviated.",
     R"({"type":"object","properties":{"url":{"type":"string","description":"Set `origin` to this URL."}}})"},
    {"tovik_git_push", "push",
     "Send the current branch to its remote. Touches the network and someone else's server, so it asks the person "
     "first and returns as soon as it has asked — their decision arrives as their next message. Do not report it "
     "as done.",
     R"({"type":"object","properties":{}})"},
    {"tovik_git_pull", "pull",
     "Fetch and bring in the upstream branch, rewriting the working tree. Asks the person first, like "
     "`tovik_git_push`.",
     R"({"type":"object","properties":{}})"},
    {"tovik_git_clone", "clone",
     "Clone a repository into the projects folder. The folder is named after the repository, and the person is "
     "asked first — the card names both the URL and the folder — because bringing someone else's code onto this "
     "machine is a different question from sending your own. It returns as soon as it has asked. The result may or "
     "may not be a TOVIK project; `tovik_open_project` and `tovik_diagnostics` will tell.",
     R"({"type":"object","properties":{"url":{"type":"string","description":"https:// or git@ address."},)"
     R"("branch":{"type":"string","description":"Optional; the remote's default otherwise."}},"required":["url"]})"},
};

}  // namespace

std::vector<std::shared_ptr<AgentTool>> gitTools(std::shared_ptr<const LiveStudioLink> studio) {
  std::vector<std::shared_ptr<AgentTool>> tools;
  for (const GitMember& member : kGitMembers) {
    HandlerToolSpec spec;
    spec.name = member.name;
    spec.op = member.op;
    spec.description = member.description;
    spec.schema = member.schema;
    spec.feature = StudioFeature::gitControl;
    spec.operation = &LiveStudio::gitControl;
    spec.notAvailable = "Git is not available — no editor is bound to these tools.";
    spec.noResult = [](const std::string& op) { return "Git `" + op + "` returned nothing."; };
    spec.errorMustBeText = true;
    spec.render = renderGit;
    tools.push_back(std::make_shared<HandlerTool>(std::move(spec), studio));
  }
  return tools;
}

}  // namespace tovik::agent_tools
