/*
 * Turns a GitSession's state into the lists and maps that the git window's document reads: changed
 * files with diff lines and pictures, commits with graph lanes, branches and conflicts. The
 * builders read the session through a const reference and return freshly made lists, keeping
 * nothing between calls. Actions travel inside the rows as strings, such as "git:select:" plus a
 * commit's oid, and an empty string means that the action is not on offer. Commit rows draw on a
 * walk over parents, which tells what HEAD contains, and on a ranking that orders and names the
 * references.
 */
#include "editor/git_window/git_data_rows.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>

#include "git/session/git_session.h"
#include "project/changes/change_facts.h"

namespace tovik::editor {
namespace {

using language::TovikList;
using language::TovikListPtr;
using language::TovikMap;
using language::TovikValue;

TovikListPtr listOf(std::vector<TovikValue> items) {
  auto list = std::make_shared<TovikList>();
  list->items = std::move(items);
  return list;
}

// Shared by a picture and its variants, so both carry the same keys. The percent is rounded while
// differs looks at the raw ratio: 0.256 gives 26, and 0.004 gives 0 percent yet still counts as
// different.
void setPictureKeys(TovikMap& row, const std::string& before, const std::string& after,
                    const std::string& diff, double ratio) {
  row.set("before", before);
  row.set("after", after);
  row.set("diff", diff);
  row.set("percent", static_cast<std::int64_t>(std::llround(ratio * 100)));
  row.set("differs", ratio > 0);
}

std::shared_ptr<TovikMap> pictureRow(const GitSession& session, const std::string& path) {
  auto picture = std::make_shared<TovikMap>();
  const SnapshotDiffResult* result = session.pictureOf(path);
  picture->set("path", path);
  picture->set("state", session.pictureStateOf(path));
  if (!result) {
    setPictureKeys(*picture, "", "", "", 0);
    picture->set("variants", listOf({}));
    picture->set("variantCount", 0);
    return picture;
  }
  setPictureKeys(*picture, result->before, result->after, result->diff, result->ratio);
  std::vector<TovikValue> variants;
  for (const VariantDiff& variant : result->variants) {
    auto row = std::make_shared<TovikMap>();
    row->set("label", variant.label);
    row->set("state", variant.state);
    setPictureKeys(*row, variant.before, variant.after, variant.diff, variant.ratio);
    variants.emplace_back(row);
  }
  // The count is taken before the move on the next line, which leaves the vector without its
  // items.
  picture->set("variantCount", static_cast<std::int64_t>(variants.size()));
  picture->set("variants", listOf(std::move(variants)));
  return picture;
}

// Only the first row of a hunk in a live file gets handles. For hunk 2 of a.json with at 8 they
// read "git:undo:2:a.json" and "git:file:8:a.json". An old or new number of 0 stands for no line
// on that side.
std::shared_ptr<TovikMap> lineRow(const project::DiffRow& line, bool firstOfHunk, int at,
                                  const std::string& path, bool live) {
  auto row = std::make_shared<TovikMap>();
  row->set("kind", std::string(project::diffRowKindName(line.kind)));
  row->set("text", line.text);
  row->set("old", line.oldLine.value_or(0));
  row->set("new", line.newLine.value_or(0));
  row->set("skipped", line.skipped);
  row->set("hunk", line.hunk);
  const bool handle = live && firstOfHunk;
  row->set("undoAction", handle ? "git:undo:" + std::to_string(line.hunk) + ":" + path : "");
  row->set("editAction", handle && at > 0 ? "git:file:" + std::to_string(at) + ":" + path : "");
  return row;
}

TovikListPtr lineRows(const std::vector<project::DiffRow>& lines, const std::string& path, bool live) {
  std::vector<TovikValue> rows;
  // A removed line or a gap edits at the line after the last new-side line seen.
  int running = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const project::DiffRow& line = lines[i];
    // A hunk starts where the hunk number differs from the previous row's; rows with a negative
    // number start none and get no handles.
    const bool first = line.hunk >= 0 && (i == 0 || lines[i - 1].hunk != line.hunk);
    int at = running + 1;
    if (line.newLine) at = running = *line.newLine;
    rows.emplace_back(lineRow(line, first, at, path, live));
  }
  return listOf(std::move(rows));
}

}  // namespace

// A folded file keeps its facts and picture but gives up its text: no state, no lines, a hidden
// count of 0 and no lines action. Unfolding therefore shows only once the row is built again.
std::shared_ptr<TovikMap> gitFileRow(const GitSession& session, const GitChangeRow& change, bool live) {
  auto row = std::make_shared<TovikMap>();
  row->set("path", change.path);
  row->set("origPath", change.origPath.value_or(""));
  row->set("kind", change.kind);
  row->set("category", project::categoryOfPath(change.path));
  const std::optional<project::ChangeFacts>& facts = change.facts;
  // hasFacts separates unknown from zero: without facts the key and line totals below are 0 as
  // well.
  row->set("hasFacts", facts.has_value());
  row->set("binary", facts && facts->binary);
  row->set("keysAdded", facts ? facts->keysAdded : 0);
  row->set("keysChanged", facts ? facts->keysChanged : 0);
  row->set("keysRemoved", facts ? facts->keysRemoved : 0);
  row->set("linesAdded", facts ? facts->linesAdded : 0);
  row->set("linesRemoved", facts ? facts->linesRemoved : 0);
  row->set("fileAction", "git:file:" + change.path);
  row->set("textAction", "git:fold:" + change.path);
  row->set("discardAction", live && change.kind != "conflicted" ? "git:discard:" + change.path : "");
  const bool open = !session.isFolded(change.path);
  row->set("open", open);
  row->set("textState", open ? session.lineStateOf(change.path) : "");
  const TovikListPtr lines = open ? lineRows(session.linesOf(change.path), change.path, live) : listOf({});
  row->set("lineCount", static_cast<std::int64_t>(lines->items.size()));
  row->set("lines", lines);
  const int hidden = open ? session.hiddenLinesOf(change.path) : 0;
  const bool expanded = open && session.linesExpandedOf(change.path);
  row->set("hiddenLines", hidden);
  row->set("linesExpanded", expanded);
  // Also offered while the lines are expanded and nothing is hidden any more, so that the document
  // can still send it.
  row->set("linesAction", open && (hidden > 0 || expanded) ? "git:lines:" + change.path : "");
  row->set("picture", pictureRow(session, change.path));
  return row;
}

namespace {

// The loaded commits reachable from HEAD: the commit marked so, else the current branch's.
std::set<std::string> headCommits(const std::vector<git::GitGraphRow>& graph, const std::string& current) {
  std::map<std::string, const git::GitCommit*> byHash;
  std::vector<std::string> stack;
  std::vector<std::string> onBranch;
  for (const git::GitGraphRow& row : graph) {
    byHash[row.commit.oid] = &row.commit;
    const auto& refs = row.commit.refs;
    if (std::ranges::find(refs, "HEAD") != refs.end()) stack.push_back(row.commit.oid);
    if (!current.empty() && std::ranges::find(refs, current) != refs.end())
      onBranch.push_back(row.commit.oid);
  }
  // The branch name serves only when no loaded commit carries HEAD. With neither found the result
  // is empty, and no commit counts as in the branch.
  if (stack.empty()) stack = std::move(onBranch);
  std::set<std::string> reached;
  while (!stack.empty()) {
    const std::string hash = std::move(stack.back());
    stack.pop_back();
    const auto found = byHash.find(hash);
    // Stops at parents that are not among the loaded commits and at commits already reached; the
    // second check keeps the shared ancestors of a merge from being walked again.
    if (found == byHash.end() || !reached.insert(hash).second) continue;
    for (const std::string& parent : found->second->parents) stack.push_back(parent);
  }
  return reached;
}

// Formats in UTC, as the closing Z states, while gitDisplayDate uses local time; the two can name
// different days for one commit.
std::string isoDate(std::chrono::sys_seconds time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Counts UTF-8 code points, not bytes, and cuts only where one starts; bytes of the form 10xxxxxx
// continue a character and are passed over. With limit 2, "añb" becomes "añ…", while "añ" fits and
// comes back unchanged.
std::string cutToCharacters(const std::string& text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters++ == limit) return text.substr(0, i) + "\u2026";
  }
  return text;
}

}  // namespace

// The order of the tests settles names that fit more than one: a current branch that is also the
// default gets 1, not 2.
int gitRefRank(const std::string& ref, const std::string& current, const std::string& defaultBranch,
               const std::set<std::string>& remotes) {
  if (ref == "HEAD") return 0;
  if (ref == defaultBranch) return 1;
  if (ref == current) return 2;
  if (remotes.contains(ref)) return 5;
  if (ref.starts_with("tag:")) return 4;
  return 3;
}

// The names are indexed by the rank from gitRefRank, so both must change together. The clamp keeps
// the index inside the array: -1 gives "head" and 9 gives "remote".
const char* gitRefKind(int rank) {
  static constexpr const char* kKinds[] = {"head", "main", "current", "branch", "tag", "remote"};
  return kKinds[std::clamp(rank, 0, 5)];
}

// Takes two passes, because a remote name can be dropped only once the commit's local names are
// known, whatever their order in refs. With origin/main in remotes, the refs origin/main, tag: v1,
// main and HEAD come back as HEAD, main, tag: v1; without main, origin/main would stay, behind the
// tag.
std::vector<std::string> gitOrderedRefs(const std::vector<std::string>& refs, const std::string& current,
                                        const std::string& defaultBranch,
                                        const std::set<std::string>& remotes) {
  std::vector<std::string> locals;
  for (const std::string& ref : refs)
    if (!remotes.contains(ref) && !ref.starts_with("tag:") && ref != "HEAD") locals.push_back(ref);
  std::vector<std::string> kept;
  for (const std::string& ref : refs) {
    const bool tracked =
        remotes.contains(ref) &&
        std::ranges::any_of(locals, [&ref](const std::string& local) { return ref.ends_with("/" + local); });
    if (!tracked) kept.push_back(ref);
  }
  std::ranges::stable_sort(kept, [&](const std::string& a, const std::string& b) {
    const int rankA = gitRefRank(a, current, defaultBranch, remotes);
    const int rankB = gitRefRank(b, current, defaultBranch, remotes);
    return rankA != rankB ? rankA < rankB : a < b;
  });
  return kept;
}

std::string gitDisplayDate(std::chrono::sys_seconds time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[40];
  std::snprintf(text, sizeof text, "%d.%d.%d %02d:%02d", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min);
  return text;
}

std::string gitConflictSide(const std::string& text) { return cutToCharacters(text, kGitConflictSideLimit); }

// These are files of the working tree, so the rows are live. Stopping the loop at the limit also
// saves fetching lines and pictures for the files past it.
TovikListPtr gitChangeRows(const GitSession& session) {
  std::vector<TovikValue> rows;
  for (const GitChangeRow& change : session.changes()) {
    if (rows.size() == kGitShownChanges) break;
    rows.emplace_back(gitFileRow(session, change, true));
  }
  return listOf(std::move(rows));
}

// Counts over all changes, also those that gitChangeRows cuts off, so the sums can exceed the rows
// listed. Groups follow kOrder and empty ones are left out; a category missing from kOrder gets no
// row, so a new one must be added there.
TovikListPtr gitChangeGroupRows(const GitSession& session) {
  static constexpr const char* kOrder[] = {"screens", "translations", "theme", "data", "assets",
                                           "project", "brandkit",     "docs",  "other"};
  std::map<std::string, int> counts;
  for (const GitChangeRow& change : session.changes()) ++counts[project::categoryOfPath(change.path)];
  std::vector<TovikValue> rows;
  for (const char* category : kOrder) {
    const auto found = counts.find(category);
    if (found == counts.end()) continue;
    auto row = std::make_shared<TovikMap>();
    row->set("category", category);
    row->set("fileCount", found->second);
    rows.emplace_back(row);
  }
  return listOf(std::move(rows));
}

TovikListPtr gitCommitRows(const GitSession& session) {
  const std::string current = session.status().branch.value_or("");
  const std::string defaultBranch = session.defaultBranch();
  std::set<std::string> remotes;
  for (const git::GitRemoteBranch& remote : session.remoteBranches()) remotes.insert(remote.name);
  const std::set<std::string> inHead = headCommits(session.graph(), current);
  std::vector<TovikValue> rows;
  for (const git::GitGraphRow& graphRow : session.graph()) {
    const git::GitCommit& commit = graphRow.commit;
    auto row = std::make_shared<TovikMap>();
    row->set("sha", commit.oid);
    row->set("short", commit.oid.substr(0, 7));
    row->set("subject", commit.summary);
    row->set("body", commit.body);
    row->set("author", commit.authorName);
    row->set("date", gitDisplayDate(commit.time));
    row->set("isoDate", isoDate(commit.time));
    row->set("lane", graphRow.lane);
    row->set("columns", graphRow.columns);
    row->set("mainLane", graphRow.mainLane);
    std::vector<TovikValue> edges;
    for (const git::GitGraphEdge& edge : graphRow.edges) {
      auto piece = std::make_shared<TovikMap>();
      piece->set("from", edge.from);
      piece->set("to", edge.to);
      edges.emplace_back(piece);
    }
    row->set("edges", listOf(std::move(edges)));
    std::vector<TovikValue> incoming(graphRow.incoming.begin(), graphRow.incoming.end());
    row->set("incoming", listOf(std::move(incoming)));
    std::vector<TovikValue> refs;
    std::vector<TovikValue> kinds;
    // refs and refKinds run in parallel: the kind at an index belongs to the name at that index,
    // so both are filled in the same step.
    for (const std::string& ref : gitOrderedRefs(commit.refs, current, defaultBranch, remotes)) {
      refs.emplace_back(ref);
      kinds.emplace_back(gitRefKind(gitRefRank(ref, current, defaultBranch, remotes)));
    }
    row->set("refCount", static_cast<std::int64_t>(refs.size()));
    row->set("refs", listOf(std::move(refs)));
    row->set("refKinds", listOf(std::move(kinds)));
    row->set("isHead", std::ranges::find(commit.refs, "HEAD") != commit.refs.end());
    row->set("inBranch", inHead.contains(commit.oid));
    row->set("isSelected", commit.oid == session.selected());
    row->set("selectAction", "git:select:" + commit.oid);
    rows.emplace_back(row);
  }
  return listOf(std::move(rows));
}

// Local branches come first, then remote ones without a local branch of the same name. Empty
// actions tell what is not offered: the current branch can't be switched to or deleted, and the
// default one can't be deleted.
TovikListPtr gitBranchRows(const GitSession& session) {
  const std::string current = session.status().branch.value_or("");
  const std::string defaultBranch = session.defaultBranch();
  std::vector<TovikValue> rows;
  const std::string prefix = session.policy().featurePrefix;
  std::set<std::string> locals;
  for (const git::GitBranch& branch : session.localBranches()) {
    const std::string& name = branch.name;
    locals.insert(name);
    const bool isCurrent = branch.isHead;
    const bool feature = name != defaultBranch && name.starts_with(prefix);
    auto row = std::make_shared<TovikMap>();
    row->set("name", name);
    row->set("isCurrent", isCurrent);
    row->set("isRemote", false);
    row->set("ahead", branch.ahead);
    row->set("behind", branch.behind);
    row->set("hasUpstream", branch.upstream.has_value());
    row->set("isProtected", name == defaultBranch);
    row->set("isFeature", feature);
    row->set("switchAction", isCurrent ? std::string() : "git:branch:switch:" + name);
    row->set("deleteAction",
             isCurrent || name == defaultBranch ? std::string() : "git:branch:delete:" + name);
    row->set("finishAction", isCurrent && feature ? "git:branch:finish" : "");
    rows.emplace_back(row);
  }
  for (const git::GitRemoteBranch& remote : session.remoteBranches()) {
    // Cuts off the remote's name at the first slash, so origin/feature/login becomes
    // feature/login. Names without a slash and a remote's HEAD entry are skipped.
    const std::size_t slash = remote.name.find('/');
    if (remote.name.ends_with("/HEAD") || slash == std::string::npos) continue;
    const std::string name = remote.name.substr(slash + 1);
    if (locals.contains(name)) continue;
    auto row = std::make_shared<TovikMap>();
    row->set("name", name);
    row->set("isCurrent", false);
    row->set("isRemote", true);
    row->set("ahead", 0);
    row->set("behind", 0);
    row->set("hasUpstream", true);
    row->set("isProtected", name == defaultBranch);
    row->set("isFeature", name.starts_with(prefix));
    row->set("switchAction", "git:branch:switch:" + name);
    row->set("deleteAction", "");
    row->set("finishAction", "");
    rows.emplace_back(row);
  }
  return listOf(std::move(rows));
}

TovikListPtr gitConflictRows(const GitSession& session) {
  std::vector<TovikValue> rows;
  for (const GitConflictRow& conflict : session.conflictRows()) {
    // A proposal is offered only when it is complete; its two change counts below are published
    // even when it is not.
    const bool complete = conflict.proposal && conflict.proposal->isComplete();
    auto row = std::make_shared<TovikMap>();
    row->set("path", conflict.path);
    row->set("kind", conflict.kind);
    row->set("category", project::categoryOfPath(conflict.path));
    row->set("resolved", conflict.resolved);
    row->set("hasProposal", complete);
    row->set("proposalOurs", conflict.proposal ? conflict.proposal->oursChanged : 0);
    row->set("proposalTheirs", conflict.proposal ? conflict.proposal->theirsChanged : 0);
    std::vector<TovikValue> regions;
    for (const project::ConflictRegion& region : conflict.regions) {
      auto sides = std::make_shared<TovikMap>();
      sides->set("ours", gitConflictSide(region.ours));
      sides->set("theirs", gitConflictSide(region.theirs));
      regions.emplace_back(sides);
    }
    row->set("regionCount", static_cast<std::int64_t>(regions.size()));
    row->set("regions", listOf(std::move(regions)));
    // Emptying the path of a resolved conflict switches off its three actions alike. An open one
    // at a.json offers "git:conflict:mine:a.json" and its "theirs" counterpart.
    const std::string open = conflict.resolved ? "" : conflict.path;
    row->set("mineAction", open.empty() ? "" : "git:conflict:mine:" + open);
    row->set("theirsAction", open.empty() ? "" : "git:conflict:theirs:" + open);
    row->set("proposalAction", !open.empty() && complete ? "git:conflict:proposal:" + open : "");
    rows.emplace_back(row);
  }
  return listOf(std::move(rows));
}

}  // namespace tovik::editor
