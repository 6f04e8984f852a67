// mark_resolved and merge_file.
#include <filesystem>
#include <fstream>

#include "tools/tovik_git/git_command_needs.h"
#include "tools/tovik_git/git_command_needs_cache.h"
#include "tools/tovik_git/git_command_paths.h"
#include "tools/tovik_git/operations.h"
#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

// Rejects paths that would leave the working tree.
std::filesystem::path insideWorktree(git_repository* repo, const std::string& path) {
  // Checked by the parts of the path alone, without reading the disk; any ".." is refused, even
  // one that would lead back inside.
  const std::filesystem::path relative(path);
  if (path.empty() || relative.is_absolute()) throw EngineError("invalid_request", "bad path " + path);
  for (const auto& part : relative) {
    if (part == "..") throw EngineError("invalid_request", "bad path " + path);
  }
  return std::filesystem::path(git_repository_workdir(repo)) / relative;
}

// Writes beside the target and renames over it, so the target holds either the old content or the
// new, never half of it. Being in the same folder keeps the rename within one file system.
void writeFile(const std::filesystem::path& target, const std::string& content) {
  std::filesystem::create_directories(target.parent_path());
  const std::filesystem::path temporary = target.string() + ".tovik-tmp";
  {
    // The inner block closes the stream before the rename, so the buffered bytes have been handed
    // over by then.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw EngineError("io", "cannot write " + target.string());
  }
  std::filesystem::rename(temporary, target);
}

// Settles one conflicted path, by removal or by staging the file, and answers how many conflicted
// paths remain. Given content replaces the file first; without it the file is staged as it stands
// on disk.
Json markResolvedOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  const std::string path = argString(context, "path");
  // A repository whose working tree needs the git command is handled by it from start to end, and
  // the libgit2 index below is not touched.
  if (throughGitCommand(gitCommandNeeds(context, repo.get()).worktree)) {
    Json result = Json::object();
    result["remaining"] = gitCommandMarkResolved(context, repo.get(), path, argOptionalString(context, "content"),
                                                 argBool(context, "remove", false));
    return result;
  }
  const std::filesystem::path file = insideWorktree(repo.get(), path);
  IndexPtr index = repoIndex(repo.get());
  if (argBool(context, "remove", false)) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    // A conflicted path sits in the index as up to three side entries and no ordinary one. The
    // side entries go first, then the ordinary entry, if there is one; not finding it is therefore
    // no failure.
    git_index_conflict_remove(index.get(), path.c_str());
    const int removed = git_index_remove_bypath(index.get(), path.c_str());
    if (removed != GIT_ENOTFOUND) check(removed, "cannot remove " + path);
  } else {
    if (auto content = argOptionalString(context, "content")) writeFile(file, *content);
    if (!std::filesystem::exists(file)) throw EngineError("io", path + " is not in the working tree");
    // Adding by path reads the file from disk and also drops the path's conflict entries, so no
    // separate call is needed here.
    check(git_index_add_bypath(index.get(), path.c_str()), "cannot stage " + path);
  }
  // Until this write the changes are in memory only, and other readers of the repository would
  // still see the conflict.
  check(git_index_write(index.get()), "cannot write the index");
  // The iterator gives the sides of one path together, so a path counts once however many sides it
  // has.
  size_t remaining = 0;
  git_index_conflict_iterator* raw = nullptr;
  if (git_index_conflict_iterator_new(&raw, index.get()) == 0) {
    ConflictIterPtr iter(raw);
    const git_index_entry* a = nullptr;
    const git_index_entry* o = nullptr;
    const git_index_entry* t = nullptr;
    while (git_index_conflict_next(&a, &o, &t, iter.get()) == 0) ++remaining;
  }
  Json result = Json::object();
  result["remaining"] = remaining;
  return result;
}

std::string blobText(git_repository* repo, const std::optional<std::string>& oid) {
  // A side without a blob, such as the ancestor of a file added on both sides, merges as empty
  // text.
  if (!oid) return "";
  const git_oid id = parseOid(*oid);
  git_blob* raw = nullptr;
  if (git_blob_lookup(&raw, repo, &id) < 0) throw EngineError("object_missing", "no blob " + *oid);
  BlobPtr blob(raw);
  // Copied by size, so a zero byte in the blob does not cut the text short.
  return std::string(static_cast<const char*>(git_blob_rawcontent(blob.get())),
                     static_cast<size_t>(git_blob_rawsize(blob.get())));
}

git_merge_file_favor_t favorFor(const std::string& favor) {
  if (favor == "ours") return GIT_MERGE_FILE_FAVOR_OURS;
  if (favor == "theirs") return GIT_MERGE_FILE_FAVOR_THEIRS;
  if (favor == "normal") return GIT_MERGE_FILE_FAVOR_NORMAL;
  throw EngineError("invalid_request", "unknown favor " + favor);
}

// Merges three blobs in memory and returns the text; neither the index nor the working tree
// changes. The path only names the file in the merge and in the answer.
Json mergeFileOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  const std::string path = argString(context, "path");
  const std::string ancestor = blobText(repo.get(), argOptionalString(context, "ancestor"));
  const std::string ours = blobText(repo.get(), argOptionalString(context, "ours"));
  const std::string theirs = blobText(repo.get(), argOptionalString(context, "theirs"));
  std::string oursLabel = "ours";
  std::string theirsLabel = "theirs";
  // Labels are optional: a missing one, or one that is not a string, keeps its default.
  if (auto labels = context.args.find("labels"); labels != context.args.end() && labels->is_object()) {
    if (labels->contains("ours") && (*labels)["ours"].is_string()) oursLabel = (*labels)["ours"];
    if (labels->contains("theirs") && (*labels)["theirs"].is_string()) theirsLabel = (*labels)["theirs"];
  }
  git_merge_file_input base = GIT_MERGE_FILE_INPUT_INIT;
  git_merge_file_input left = GIT_MERGE_FILE_INPUT_INIT;
  git_merge_file_input right = GIT_MERGE_FILE_INPUT_INIT;
  // The inputs and options only point into the strings above, which must stay alive and unchanged
  // until git_merge_file returns.
  base.ptr = ancestor.data();
  base.size = ancestor.size();
  base.path = path.c_str();
  left.ptr = ours.data();
  left.size = ours.size();
  left.path = path.c_str();
  right.ptr = theirs.data();
  right.size = theirs.size();
  right.path = path.c_str();
  git_merge_file_options options = GIT_MERGE_FILE_OPTIONS_INIT;
  // "ours" and "theirs" settle each clashing region with that side's lines; "normal" leaves both
  // sides between conflict markers.
  options.favor = favorFor(argStringOr(context, "favor", "normal"));
  options.our_label = oursLabel.c_str();
  options.their_label = theirsLabel.c_str();
  // Freed also when the answer cannot be built.
  struct MergedFile {
    // Zeroed at the start, so the destructor has nothing to free when the merge fails before
    // filling it.
    git_merge_file_result value{};
    ~MergedFile() { git_merge_file_result_free(&value); }
  } merged;
  check(git_merge_file(&merged.value, &base, &left, &right, &options), "cannot merge " + path);
  Json result = Json::object();
  result["path"] = path;
  // False means that the content still holds conflict markers.
  result["automergeable"] = merged.value.automergeable != 0;
  result["encoding"] = "utf8";
  result["content"] = std::string(merged.value.ptr, merged.value.len);
  return result;
}

}  // namespace

void addConflictOperations(std::map<std::string, Operation>& table) {
  table["mark_resolved"] = markResolvedOp;
  table["merge_file"] = mergeFileOp;
}

}  // namespace tovik_git
