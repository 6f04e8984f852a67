#pragma once

#include <git2.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

// The callbacks of one network operation: credentials from the request, progress events, the
// cancel check and the refusals a push reports. After a failure, `failure` names the code.
class RemoteSession {
 public:
  // `address` is the remote's address, whose password serves when the request has no token.
  RemoteSession(const OperationContext& context, const std::string& address);

  git_remote_callbacks callbacks();
  // Throws the EngineError for a failed libgit2 call of this session.
  void check(int result, const std::string& what) const;

  std::vector<Json> updatedRefs;
  std::vector<std::pair<std::string, std::string>> rejectedRefs;

 private:
  static int credentials(git_credential** out, const char* url, const char* userFromUrl, unsigned int allowed,
                         void* payload);
  static int transferProgress(const git_indexer_progress* stats, void* payload);
  static int pushProgress(unsigned int current, unsigned int total, size_t bytes, void* payload);
  static int sideband(const char* text, int length, void* payload);
  static int updateTips(const char* refname, const git_oid* a, const git_oid* b, void* payload);
  static int pushUpdate(const char* refname, const char* status, void* payload);

  const OperationContext& context_;
  std::optional<std::string> username_;
  std::optional<std::string> token_;
  int passwordTries_ = 0;
  int keyTries_ = 0;
  bool askedWithoutAuth_ = false;
  unsigned int lastReported_ = 0;
};

}  // namespace tovik_git
