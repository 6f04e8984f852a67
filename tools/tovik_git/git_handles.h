/*
 * Ties libgit2 objects to C++ scopes, so that an early return or an exception releases them. Most
 * handles are unique_ptr aliases with the matching free function built into the type; repositories
 * have a deleter that can return them to a lender instead. Structs that libgit2 fills in place get
 * small wrappers that dispose of their contents.
 */
#pragma once

#include <git2.h>

#include <functional>
#include <memory>

namespace tovik_git {

// The free function is part of the type, so the deleter holds no state and a handle can be made
// from the raw pointer alone.
template <typename T, void (*Free)(T*)>
struct GitFree {
  void operator()(T* value) const {
    if (value != nullptr) Free(value);
  }
};

template <typename T, void (*Free)(T*)>
using GitPtr = std::unique_ptr<T, GitFree<T, Free>>;

// A repository is freed, or handed back to whoever lent it to keep it open for the next request.
struct RepoRelease {
  // Takes over ownership, since nothing is freed after it is called. It runs while a unique_ptr is
  // being destroyed, so it must not throw. Left empty, the repository is simply freed.
  std::function<void(git_repository*)> giveBack;
  void operator()(git_repository* repo) const {
    if (repo == nullptr) return;
    if (giveBack) {
      giveBack(repo);
    } else {
      git_repository_free(repo);
    }
  }
};
using RepoPtr = std::unique_ptr<git_repository, RepoRelease>;
using IndexPtr = GitPtr<git_index, git_index_free>;
using CommitPtr = GitPtr<git_commit, git_commit_free>;
using TreePtr = GitPtr<git_tree, git_tree_free>;
using RefPtr = GitPtr<git_reference, git_reference_free>;
using ObjectPtr = GitPtr<git_object, git_object_free>;
using SignaturePtr = GitPtr<git_signature, git_signature_free>;
using StatusListPtr = GitPtr<git_status_list, git_status_list_free>;
using RevwalkPtr = GitPtr<git_revwalk, git_revwalk_free>;
using RemotePtr = GitPtr<git_remote, git_remote_free>;
using ConfigPtr = GitPtr<git_config, git_config_free>;
using BlobPtr = GitPtr<git_blob, git_blob_free>;
using DiffPtr = GitPtr<git_diff, git_diff_free>;
using AnnotatedPtr = GitPtr<git_annotated_commit, git_annotated_commit_free>;
using RebasePtr = GitPtr<git_rebase, git_rebase_free>;
using BranchIterPtr = GitPtr<git_branch_iterator, git_branch_iterator_free>;
using ConflictIterPtr = GitPtr<git_index_conflict_iterator, git_index_conflict_iterator_free>;
using TreeEntryPtr = GitPtr<git_tree_entry, git_tree_entry_free>;
using ConfigIterPtr = GitPtr<git_config_iterator, git_config_iterator_free>;
using RefIterPtr = GitPtr<git_reference_iterator, git_reference_iterator_free>;

struct GitBuf {
  git_buf value = GIT_BUF_INIT;
  GitBuf() = default;
  // A copy would share the same memory and dispose of it twice.
  GitBuf(const GitBuf&) = delete;
  GitBuf& operator=(const GitBuf&) = delete;
  ~GitBuf() { git_buf_dispose(&value); }
};

// Meant for arrays that libgit2 allocated: disposing frees the strings as well as the array, so
// value must not point at memory owned elsewhere.
struct GitStrArray {
  git_strarray value{};
  GitStrArray() = default;
  GitStrArray(const GitStrArray&) = delete;
  GitStrArray& operator=(const GitStrArray&) = delete;
  ~GitStrArray() { git_strarray_dispose(&value); }
};

}  // namespace tovik_git
