// log, show_blob, read_tree and diff_name_status.
#include <algorithm>
#include <map>
#include <vector>

#include "tools/tovik_git/git_command.h"
#include "tools/tovik_git/git_command_needs.h"
#include "tools/tovik_git/git_command_needs_cache.h"
#include "tools/tovik_git/history_order_cache.h"
#include "tools/tovik_git/json_text.h"

#include "tools/tovik_git/operations.h"
#include "tools/tovik_git/path_quoting.h"
#include "tools/tovik_git/repo_support.h"
#include "tools/tovik_git/shallow_history.h"

namespace tovik_git {
namespace {

// Short reference names by the commit they point at ("main", "origin/main", "tag: v1").
std::map<std::string, std::vector<std::string>> refsByCommit(git_repository* repo) {
  // Gives an empty map when the references cannot be listed, so the log still answers, just
  // without names. Several names on one commit are kept in the order the iterator gives them.
  std::map<std::string, std::vector<std::string>> refs;
  git_reference_iterator* rawIter = nullptr;
  if (git_reference_iterator_new(&rawIter, repo) < 0) return refs;
  GitPtr<git_reference_iterator, git_reference_iterator_free> iter(rawIter);
  git_reference* rawRef = nullptr;
  while (git_reference_next(&rawRef, iter.get()) == 0) {
    RefPtr ref(rawRef);
    git_object* rawTarget = nullptr;
    // Peeling follows an annotated tag to its commit. A reference that leads to no commit, such as
    // a tag on a blob, is skipped.
    if (git_reference_peel(&rawTarget, ref.get(), GIT_OBJECT_COMMIT) < 0) continue;
    ObjectPtr target(rawTarget);
    std::string name = git_reference_shorthand(ref.get());
    if (git_reference_is_tag(ref.get())) name = "tag: " + name;
    // Leaves out origin/HEAD and its like, which just repeat another remote branch.
    if (name.size() > 5 && name.compare(name.size() - 5, 5, "/HEAD") == 0) continue;
    refs[oidText(*git_object_id(target.get()))].push_back(name);
  }
  return refs;
}

// One commit of the log as its answer's row.
void appendCommitRow(std::string& out, git_commit* commit,
                     const std::map<std::string, std::vector<std::string>>& refs) {
  // Writes the JSON by hand, so the commas and brackets here have to stay balanced. Text taken
  // from the commit must go through appendJsonString, or a quote in a name would break the whole
  // answer.
  const std::string oid = oidText(*git_commit_id(commit));
  out += "{\"oid\":";
  appendJsonString(out, oid);
  out += ",\"parents\":[";
  for (unsigned int i = 0; i < git_commit_parentcount(commit); ++i) {
    if (i > 0) out += ',';
    appendJsonString(out, oidText(*git_commit_parent_id(commit, i)));
  }
  const git_signature* author = git_commit_author(commit);
  out += "],\"authorName\":";
  appendJsonString(out, author->name != nullptr ? author->name : "");
  out += ",\"authorEmail\":";
  // A missing email becomes null, while a missing name, summary or body becomes an empty string.
  if (author->email != nullptr) {
    appendJsonString(out, author->email);
  } else {
    out += "null";
  }
  out += ",\"time\":";
  // The time is in seconds since the epoch, and the offset below in minutes east of UTC, so +02:00
  // is written as 120.
  appendJsonInteger(out, author->when.time);
  out += ",\"tz\":";
  appendJsonInteger(out, author->when.offset);
  // libgit2 takes the first paragraph, joined into one line, as the summary, and returns null for
  // the body when nothing follows it.
  const char* summary = git_commit_summary(commit);
  const char* body = git_commit_body(commit);
  out += ",\"summary\":";
  appendJsonString(out, summary != nullptr ? summary : "");
  out += ",\"body\":";
  appendJsonString(out, body != nullptr ? body : "");
  out += ",\"refs\":[";
  if (auto found = refs.find(oid); found != refs.end()) {
    for (std::size_t i = 0; i < found->second.size(); ++i) {
      if (i > 0) out += ',';
      appendJsonString(out, found->second[i]);
    }
  }
  out += "]}";
}

// The commits the log starts from, in the order given: for "--all" every branch, remote branch
// and tag that leads to a commit, and HEAD, as the command line's --all.
std::vector<git_oid> logTips(git_repository* repo, const std::vector<std::string>& from) {
  std::vector<git_oid> tips;
  // Resolves a name to its commit and adds that. References that cannot be looked up or lead to no
  // commit are passed over quietly, since "--all" may well meet tags on other objects.
  const auto pushReference = [&tips, repo](const char* name) {
    git_object* rawTarget = nullptr;
    git_reference* rawRef = nullptr;
    if (git_reference_lookup(&rawRef, repo, name) < 0) return;
    RefPtr ref(rawRef);
    if (git_reference_peel(&rawTarget, ref.get(), GIT_OBJECT_COMMIT) < 0) return;
    ObjectPtr target(rawTarget);
    tips.push_back(*git_object_id(target.get()));
  };
  for (const std::string& rev : from) {
    if (rev == "--all") {
      for (const char* glob : {"refs/heads/*", "refs/remotes/*", "refs/tags/*"}) {
        git_reference_iterator* rawIter = nullptr;
        check(git_reference_iterator_glob_new(&rawIter, repo, glob), "cannot walk " + std::string(glob));
        GitPtr<git_reference_iterator, git_reference_iterator_free> iter(rawIter);
        const char* name = nullptr;
        while (git_reference_next_name(&name, iter.get()) == 0) pushReference(name);
      }
      // A detached HEAD can stand on a commit that no branch or tag reaches, so it is added
      // separately. When it is on a branch, its commit is in the list twice.
      if (git_repository_head_unborn(repo) != 1) pushReference("HEAD");
      continue;
    }
    // A repository without commits thus gives no tips, and the log an empty answer, rather than an
    // error.
    if (rev == "HEAD" && git_repository_head_unborn(repo) == 1) continue;
    CommitPtr start = resolveCommit(repo, rev);
    tips.push_back(*git_commit_id(start.get()));
  }
  return tips;
}

// The tips go in as they are ordered, so the same tips in another order make another key. Moving a
// tip changes the key, and an order kept under the old one is then not found for the new request.
std::string historyKey(git_repository* repo, const std::string& repoPath, const std::vector<git_oid>& tips) {
  // A shallow clone deepened in a terminal keeps its tips: its boundary is part of the key.
  std::string key = repoPath + " " + shallowBoundary(repo);
  for (const git_oid& tip : tips) key += " " + oidText(tip);
  return key;
}

// Children before their parents, newest first where that leaves a choice (the command line's
// --date-order).
HistoryOrder walkHistory(git_repository* repo, const std::vector<git_oid>& tips, const OperationContext& context) {
  // Commits at a shallow boundary name parents the clone does not hold, so such a repository has
  // its own walk, which is told the boundary.
  if (const std::string boundary = shallowBoundary(repo); !boundary.empty())
    return std::make_shared<std::vector<git_oid>>(walkShallowHistory(repo, tips, boundary, context));
  git_revwalk* rawWalk = nullptr;
  check(git_revwalk_new(&rawWalk, repo), "cannot walk the history");
  RevwalkPtr walk(rawWalk);
  git_revwalk_sorting(walk.get(), GIT_SORT_TOPOLOGICAL | GIT_SORT_TIME);
  // Pushing a commit twice is harmless: the walk still lists it once.
  for (const git_oid& tip : tips) check(git_revwalk_push(walk.get(), &tip), "cannot walk from " + oidText(tip));
  auto order = std::make_shared<std::vector<git_oid>>();
  git_oid oid;
  while (git_revwalk_next(&oid, walk.get()) == 0) {
    // Tested at the first commit and every 512 after it, so a long walk can be cancelled without
    // paying for the test at each commit.
    if (order->size() % 512 == 0) context.throwIfCancelled();
    order->push_back(oid);
  }
  return order;
}

// The order of one tip from a kept order of a tip it descends from through commits of one parent
// each: those commits come before all the kept ones, so a commit or two on top reads only them.
// None when no kept tip is so reached within a bound.
HistoryOrder extendedHistory(git_repository* repo, const std::string& repoPath, const git_oid& tip,
                             HistoryOrderCache& histories) {
  // Walks down from the tip until it meets a kept one. With C on B on A and an order kept for A, C
  // and then B are collected, A matches, and the answer is C, B followed by A's whole order. The
  // result equals a full walk because a chain of single parents leaves no choice of order.
  constexpr std::size_t kMaxNewCommits = 1024;
  // A kept key of one tip is this prefix and that tip: the same repository and shallow boundary.
  const std::string prefix = historyKey(repo, repoPath, {}) + " ";
  std::vector<std::pair<git_oid, HistoryOrder>> kept;
  for (auto& [key, order] : histories.keptUnder(prefix)) {
    const std::string rest = key.substr(prefix.size());
    git_oid oid;
    // A key of several tips has more ids after the prefix, separated by spaces. It must be refused
    // here, because git_oid_fromstr reads just the first 40 digits and would take the first id for
    // the only one.
    if (rest.find(' ') == std::string::npos && git_oid_fromstr(&oid, rest.c_str()) == 0) kept.emplace_back(oid, order);
  }
  if (kept.empty()) return nullptr;
  std::vector<git_oid> newer;
  git_oid at = tip;
  // Kept tips are compared before a commit is added, so up to 1024 new commits can be bridged.
  // Past that the caller does a full walk.
  while (newer.size() <= kMaxNewCommits) {
    for (const auto& [keptTip, order] : kept) {
      if (git_oid_equal(&keptTip, &at) == 0) continue;
      // Builds a new vector and leaves the kept order untouched, since it is shared with the
      // cache. Emptying newer by the move is fine because the function returns straight after.
      auto joined = std::make_shared<std::vector<git_oid>>(std::move(newer));
      joined->insert(joined->end(), order->begin(), order->end());
      return joined;
    }
    git_commit* rawCommit = nullptr;
    if (git_commit_lookup(&rawCommit, repo, &at) < 0) return nullptr;
    CommitPtr commit(rawCommit);
    // A merge brings in a second line of history that would have to be interleaved by date, and a
    // root commit has nowhere further to go. Both send the caller to the full walk.
    if (git_commit_parentcount(commit.get()) != 1) return nullptr;
    newer.push_back(at);
    at = *git_commit_parent_id(commit.get(), 0);
  }
  return nullptr;
}

// Finds the order of the whole history, then writes out just the requested page. The order comes
// from the cheapest source that has it: the cache under this exact key, an extension of a kept
// order, or a full walk. Without a cache in the context it walks every time.
OperationAnswer logOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  const std::int64_t limit = argInt(context, "limit", 200);
  const std::int64_t skip = argInt(context, "skip", 0);
  std::vector<std::string> from = {"HEAD"};
  // A "from" that is not an array is ignored and the log starts at HEAD. An empty array leaves no
  // tips, which gives an empty log.
  if (auto found = context.args.find("from"); found != context.args.end() && found->is_array()) {
    from.clear();
    for (const Json& rev : *found) {
      if (!rev.is_string()) throw EngineError("invalid_request", "\"from\" holds revisions");
      from.push_back(rev.get<std::string>());
    }
  }
  Json result = Json::object();
  result["commits"] = Json::array();
  result["hasMore"] = false;
  const std::vector<git_oid> tips = logTips(repo.get(), from);
  if (tips.empty()) return result;
  const std::string key = historyKey(repo.get(), context.repoPath(), tips);
  HistoryOrder order = context.histories != nullptr ? context.histories->find(key) : nullptr;
  // Extension works for a single tip. "--all" on a branch already yields two, the branch and HEAD,
  // so it goes to the cache or the full walk.
  if (!order && tips.size() == 1 && context.histories != nullptr) {
    order = extendedHistory(repo.get(), context.repoPath(), tips.front(), *context.histories);
    // Kept under the new tip's key, so that the next commit extends from here and the bridge stays
    // short.
    if (order) context.histories->remember(key, order);
  }
  if (!order) {
    order = walkHistory(repo.get(), tips, context);
    if (context.histories != nullptr) context.histories->remember(key, order);
  }
  // Read anew for each request: a tag or branch can be added without changing the tips, and so
  // without changing the key.
  const auto refs = refsByCommit(repo.get());
  const auto total = static_cast<std::int64_t>(order->size());
  // Keeps the page inside the history. With 250 commits, skip 190 and limit 50 give rows 190 to
  // 239 and hasMore true; limit 200 stops at 250 with hasMore false. A negative skip or limit
  // counts as 0.
  const std::int64_t first = std::clamp<std::int64_t>(skip, 0, total);
  const std::int64_t end = std::clamp<std::int64_t>(first + std::max<std::int64_t>(limit, 0), first, total);
  // Thousands of rows are written as text, not built as a tree and then written.
  std::string text = "{\"commits\":[";
  // A rough size for each row to save reallocations; longer rows just make the string grow.
  text.reserve(static_cast<std::size_t>(end - first) * 256);
  for (std::int64_t at = first; at < end; ++at) {
    if (at % 512 == 0) context.throwIfCancelled();
    git_commit* rawCommit = nullptr;
    check(git_commit_lookup(&rawCommit, repo.get(), &(*order)[at]), "cannot read a commit");
    CommitPtr commit(rawCommit);
    if (at > first) text += ',';
    appendCommitRow(text, commit.get(), refs);
  }
  text += end < total ? "],\"hasMore\":true}" : "],\"hasMore\":false}";
  return OperationAnswer::ofText(std::move(text));
}

// The blob at a path of a revision, or object_missing.
BlobPtr blobAt(git_repository* repo, const std::string& revision, const std::string& path) {
  // The path is looked up from the root of the commit's tree, so it is relative to the repository
  // and separated by slashes.
  CommitPtr commit = resolveCommit(repo, revision);
  git_tree* rawTree = nullptr;
  check(git_commit_tree(&rawTree, commit.get()), "cannot read the tree");
  TreePtr tree(rawTree);
  git_tree_entry* rawEntry = nullptr;
  if (git_tree_entry_bypath(&rawEntry, tree.get(), path.c_str()) < 0) {
    throw EngineError("object_missing", path + " is not in " + revision);
  }
  TreeEntryPtr entry(rawEntry);
  // A folder or a submodule has an entry too, but no blob to show. A symbolic link is a blob,
  // whose content is its target.
  if (git_tree_entry_type(entry.get()) != GIT_OBJECT_BLOB) {
    throw EngineError("object_missing", path + " is not a file in " + revision);
  }
  git_blob* rawBlob = nullptr;
  check(git_blob_lookup(&rawBlob, repo, git_tree_entry_id(entry.get())), "cannot read " + path);
  return BlobPtr(rawBlob);
}

std::string base64(const unsigned char* data, size_t size) {
  static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Every started group of three bytes takes four characters, so one byte needs (1 + 2) / 3 * 4 =
  // 4.
  out.reserve((size + 2) / 3 * 4);
  for (size_t i = 0; i < size; i += 3) {
    const unsigned int a = data[i];
    const unsigned int b = i + 1 < size ? data[i + 1] : 0;
    const unsigned int c = i + 2 < size ? data[i + 2] : 0;
    // Packs three bytes into 24 bits and reads them back as four groups of 6. The single byte "M"
    // (0x4D) gives the indexes 19 and 16, "TQ", and the two positions without a byte behind them
    // become "==".
    const unsigned int triple = (a << 16) | (b << 8) | c;
    out += table[(triple >> 18) & 63];
    out += table[(triple >> 12) & 63];
    out += i + 1 < size ? table[(triple >> 6) & 63] : '=';
    out += i + 2 < size ? table[triple & 63] : '=';
  }
  return out;
}

// Decides whether content can travel as a JSON string or has to go as base64. A zero byte marks it
// as binary even though it is valid UTF-8, and empty content counts as text.
bool isUtf8Text(const char* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (c == 0) return false;
    if (c < 0x80) continue;
    // The lead byte tells how many continuation bytes follow. The 9 marks bytes that cannot start
    // a character: 0x80 to 0xBF, and 0xF8 upwards.
    size_t extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
    if (extra == 9) return false;
    for (size_t k = 1; k <= extra; ++k) {
      // Tests the end before reading, so a character cut off at the end of the data makes it
      // binary instead of reading past it.
      if (i + k >= size || (static_cast<unsigned char>(data[i + k]) & 0xC0) != 0x80) return false;
    }
    // Skips the continuation bytes; the loop's own step covers the lead byte. For "é", C3 A9,
    // extra is 1 and i moves on by two in all.
    i += extra;
  }
  return true;
}

// The id and the bytes are separate arguments because they need not match: filtered content is
// reported with the stored blob's id, while size and binary describe the bytes given here.
Json blobContentJson(const git_oid& oid, const char* data, size_t size) {
  Json result = Json::object();
  const bool text = isUtf8Text(data, size);
  result["oid"] = oidText(oid);
  result["size"] = size;
  result["binary"] = !text;
  if (text) {
    result["encoding"] = "utf8";
    result["content"] = std::string(data, size);
  } else {
    result["encoding"] = "base64";
    result["content"] = base64(reinterpret_cast<const unsigned char*>(data), size);
  }
  return result;
}

Json blobJson(git_blob* blob) {
  return blobContentJson(*git_blob_id(blob), static_cast<const char*>(git_blob_rawcontent(blob)),
                         static_cast<size_t>(git_blob_rawsize(blob)));
}

// An encoded file's text is its stored UTF-8, as git diff shows it: its checkout only re-encodes it.
bool hasWorkingTreeEncoding(git_repository* repo, const std::string& path) {
  const char* value = nullptr;
  // Attributes are looked up in the index before the working tree's files. Just an attribute with
  // a value, such as working-tree-encoding=UTF-16, counts; one merely set or unset does not.
  const bool set = git_attr_get(&value, repo, GIT_ATTR_CHECK_INDEX_THEN_FILE, path.c_str(), "working-tree-encoding") == 0 &&
                   git_attr_value(value) == GIT_ATTR_VALUE_STRING;
  git_error_clear();
  return set;
}

// A file of a revision as a checkout writes it: where a filter driver is in use, its smudge side
// (git-lfs's picture for its pointer) is run by `git cat-file --filters`.
Json checkedOutBlobJson(const OperationContext& context, git_repository* repo, git_blob* blob,
                        const std::string& revision, const std::string& path) {
  const std::optional<std::string> driver = gitCommandNeeds(context, repo).smudgeDriver;
  if (!driver || hasWorkingTreeEncoding(repo, path)) return blobJson(blob);
  // The driver is an outside program that is run through git, so without the command there is no
  // checked-out form to show.
  if (!gitCommandInstalled()) refuseWithoutGit({"smudgeFilter", "files under the filter \"" + *driver + "\""});
  // The revision opens the argument "revision:path", with no "--" before it, so a leading dash
  // would be read as an option.
  if (revision.empty() || revision.front() == '-') throw EngineError("invalid_request", "not a revision: " + revision);
  const GitCommandRun run = runGitCommand(context, {workingTreeOf(repo), {"cat-file", "--filters", revision + ":" + path}, "", {}});
  if (!run.ok()) throw EngineError("internal", "git cat-file failed: " + gitSaid(run), {{"said", gitSaid(run)}});
  // The id stays that of the stored blob, although the content is what the filter wrote.
  return blobContentJson(*git_blob_id(blob), run.out.data(), run.out.size());
}

// A file of a revision, or a blob by its id (a conflict entry's side).
Json showBlobOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  // An id takes precedence over "rev" and "path". It brings no path whose attributes could choose
  // a filter, so the blob is returned as stored.
  if (const auto id = argOptionalString(context, "oid")) {
    git_oid oid;
    git_blob* raw = nullptr;
    // A malformed id and an id with no blob give the same error.
    if (git_oid_fromstr(&oid, id->c_str()) < 0 || git_blob_lookup(&raw, repo.get(), &oid) < 0)
      throw EngineError("object_missing", "no blob " + *id);
    BlobPtr blob(raw);
    return blobJson(blob.get());
  }
  const std::string revision = argString(context, "rev");
  // The tree lookup needs the plain name, so any quoting is undone first.
  const std::string path = unquotedPath(argString(context, "path"));
  BlobPtr blob = blobAt(repo.get(), revision, path);
  return checkedOutBlobJson(context, repo.get(), blob.get(), revision, path);
}

// Carries the request's limits into the tree walk and gathers the answer there: bytes counts the
// text included so far, and truncated records that a limit left something out.
struct TreeReadLimits {
  std::vector<std::string> prefixes;
  std::int64_t maxBytes;
  std::int64_t maxFiles;
  std::int64_t bytes = 0;
  Json files = Json::array();
  bool truncated = false;
};

bool underPrefix(const std::string& path, const std::vector<std::string>& prefixes) {
  if (prefixes.empty()) return true;
  for (const std::string& prefix : prefixes) {
    // The added slash keeps to whole path components: "src" covers "src" and "src/a.c" but not
    // "src2/a.c". Prefixes are therefore expected without a trailing slash.
    if (path == prefix || path.rfind(prefix + "/", 0) == 0) return true;
  }
  return false;
}

int collectFile(const char* root, const git_tree_entry* entry, void* payload) {
  auto* state = static_cast<std::pair<git_repository*, TreeReadLimits*>*>(payload);
  TreeReadLimits& limits = *state->second;
  // Returning 0 for a folder lets the walk go down into it.
  if (git_tree_entry_type(entry) != GIT_OBJECT_BLOB) return 0;
  // The root is empty at the top and ends in a slash below it, "src/" for example, so the two
  // parts join without a separator.
  const std::string path = std::string(root) + git_tree_entry_name(entry);
  if (!underPrefix(path, limits.prefixes)) return 0;
  // Counts every listed file, with or without text. The test comes after the prefix filter, so
  // truncated is set just when another wanted file exists.
  if (static_cast<std::int64_t>(limits.files.size()) >= limits.maxFiles) {
    limits.truncated = true;
    return 1;
  }
  git_blob* rawBlob = nullptr;
  if (git_blob_lookup(&rawBlob, state->first, git_tree_entry_id(entry)) < 0) return 0;
  BlobPtr blob(rawBlob);
  const auto size = static_cast<std::int64_t>(git_blob_rawsize(blob.get()));
  const char* data = static_cast<const char*>(git_blob_rawcontent(blob.get()));
  Json file = Json::object();
  file["path"] = path;
  // maxBytes bounds the whole answer; a file past it is listed without text.
  if (isUtf8Text(data, static_cast<size_t>(size)) && limits.bytes + size <= limits.maxBytes) {
    file["text"] = std::string(data, static_cast<size_t>(size));
    limits.bytes += size;
  } else {
    file["text"] = nullptr;
    // With maxBytes 100 and 80 used, a file of 30 gets null text and sets the flag, and a later
    // file of 15 still fits. A binary file that would have fitted gets null text without setting
    // it.
    if (limits.bytes + size > limits.maxBytes) limits.truncated = true;
  }
  limits.files.push_back(file);
  return 0;
}

Json readTreeOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  TreeReadLimits limits{.prefixes = {},
                        .maxBytes = argInt(context, "maxBytes", 262144),
                        .maxFiles = argInt(context, "maxFiles", 400)};
  if (auto found = context.args.find("prefixes"); found != context.args.end() && found->is_array()) {
    for (const Json& prefix : *found) {
      // Entries that are not strings are dropped. When no prefix is left, the whole tree is read.
      if (prefix.is_string()) limits.prefixes.push_back(prefix.get<std::string>());
    }
  }
  CommitPtr commit = resolveCommit(repo.get(), argStringOr(context, "rev", "HEAD"));
  git_tree* rawTree = nullptr;
  check(git_commit_tree(&rawTree, commit.get()), "cannot read the tree");
  TreePtr tree(rawTree);
  // The walk's callback takes a single pointer, so the repository and the limits travel as a pair;
  // both outlive the walk.
  std::pair<git_repository*, TreeReadLimits*> payload{repo.get(), &limits};
  git_tree_walk(tree.get(), GIT_TREEWALK_PRE, collectFile, &payload);
  Json result = Json::object();
  result["files"] = limits.files;
  result["truncated"] = limits.truncated;
  return result;
}

char statusLetter(git_delta_t status) {
  switch (status) {
    case GIT_DELTA_ADDED:
      return 'A';
    case GIT_DELTA_DELETED:
      return 'D';
    case GIT_DELTA_RENAMED:
      return 'R';
    case GIT_DELTA_COPIED:
      return 'C';
    case GIT_DELTA_TYPECHANGE:
      return 'T';
    // Everything without a letter of its own is shown as modified.
    default:
      return 'M';
  }
}

Json diffNameStatusOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  TreePtr fromTree = resolveTree(repo.get(), argString(context, "from"));
  const std::string toRev = argStringOr(context, "to", "HEAD");
  git_diff* rawDiff = nullptr;
  TreePtr toTree;
  // The word WORKTREE is taken here before any revision lookup. The comparison then covers staged
  // and unstaged changes together; untracked files are not in it, as the default options leave
  // them out.
  if (toRev == "WORKTREE") {
    check(git_diff_tree_to_workdir_with_index(&rawDiff, repo.get(), fromTree.get(), nullptr),
          "cannot compare");
  } else {
    CommitPtr to = resolveCommit(repo.get(), toRev);
    git_tree* rawTo = nullptr;
    check(git_commit_tree(&rawTo, to.get()), "cannot read the tree");
    toTree.reset(rawTo);
    check(git_diff_tree_to_tree(&rawDiff, repo.get(), fromTree.get(), toTree.get(), nullptr),
          "cannot compare");
  }
  DiffPtr diff(rawDiff);
  git_diff_find_options find = GIT_DIFF_FIND_OPTIONS_INIT;
  // Without this step a moved file would be two rows, a deletion and an addition. Pairing them
  // gives one row with status R and an origPath.
  find.flags = GIT_DIFF_FIND_RENAMES;
  git_diff_find_similar(diff.get(), &find);
  Json entries = Json::array();
  for (size_t i = 0; i < git_diff_num_deltas(diff.get()); ++i) {
    const git_diff_delta* delta = git_diff_get_delta(diff.get(), i);
    Json row = Json::object();
    row["status"] = std::string(1, statusLetter(delta->status));
    // libgit2 fills in the new side's path for a deleted file too, so the row has a path in every
    // case.
    row["path"] = quotedPath(delta->new_file.path);
    row["origPath"] = delta->status == GIT_DELTA_RENAMED || delta->status == GIT_DELTA_COPIED
                          ? Json(quotedPath(delta->old_file.path))
                          : Json(nullptr);
    // A zero id means there is nothing on that side, as for the old side of an added file. On the
    // new side it can also be a working tree file that libgit2 has not hashed.
    row["oldOid"] = git_oid_is_zero(&delta->old_file.id) ? Json(nullptr) : Json(oidText(delta->old_file.id));
    row["newOid"] = git_oid_is_zero(&delta->new_file.id) ? Json(nullptr) : Json(oidText(delta->new_file.id));
    entries.push_back(row);
  }
  Json result = Json::object();
  result["entries"] = entries;
  return result;
}

}  // namespace

// The keys are the names requests use, so renaming one breaks its callers. An entry already in the
// table under the same name is replaced.
void addHistoryOperations(std::map<std::string, Operation>& table) {
  table["log"] = logOp;
  table["show_blob"] = showBlobOp;
  table["read_tree"] = readTreeOp;
  table["diff_name_status"] = diffNameStatusOp;
}

}  // namespace tovik_git
